#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Color.h"
#include "vesk/render/IFont.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/Tile.h"

#include <string>
#include <vector>

namespace test
{

// A font of fixed metrics for widget tests: every character advances by the same amount, every
// label is one line high, and there is no kerning. It remembers each label it made.
class FixedFont : public render::IFont
{
public:
    explicit FixedFont(float advance = 10.0f, float lineHeight = 20.0f);
    // A new font held by render::FontCache under the name, so that widgets read from XML find it.
    static core::ptr<FixedFont> Install(const std::string& name, float advance = 10.0f,
                                        float lineHeight = 20.0f);

    // A label as wide as the characters' advances and one line high; its vertices come from the
    // installed renderer (six per character) when there is one.
    core::ptr<render::TextLabel> CreateText(const std::string& text, int size,
                                            const math::Color& color) override;
    float GetTextWidth(const std::string& text) override;
    // One advance wide, one line high, from the origin.
    math::Rect GetInk(unsigned char character) override;
    const render::Tile* GetGlyph(unsigned char character) override;
    render::ITexture* GetTexture() override { return nullptr; }
    render::Tile* GetGlyphTile(unsigned char character) override;

    float Advance() const { return m_advance; }
    float LineHeight() const { return m_lineHeight; }
    // The texts of the labels made so far, in order.
    const std::vector<std::string>& Made() const { return m_made; }
    // The colours they were made in, and the labels themselves (kept alive), in the same order.
    const std::vector<math::Color>& MadeColors() const { return m_madeColors; }
    const std::vector<core::ptr<render::TextLabel>>& Labels() const { return m_labels; }
    int LastSize() const { return m_lastSize; }

private:
    float m_advance;
    float m_lineHeight;
    render::Tile m_glyph;
    std::vector<std::string> m_made;
    std::vector<math::Color> m_madeColors;
    std::vector<core::ptr<render::TextLabel>> m_labels;
    int m_lastSize = 0;
};

} // namespace test
