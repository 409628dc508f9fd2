#pragma once

#include "vesk/core/ptr.h"

#include <string>

namespace math
{
struct Color;
struct Rect;
} // namespace math

namespace render
{

class ITexture;
class Tile;
struct TextLabel;

// A bitmap font as the rest of the engine sees it. Text is a byte string: every byte, taken as
// 0 to 255, picks one glyph.
class IFont
{
public:
    virtual ~IFont() = default;

    // A new label of the text in the colour; size is accepted for other kinds of font.
    virtual core::ptr<TextLabel> CreateText(const std::string& text, int size,
                                            const math::Color& color) = 0;
    // The width the text's label would have.
    virtual float GetTextWidth(const std::string& text) = 0;
    // Where the character's glyph lies in a label that begins with it, from the label's origin
    // (y down): text of one font placed alike shares one baseline.
    virtual math::Rect GetInk(unsigned char character) = 0;
    virtual const Tile* GetGlyph(unsigned char character) = 0;
    // Null when the font has no texture.
    virtual ITexture* GetTexture() = 0;
    // The same tile as GetGlyph, for writing.
    virtual Tile* GetGlyphTile(unsigned char character) = 0;
};

} // namespace render
