/*
 * Builds a bitmap font. Build opens the font file with GlyphRasterizer at the requested pixel size
 * and renders one glyph for each byte from 32 to 255 that the code page maps to a single code
 * point that is not a control. When an outline is asked for, it grows each inked glyph by a
 * one-pixel rim; it then gathers the kerning among those bytes and packs the inked glyphs onto one
 * square page. Definition turns what Build gathered into an XML description of the page, the
 * glyphs and the kerning pairs, and Write saves that XML next to the page as a PNG.
 */
#include "tools/fontgen/FontBuilder.h"

#include "tools/fontgen/AtlasPacker.h"
#include "tools/imagekit/PngFile.h"
#include "vesk/platform/CodePage.h"

#include <algorithm>
#include <sstream>

namespace fontgen
{
namespace
{
constexpr int kGap = 1; // transparent pixels around every glyph, so filtering never bleeds

// The one code point of a short UTF-8 text, or 0 when it holds none or more than one.
uint32_t SingleCodePoint(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // The byte count comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, else four.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (utf8.size() != length)
        return 0;
    // The lead keeps 0x7F >> length of its bits. For "é" as C3 A9: 0xC3 & 0x1F gives 3, and 3 << 6
    // | 0x29 gives 0xE9.
    uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i)
        point = point << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
    return point;
}

bool IsControl(uint32_t point)
{
    // The C0 controls, DEL and the C1 range.
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

// The glyph grown by one pixel on every side: the letter in white over a dark rim.
Glyph Outlined(const Glyph& glyph)
{
    Glyph grown = glyph;
    grown.width += 2;
    grown.height += 2;
    // The bitmap now starts one pixel further left and one pixel higher, so left drops by one and
    // top rises by one.
    grown.left -= 1;
    grown.top += 1;
    // The new ring of pixels stays at zero coverage, and the old bitmap is copied in at an offset
    // of (1, 1); DrawGlyph later paints the rim from RimAt.
    grown.coverage.assign(static_cast<size_t>(grown.width * grown.height), 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            grown.coverage[static_cast<size_t>((y + 1) * grown.width + x + 1)] =
                glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
    return grown;
}

uint8_t CoverageAt(const Glyph& glyph, int x, int y)
{
    // Pixels outside the bitmap read as 0, so RimAt can look past the glyph's edge.
    if (x < 0 || y < 0 || x >= glyph.width || y >= glyph.height)
        return 0;
    return glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
}

// The rim's strength at a pixel: the strongest neighbour, diagonals a little weaker.
float RimAt(const Glyph& glyph, int x, int y)
{
    float rim = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            // The centre pixel counts at full weight too, so the rim is never weaker than the
            // pixel's own ink.
            const float weight = dx != 0 && dy != 0 ? 0.7f : 1.0f;
            rim = std::max(rim, weight * static_cast<float>(CoverageAt(glyph, x + dx, y + dy)));
        }
    return rim / 255.0f;
}
} // namespace

FontBuilder::FontBuilder(FontRequest request) : m_request(std::move(request)) {}

bool FontBuilder::Build()
{
    GlyphRasterizer rasterizer;
    if (!rasterizer.Open(m_request.fontFile, m_request.pixelSize))
    {
        m_error = rasterizer.Error();
        return false;
    }
    if (!CollectGlyphs(rasterizer))
        return false;
    CollectKerning(rasterizer);
    // The outline adds two pixels to the line height and one to the base, matching the growth of
    // one pixel on every side.
    m_lineHeight = rasterizer.LineHeight() + (m_request.outline ? 2 : 0);
    m_base = rasterizer.Ascender() + (m_request.outline ? 1 : 0);
    Pack();
    return true;
}

bool FontBuilder::CollectGlyphs(GlyphRasterizer& rasterizer)
{
    platform::CodePage codePage(m_request.codePage);
    // A code page whose Name differs from the request is taken as unknown.
    if (codePage.Name() != m_request.codePage)
    {
        m_error = "unknown code page " + m_request.codePage;
        return false;
    }
    for (int byte = 32; byte <= 255; ++byte)
    {
        const uint32_t point =
            SingleCodePoint(codePage.ToUtf8(std::string(1, static_cast<char>(byte))));
        if (point == 0 || IsControl(point))
            continue; // the code page leaves the byte undefined
        std::optional<Glyph> glyph = rasterizer.Render(point);
        if (!glyph)
        {
            m_error =
                "the font " + m_request.fontFile + " has no glyph for U+" + std::to_string(point);
            return false;
        }
        // Glyphs without width, such as a space, get no outline.
        if (m_request.outline && glyph->width > 0)
            glyph = Outlined(*glyph);
        m_glyphs[byte].glyph = std::move(*glyph);
        m_codePoints[byte] = point;
    }
    return true;
}

void FontBuilder::CollectKerning(GlyphRasterizer& rasterizer)
{
    if (!rasterizer.HasKerning())
        return;
    // Every ordered pair of collected bytes is queried, up to 224 × 224 pairs, and only amounts
    // other than zero are kept.
    for (const auto& [left, leftPoint] : m_codePoints)
        for (const auto& [right, rightPoint] : m_codePoints)
            if (const int amount = rasterizer.Kerning(leftPoint, rightPoint); amount != 0)
                m_kerning[{left, right}] = amount;
}

void FontBuilder::Pack()
{
    std::vector<AtlasPacker::Size> sizes;
    std::vector<Placed*> inked;
    // Only glyphs with ink are packed; sizes and inked share their index, so packer.Places()[i]
    // belongs to inked[i].
    for (auto& [byte, placed] : m_glyphs)
        if (placed.glyph.width > 0 && placed.glyph.height > 0)
        {
            sizes.push_back({placed.glyph.width, placed.glyph.height});
            inked.push_back(&placed);
        }
    const AtlasPacker packer(sizes, kGap);
    // White everywhere, so that filtering at a glyph's edge only fades its alpha. Square: the
    // definition's one "size" turns pixels into texture coordinates both ways, and a device that
    // takes any size no longer pads the page to a square itself.
    const int side = std::max(packer.PageWidth(), packer.PageHeight());
    m_page = imagekit::Image(side, side, {1, 1, 1, 0});
    for (size_t i = 0; i < inked.size(); ++i)
    {
        inked[i]->x = packer.Places()[i].x;
        inked[i]->y = packer.Places()[i].y;
        DrawGlyph(*inked[i]);
    }
}

void FontBuilder::DrawGlyph(const Placed& placed)
{
    const Glyph& glyph = placed.glyph;
    const imagekit::Color rim = imagekit::Hex(0x0B0D1E);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            const float ink = static_cast<float>(CoverageAt(glyph, x, y)) / 255.0f;
            imagekit::Color pixel{1, 1, 1, ink};
            if (m_request.outline)
            {
                const float edge = RimAt(glyph, x, y);
                // The ink lies over the rim: ink 0.5 over a full rim gives alpha 1 with half
                // white, while a pixel with no ink next to a diagonal neighbour at full ink gives
                // the rim colour at alpha 0.7.
                const float alpha = ink + edge * (1.0f - ink);
                const float white = alpha > 0.0f ? ink / alpha : 0.0f;
                pixel = imagekit::Mix(rim, imagekit::Color{1, 1, 1, 1}, white);
                pixel.a = alpha;
            }
            m_page.Set(placed.x + x, placed.y + y, pixel);
        }
}

