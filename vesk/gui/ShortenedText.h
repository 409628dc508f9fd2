#pragma once

#include <string>

namespace render
{
class IFont;
}

namespace gui
{

// The text as the font draws it within maxWidth: whole when it fits, else with "..." where
// letters were left out, at its end or, inMiddle, in its middle (so that both ends stay in sight).
// A maxWidth of 0 or less takes any width.
std::string ShortenedText(render::IFont& font, const std::string& text, float maxWidth,
                          bool inMiddle);

} // namespace gui
