#pragma once

#include "tools/fontgen/GlyphRasterizer.h"
#include "tools/imagekit/Image.h"

#include <map>
#include <string>
#include <utility>

namespace fontgen
{

// What one generated font is made of.
struct FontRequest
{
    std::string name;     // the files written are name + ".xml" and name + ".png"
    std::string fontFile; // a TrueType file
    int pixelSize = 18;
    bool outline = false; // a dark one-pixel outline around white letters
    std::string codePage = "CP1252";
};

// Draws the characters of one code page into a page picture and writes the engine's font
// definition beside it: a "char" element per character byte with its place, offsets and advance,
// and the font's kerning pairs.
class FontBuilder
{
public:
    explicit FontBuilder(FontRequest request);

    // False (with a message in Error()) when the font or the code page cannot be used.
    bool Build();
    // Writes name.xml and name.png into the folder.
    bool Write(const std::string& folder) const;

    const std::string& Error() const { return m_error; }
    std::string Definition() const;
    const imagekit::Image& Page() const { return m_page; }
    size_t GlyphCount() const { return m_glyphs.size(); }

private:
    struct Placed
    {
        Glyph glyph;
        int x = 0;
        int y = 0;
    };

    bool CollectGlyphs(GlyphRasterizer& rasterizer);
    void CollectKerning(GlyphRasterizer& rasterizer);
    void Pack();
    void DrawGlyph(const Placed& placed);

    FontRequest m_request;
    std::string m_error;
    std::map<int, Placed> m_glyphs;       // by byte
    std::map<int, uint32_t> m_codePoints; // by byte
    std::map<std::pair<int, int>, int> m_kerning;
    imagekit::Image m_page;
    int m_lineHeight = 0;
    int m_base = 0;
};

} // namespace fontgen