std::string FontBuilder::Definition() const
{
    // The page is square, so either side gives the one size.
    const int size = std::max(m_page.Width(), m_page.Height());
    std::ostringstream xml;
    xml << "<font filename=\"" << m_request.name << ".png\" size=\"" << size << "\">\n";
    xml << "  <common lineHeight=\"" << m_lineHeight << "\" base=\"" << m_base << "\" scaleW=\""
        << size << "\" scaleH=\"" << size << "\"/>\n";
    for (const auto& [byte, placed] : m_glyphs)
    {
        const Glyph& glyph = placed.glyph;
        xml << "  <char id=\"" << byte << "\" x=\"" << placed.x << "\" y=\"" << placed.y
            << "\" width=\"" << glyph.width << "\" height=\"" << glyph.height << "\" xoffset=\""
            << glyph.left << "\" yoffset=\"" << (glyph.width > 0 ? m_base - glyph.top : 0)
            << "\" xadvance=\"" << glyph.advance << "\"/>\n";
    }
    for (const auto& [pair, amount] : m_kerning)
        xml << "  <kerning first=\"" << pair.first << "\" second=\"" << pair.second
            << "\" amount=\"" << amount << "\"/>\n";
    xml << "</font>\n";
    return xml.str();
}

bool FontBuilder::Write(const std::string& folder) const
{
    // The PNG is only attempted after the XML has been written.
    return imagekit::WriteFile(folder + "/" + m_request.name + ".xml", Definition()) &&
           imagekit::WritePng(folder + "/" + m_request.name + ".png", m_page);
}

} // namespace fontgen
