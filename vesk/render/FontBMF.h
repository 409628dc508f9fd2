#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/IFont.h"
#include "vesk/render/Tile.h"

#include <array>
#include <vector>

class TiXmlElement;

namespace io
{
class IStream;
}

namespace render
{

// A bitmap font read from an XML definition (root "font"): one texture and, per byte code, the
// glyph's place in it, its box, offset and advance, plus a full pair table of kerning. Both the
// "symbol" form and the "common"/"char"/"kerning" form are read, mixed if need be. A definition
// that fails to load leaves an empty font: every glyph empty, every width 0.
class FontBMF final : public IFont
{
public:
    explicit FontBMF(const core::ptr<io::IStream>& definition);
    ~FontBMF() override;
    FontBMF(const FontBMF&) = delete;
    FontBMF& operator=(const FontBMF&) = delete;

    core::ptr<TextLabel> CreateText(const std::string& text, int size,
                                    const math::Color& color) override;
    float GetTextWidth(const std::string& text) override;
    math::Rect GetInk(unsigned char character) override;
    const Tile* GetGlyph(unsigned char character) override { return &m_glyphs[character]; }
    ITexture* GetTexture() override { return m_texture.Get(); }
    Tile* GetGlyphTile(unsigned char character) override { return &m_glyphs[character]; }

    // To a whole number with an exact half going down: 2.5 gives 2, 2.51 gives 3, -2.5 gives -3.
    static float Round(float value);

    // Read-only views of the tables, for tools and tests.
    const math::Rect& GetGlyphBox(unsigned char character) const { return m_boxes[character]; }
    const math::Vec2& GetOffset(unsigned char character) const { return m_offsets[character]; }
    float GetAdvance(unsigned char character) const { return m_advances[character]; }
    float GetKerning(unsigned char previous, unsigned char current) const
    {
        return m_kerning[previous * 256u + current];
    }
    float GetTextureSize() const { return m_textureSize; }

private:
    void Load(const core::ptr<io::IStream>& definition);
    void ReadGlyph(const TiXmlElement& element, const char* codeName, bool withMetrics);
    void ReadKerning(const TiXmlElement& element);

    // Declared before the glyphs so that the glyphs let go of it first.
    core::ptr<ITexture> m_texture;
    std::array<Tile, 256> m_glyphs;
    std::array<math::Rect, 256> m_boxes{};
    std::array<math::Vec2, 256> m_offsets{};
    std::array<float, 256> m_advances{};
    // [previous * 256 + current]; on the heap, it is 256 KiB.
    std::vector<float> m_kerning;
    float m_defaultKerning = 0.0f;
    float m_textureSize = 512.0f;
};

} // namespace render
