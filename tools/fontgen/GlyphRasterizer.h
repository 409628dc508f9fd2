#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fontgen
{

// One character drawn by the font: antialiased coverage and where it sits on the line.
struct Glyph
{
    int width = 0;
    int height = 0;
    int left = 0;                  // from the pen to the bitmap's left edge
    int top = 0;                   // from the baseline up to the bitmap's top edge
    int advance = 0;               // how far the pen moves, whole pixels
    std::vector<uint8_t> coverage; // width x height, row by row
};

// A font file opened at one pixel size through FreeType.
class GlyphRasterizer
{
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // False (with a message in Error()) when the file is not a font or the size cannot be set.
    bool Open(const std::string& path, int pixelSize);
    const std::string& Error() const { return m_error; }

    // The character's picture, or nothing when the font has no glyph for the code point.
    std::optional<Glyph> Render(uint32_t codePoint);
    // Whole-pixel kerning of the pair (negative: closer), 0 when the font sets none.
    int Kerning(uint32_t left, uint32_t right);
    bool HasKerning() const;
    int Ascender() const;
    int LineHeight() const;

private:
    struct Library;
    std::unique_ptr<Library> m_library;
    std::string m_error;
};

} // namespace fontgen
