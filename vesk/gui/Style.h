#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

#include <cstdint>

class TiXmlElement;

namespace render
{
class IFont;
class Tile;
} // namespace render

namespace gui
{

// The shared look of widgets, read from a style file: per-state tiles, text colours and caption
// offsets, a font, a shadow, a size and two cross-fade times. One record serves every window that
// names the file. The state variants of the text colour and offset copy the plain one unless the
// file gives them; the tile variants stay empty. Sliders take their parts and check boxes their
// mark from it as well.
class Style
{
public:
    // A picture with the rectangle its element gives ("x", "y", "w", "h"), as a slider reads its
    // "back", "front" and "key"; the tile stays empty without an element.
    struct Part
    {
        Part() = default;
        explicit Part(const TiXmlElement* element);

        core::ptr<render::Tile> tile;
        math::Rect rect;
    };

    Style() = default;
    // Reads the child elements of a "style" element by name, in any order; the last of a name
    // wins, unknown ones are ignored, and one that lacks its attribute counts as absent.
    explicit Style(const TiXmlElement* element);

    math::Vec2 size;
    core::ptr<render::Tile> tile;
    core::ptr<render::Tile> tile_active;
    core::ptr<render::Tile> tile_pressed;
    core::ptr<render::Tile> tile_disabled;
    math::Color text_color;
    math::Color text_color_active;
    math::Color text_color_pressed;
    math::Color text_color_disabled;
    core::ptr<render::IFont> text_font;
    math::Vec2 text_adjust;
    math::Vec2 text_adjust_active;
    math::Vec2 text_adjust_pressed;
    math::Vec2 text_adjust_disabled;
    core::ptr<render::Tile> shadow;
    core::ptr<render::Tile> checkmark;
    Part back;
    Part front;
    Part key;
    // Milliseconds.
    uint32_t switch_time1 = 0;
    uint32_t switch_time2 = 0;
};

} // namespace gui
