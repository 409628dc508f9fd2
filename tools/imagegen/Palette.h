#pragma once

#include "tools/imagekit/Color.h"

#include <array>

// The game's colours: a deep blue-violet night, light text and seven far-apart ball colours.
namespace imagegen::palette
{

inline const imagekit::Color BackgroundTop = imagekit::Hex(0x1B1F3B);
inline const imagekit::Color BackgroundBottom = imagekit::Hex(0x0E1024);
inline const imagekit::Color Panel = imagekit::Hex(0x2A3060, 0.85f);
inline const imagekit::Color PanelEdge = imagekit::Hex(0x5A66B0);
inline const imagekit::Color Text = imagekit::Hex(0xEEF0FF);
inline const imagekit::Color Gold = imagekit::Hex(0xFFC857);
inline const imagekit::Color Lavender = imagekit::Hex(0x9AA3D9);
inline const imagekit::Color Ink = imagekit::Hex(0x0B0D1E);

// Red, orange, yellow, green, cyan, blue, violet: distinct in hue and in lightness.
inline const std::array<imagekit::Color, 7> Balls = {
    imagekit::Hex(0xE5484D), imagekit::Hex(0xF5A524), imagekit::Hex(0xF7E15A),
    imagekit::Hex(0x3FBF6A), imagekit::Hex(0x38C6E0), imagekit::Hex(0x4C6FFF),
    imagekit::Hex(0xA85CF0)};

} // namespace imagegen::palette
