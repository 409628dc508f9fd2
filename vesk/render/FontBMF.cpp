/*
 * Loads a bitmap font from its XML definition and lays out byte strings with it. Load takes the
 * texture named by the root's filename attribute from the definition's own folder, then reads each
 * child element: glyphs through ReadGlyph, pairs through ReadKerning, and the texture size.
 * GetTextWidth and CreateText walk a text with the same per-byte advances and pair kerning, so a
 * label's width equals the measured width. CreateText also writes two triangles per byte into a
 * vertex buffer.
 */
#include "vesk/render/FontBMF.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/IStream.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/XmlCache.h"
#include "vesk/math/Color.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/TextureCache.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace render
{

namespace
{

// Byte codes 0 to 255; ReadCode refuses any code from here up, so every table index stays in
// range.
constexpr uint32_t kCodes = 256;

// "a/b/c.xml" gives "a/b/"; a name without "/" gives "".
std::string FolderOf(const std::string& name)
{
    // The name is split on "/", its last part (the file's own name) is dropped, and the rest is
    // rejoined with "/" after each part.
    std::vector<std::string> parts = core::Split(name, "/");
    parts.pop_back();
    std::string folder;
    for (const std::string& part : parts)
        folder += part + "/";
    return folder;
}

// False when the attribute is missing or the parsed code is 256 or more; code is written in the
// second case too.
bool ReadCode(const TiXmlElement& element, const char* name, uint32_t& code)
{
    const char* text = element.Attribute(name);
    if (!text)
        return false;
    code = core::ParseUInt(text);
    return code < kCodes;
}

// A missing attribute leaves value as it was, so the field keeps its default or an earlier
// reading.
void ReadFloat(const TiXmlElement& element, const char* name, float& value)
{
    if (const char* text = element.Attribute(name))
        value = core::ParseFloat(text);
}

} // namespace

// Every pair starts at 0; Load later refills the whole table with the default kerning once the
// root is read.
FontBMF::FontBMF(const core::ptr<io::IStream>& definition) : m_kerning(kCodes * kCodes, 0.0f)
{
    Load(definition);
}

FontBMF::~FontBMF() = default;

void FontBMF::Load(const core::ptr<io::IStream>& definition)
{
    core::Log& log = core::Log::Get();
    log.Write("FontBMF");
    if (!definition)
    {
        log.Write("Error: definition is empty");
        return;
    }
    log.Write("FontBMF 0");
    const std::string bytes = io::ReadAll(*definition);
    // Timing starts after the bytes are read, so the logged time covers parsing, the texture and
    // the elements.
    const uint32_t start = core::Clock::SystemTime();
    log.Write("FontBMF 1");

    TiXmlDocument document("font");
    io::XmlCache::Parse(document, bytes);
    if (document.Error())
    {
        log.Write(io::XmlCache::ErrorLine("font", document));
        return;
    }
    const TiXmlElement* font = document.FirstChildElement("font");
    if (!font)
        return;
    const char* fileName = font->Attribute("filename");
    if (!fileName)
        return;
    // The texture is looked up beside the definition: "fonts/big.xml" with filename "big.png"
    // gives "fonts/big.png".
    const std::string textureName = FolderOf(definition->Name()) + fileName;
    log.Printf("Loading font bitmap from: %s", textureName.c_str());
    m_texture = TextureCache::Get().Get(textureName);
    // Loading goes on without a texture: the metrics still load, so the font measures text while
    // GetTexture is null.
    if (!m_texture)
        log.Write("Error: font texture is not properly loaded");

    ReadFloat(*font, "size", m_textureSize);
    ReadFloat(*font, "default_kerning", m_defaultKerning);
    // Filled before any child is read, so a kerning element anywhere overrides the default for its
    // own pair, and every other pair keeps the default.
    std::fill(m_kerning.begin(), m_kerning.end(), m_defaultKerning);

    for (const TiXmlElement* child = font->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const std::string& kind = child->ValueStr();
        // Elements with other names are skipped. A "common" scaleW changes the texture coordinates
        // only of glyphs read after it, because ReadGlyph divides by the size in force at that
        // moment.
        if (kind == "symbol")
            ReadGlyph(*child, "code", false);
        else if (kind == "char")
            ReadGlyph(*child, "id", true);
        else if (kind == "common")
            ReadFloat(*child, "scaleW", m_textureSize);
        else if (kind == "kerning")
            ReadKerning(*child);
    }
    log.Printf("Font loaded in %d ms", static_cast<int>(core::Clock::SystemTime() - start));
}

void FontBMF::ReadGlyph(const TiXmlElement& element, const char* codeName, bool withMetrics)
{
    uint32_t code = 0;
    if (!ReadCode(element, codeName, code))
        return;
    const math::Rect pixels(&element);
    // Texture coordinates stay empty unless the glyph is wider or taller than one pixel; otherwise
    // each pixel edge is divided by the texture size: a left of 64 in a 512 texture gives 0.125.
    math::Rect uv = math::Rect::Empty;
    // A texture size of 0 (a bad "size" or "scaleW") would make every coordinate infinite.
    if ((pixels.Width() > 1.0f || pixels.Height() > 1.0f) && m_textureSize > 0.0f)
        uv = math::Rect(pixels.left / m_textureSize, pixels.top / m_textureSize,
                        pixels.right / m_textureSize, pixels.bottom / m_textureSize);
    // A code defined twice keeps its last definition.
    m_glyphs[code] = Tile(m_texture, uv, math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The box keeps only the glyph's size; its place comes from the offset at layout time.
    m_boxes[code] = math::Rect(0.0f, 0.0f, pixels.Width(), pixels.Height());
    // The "symbol" form carries no metrics, so its offset and advance stay as they were: 0 unless
    // another element set them.
    if (!withMetrics)
        return;
    ReadFloat(element, "xoffset", m_offsets[code].x);
    ReadFloat(element, "yoffset", m_offsets[code].y);
    ReadFloat(element, "xadvance", m_advances[code]);
}

void FontBMF::ReadKerning(const TiXmlElement& element)
{
    // Two attribute spellings: the first spelling that has all three attributes decides, and an
    // element with neither is ignored.
    const char* names[2][3] = {{"code1", "code2", "value"}, {"first", "second", "amount"}};
    for (const auto& form : names)
    {
        if (!element.Attribute(form[0]) || !element.Attribute(form[1]) ||
            !element.Attribute(form[2]))
            continue;
        uint32_t previous = 0;
        uint32_t current = 0;
        if (ReadCode(element, form[0], previous) && ReadCode(element, form[1], current))
            m_kerning[previous * kCodes + current] = core::ParseFloat(element.Attribute(form[2]));
        // Returns even when a code is out of range, so the second spelling is then not tried.
        return;
    }
}

float FontBMF::Round(float value)
{
    // Only a fraction above 0.5 rounds up; because floor is used, negative values follow the same
    // rule.
    const float whole = std::floor(value);
    return value - whole > 0.5f ? whole + 1.0f : whole;
}

float FontBMF::GetTextWidth(const std::string& text)
{
    float width = 0.0f;
    unsigned char previous = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        // The first byte takes no kerning, having no byte before it; each later byte adds the pair
        // of the byte before and itself. "AV" measures advance(A) + advance(V) + kerning(A, V).
        width += m_advances[code] + (i != 0 ? GetKerning(previous, code) : 0.0f);
        previous = code;
    }
    return width;
}

math::Rect FontBMF::GetInk(unsigned char character)
{
    // The box starts at 0, 0, so after the offset it sits where CreateText puts a first glyph with
    // the pen at 0.
    math::Rect box = m_boxes[character];
    box.Offset(m_offsets[character].x, m_offsets[character].y);
    return box;
}

core::ptr<TextLabel> FontBMF::CreateText(const std::string& text, int /*size*/,
                                         const math::Color& color)
{
    auto label = core::make_ptr<TextLabel>();
    label->m_texture = m_texture;
    // Six vertices, two unshared triangles, for each byte; an empty text asks for a buffer of 0.
    const int count = static_cast<int>(text.size()) * 6;
    // The null renderer makes no buffer: the label then only measures the text.
    label->m_vertices = Render::Get().GetImplementation().CreateVertexBuffer(count);
    IVertexBuffer* vertices = label->m_vertices.get();
    if (vertices)
    {
        vertices->SetCount(count);
        vertices->Lock();
    }

    // The pen runs along y 0, and each glyph's box is placed at the pen plus the glyph's offset.
    math::Vec2 pen(0.0f, 0.0f);
    unsigned char previous = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        // The pen takes the pair's kerning up, as the font tool's FreeType layout does: moving
        // this glyph alone would open a gap after it as wide as the pair closed.
        if (i != 0)
            pen.x += GetKerning(previous, code);
        math::Rect box = m_boxes[code];
        box.Offset(pen.x + m_offsets[code].x, pen.y + m_offsets[code].y);
        if (vertices)
        {
            const math::Rect& uv = m_glyphs[code].m_uv;
            // Each corner is rounded to a whole number and then lessened by a half: a left of 10.7
            // gives 11 - 0.5 = 10.5.
            const float l = Round(box.left) - 0.5f;
            const float t = Round(box.top) - 0.5f;
            const float r = Round(box.right) - 0.5f;
            const float b = Round(box.bottom) - 0.5f;
            // Byte i owns vertices 6i to 6i + 5: the triangles (l, t)(r, t)(r, b) and (l, t)(r,
            // b)(l, b).
            const int base = static_cast<int>(i) * 6;
            const math::Vec3 corners[6] = {{l, t, 0.5f}, {r, t, 0.5f}, {r, b, 0.5f},
                                           {l, t, 0.5f}, {r, b, 0.5f}, {l, b, 0.5f}};
            const math::Vec2 uvs[6] = {{uv.left, uv.top},     {uv.right, uv.top},
                                       {uv.right, uv.bottom}, {uv.left, uv.top},
                                       {uv.right, uv.bottom}, {uv.left, uv.bottom}};
            for (int k = 0; k < 6; ++k)
                vertices->SetVertex(base + k, corners[k], uvs[k], color);
        }
        pen.x += m_advances[code];
        // m_height is the tallest single box, not the span from the highest top to the lowest
        // bottom; m_top is the highest top (y down).
        label->m_height = std::max(label->m_height, box.Height());
        label->m_top = i == 0 ? box.top : std::min(label->m_top, box.top);
        previous = code;
    }
    if (vertices)
        vertices->Unlock();
    // The pen's end is the sum of the advances plus the kerning, the same value GetTextWidth gives
    // for this text.
    label->m_width = pen.x;
    return label;
}

} // namespace render
