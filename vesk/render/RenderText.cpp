// The facade's glyph-by-glyph text operations.
#include "vesk/math/Vec2.h"
#include "vesk/render/IFont.h"
#include "vesk/render/Render.h"
#include "vesk/render/Tile.h"

namespace render
{

namespace
{

// The glyph's uv rectangle at the origin, scaled to view units.
math::Rect GlyphBox(IFont& font, float size, char character)
{
    // The character is looked up as unsigned, so bytes above 127 index glyphs 128 to 255 rather
    // than a negative slot.
    math::Rect box = font.GetGlyph(static_cast<unsigned char>(character))->m_uv;
    box.MoveTo(0.0f, 0.0f);
    // Moving the uv box to the origin leaves only its size, and scaling turns texture fractions
    // into view units: a glyph 0.0625 of the texture wide at size 10 becomes 0.0625 × 10 × 16 = 10
    // units wide.
    const float scale = size * 16.0f;
    return {box.left * scale, box.top * scale, box.right * scale, box.bottom * scale};
}

} // namespace

float Render::GetTextWidth(IFont* font, float size, const std::string& text) const
{
    if (!font)
        return 0.0f;
    float width = 0.0f;
    // The width is the plain sum of glyph widths, with no spacing or kerning; empty text gives 0.
    for (char c : text)
        width += GlyphBox(*font, size, c).Width();
    return width;
}

void Render::DrawText(IFont* font, float size, float x, float y, const std::string& text,
                      const math::Color& color, int align)
{
    if (!font)
        return;
    ITexture* texture = font->GetTexture();
    float offset = 0.0f;
    // Align 1 starts the pen one full width left, so the text ends at x; align 2 starts half a
    // width left, centring it; any other value starts at x.
    if (align == 1)
        offset = -GetTextWidth(font, size, text);
    else if (align == 2)
        offset = -GetTextWidth(font, size, text) / 2.0f;
    for (char c : text)
    {
        math::Rect box = GlyphBox(*font, size, c);
        box.MoveTo(x + offset, y);
        // The glyph's uv rectangle is taken unmoved as the source area in the font texture, while
        // the moved box is the destination.
        const math::Rect& uv = font->GetGlyph(static_cast<unsigned char>(c))->m_uv;
        GetImplementation().DrawTexture(box, color, texture, uv);
        // The pen advances by each glyph's own width, matching the sum GetTextWidth measured.
        offset += box.Width();
    }
}

void Render::DrawText(IFont* font, float size, float x, float y, const char* text,
                      const math::Color& color, int align)
{
    // Null text draws nothing.
    if (text)
        DrawText(font, size, x, y, std::string(text), color, align);
}

void Render::DrawText(IFont* font, float size, const math::Vec2& position, const std::string& text,
                      const math::Color& color, int align)
{
    DrawText(font, size, position.x, position.y, text, color, align);
}

void Render::DrawText(IFont* font, float size, const math::Vec2& position, const char* text,
                      const math::Color& color, int align)
{
    if (text)
        DrawText(font, size, position.x, position.y, std::string(text), color, align);
}

} // namespace render
