/*
 * Gives fixed metrics: width is advance times character count, height is the line height. Every
 * character shares one empty Tile. CreateText logs each text, colour and size, and keeps the label
 * alive in m_labels so tests can inspect it afterwards.
 */
#include "tests/support/FixedFont.h"

#include "vesk/render/FontCache.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextLabel.h"

namespace test
{

FixedFont::FixedFont(float advance, float lineHeight) : m_advance(advance), m_lineHeight(lineHeight)
{
}

core::ptr<FixedFont> FixedFont::Install(const std::string& name, float advance, float lineHeight)
{
    // The cache and the caller hold the same font, so assertions on the returned pointer see what
    // widgets made.
    auto font = core::make_ptr<FixedFont>(advance, lineHeight);
    render::FontCache::Get().Put(name, font);
    return font;
}

core::ptr<render::TextLabel> FixedFont::CreateText(const std::string& text, int size,
                                                   const math::Color& color)
{
    m_made.push_back(text);
    m_madeColors.push_back(color);
    m_lastSize = size;
    auto label = core::make_ptr<render::TextLabel>();
    // Six vertices per character, so "abc" asks for 18.
    const int count = static_cast<int>(text.size()) * 6;
    // The buffer comes from whatever implementation Render holds at this call.
    label->m_vertices = render::Render::Get().GetImplementation().CreateVertexBuffer(count);
    // Width is advance times length: with the default 10, "abc" is 30 wide.
    label->m_width = GetTextWidth(text);
    label->m_height = m_lineHeight;
    m_labels.push_back(label);
    return label;
}

float FixedFont::GetTextWidth(const std::string& text)
{
    // Counts bytes, not glyphs, so each byte of a multi-byte character adds one advance.
    return m_advance * static_cast<float>(text.size());
}

math::Rect FixedFont::GetInk(unsigned char /*character*/)
{
    // The character is ignored; every glyph gets the same box.
    return {0.0f, 0.0f, m_advance, m_lineHeight};
}

const render::Tile* FixedFont::GetGlyph(unsigned char /*character*/)
{
    // Every character shares the one member tile, so a change to it shows for all glyphs.
    return &m_glyph;
}

render::Tile* FixedFont::GetGlyphTile(unsigned char /*character*/)
{
    return &m_glyph;
}

} // namespace test
