/*
 * Wraps FreeType so that the font builder can turn code points into 8-bit coverage bitmaps and
 * whole-pixel metrics at one size. Open must succeed before Render, Kerning, HasKerning, Ascender
 * or LineHeight are called, because they all read the face it loads without checking for it. The
 * library and face handles live in the private Library struct, owned through a unique_ptr, and
 * every 26.6 fixed-point value leaves through Pixels.
 */
#include "tools/fontgen/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace fontgen
{
namespace
{
// FreeType's 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value)
{
    // Adding 32, half of 64, before shifting by 6 rounds to the nearest pixel: 95 (1.48 px) gives
    // 127 >> 6 = 1, and 96 (1.5 px) gives 128 >> 6 = 2.
    return static_cast<int>((value + 32) >> 6);
}
} // namespace

// Both handles start null, so the destructor frees only what Open managed to create, even when
// Open failed halfway.
struct GlyphRasterizer::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face is released before the library that made it.
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

GlyphRasterizer::GlyphRasterizer() : m_library(std::make_unique<Library>()) {}

// Defaulted here, where Library is a complete type, so that unique_ptr can delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::Open(const std::string& path, int pixelSize)
{
    if (FT_Init_FreeType(&m_library->library) != 0)
    {
        m_error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(m_library->library, path.c_str(), 0, &m_library->face) != 0)
    {
        m_error = "cannot open the font " + path;
        return false;
    }
    // A width of 0 tells FreeType to use the height for both dimensions.
    if (FT_Set_Pixel_Sizes(m_library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        m_error = "the font " + path + " has no size " + std::to_string(pixelSize);
        return false;
    }
    return true;
}

std::optional<Glyph> GlyphRasterizer::Render(uint32_t codePoint)
{
    FT_Face face = m_library->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the font's missing-glyph slot, so characters that the font lacks give nothing
    // rather than its placeholder box.
    if (index == 0)
        return std::nullopt;
    // Light hinting keeps the outlines' shapes and snaps them vertically only: smooth and crisp.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = Pixels(slot->advance.x);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    // Rows are copied through the bitmap's pitch, which may be wider than its width, into the
    // tightly packed coverage; a blank glyph such as a space has no rows but keeps its advance.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y * glyph.width + x)] =
                bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

int GlyphRasterizer::Kerning(uint32_t left, uint32_t right)
{
    FT_Face face = m_library->face;
    FT_Vector delta{0, 0};
    // FT_KERNING_DEFAULT returns grid-fitted 26.6 distances at the current size; a failing call
    // counts as no kerning.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return Pixels(delta.x);
}

bool GlyphRasterizer::HasKerning() const
{
    return FT_HAS_KERNING(m_library->face);
}

int GlyphRasterizer::Ascender() const
{
    // The size metrics are already scaled to the pixel size set in Open.
    return Pixels(m_library->face->size->metrics.ascender);
}

int GlyphRasterizer::LineHeight() const
{
    return Pixels(m_library->face->size->metrics.height);
}

} // namespace fontgen
