#include "vesk/gui/ShortenedText.h"

#include "vesk/render/IFont.h"

namespace gui
{
namespace
{
// Plain full stops: every code page has them, where an ellipsis character is not in all.
const char* const kEllipsis = "...";
} // namespace

std::string ShortenedText(render::IFont& font, const std::string& text, float maxWidth,
                          bool inMiddle)
{
    if (!(maxWidth > 0.0f) || font.GetTextWidth(text) <= maxWidth)
        return text;
    // The most letters kept that fit beside the full stops; a space before them would only
    // widen the gap.
    std::string shown = kEllipsis;
    for (size_t kept = 1; kept < text.size(); ++kept)
    {
        const size_t head = inMiddle ? (kept + 1) / 2 : kept;
        std::string start = text.substr(0, head);
        while (!start.empty() && start.back() == ' ')
            start.pop_back();
        const std::string candidate = start + kEllipsis + text.substr(text.size() - (kept - head));
        if (font.GetTextWidth(candidate) > maxWidth)
            break;
        shown = candidate;
    }
    return shown;
}

} // namespace gui
