/*
 * Backs TextureBase with a single-level OpenGL 2D texture. Each format maps to a GL internal
 * format and client layout; the constructor allocates storage without data, Upload sends the whole
 * image on whole writes and writing unlocks, and ReadInto reads it back for a first lock. All
 * binding happens on the unit past the last stage, so the stages' bindings stay as they were.
 * Before the pixels change or the name is deleted, the owner is told so that drawing still reading
 * the texture finishes first.
 */
#include "compat/d3d8/TextureGL.h"

#include "compat/d3d8/DeviceState.h"
#include "compat/d3d8/Formats.h"

#include <epoxy/gl.h>

#include <cstring>

namespace d3d8
{

namespace
{

struct Layout
{
    GLint internalFormat;
    GLenum format;
    GLenum type;
    // When set, the constructor swizzles alpha to one, so an unused X bit or byte never reaches
    // sampling.
    bool opaque; // no alpha bits in use: sampled alpha is 1
};

Layout LayoutOf(Format format)
{
    switch (format)
    {
    case Format::X8R8G8B8:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
    case Format::R5G6B5:
        // GL_RGB has no alpha channel, so sampling already yields alpha 1 without a swizzle.
        return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
    case Format::X1R5G5B5:
        return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
    case Format::A1R5G5B5:
        return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case Format::A4R4G4B4:
        return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
    default:
        // Unsized, so that Mesa stores the texels as given, blue first, the only order its
        // software rasteriser's fast path for screen rectangles samples.
        return {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    }
}

} // namespace

TextureGL::TextureGL(ResourceLinkPtr link, uint32_t width, uint32_t height, Format format,
                     Usage usage, Pool pool)
    : TextureBase(std::move(link), width, height, format, usage, pool)
{
    const Layout layout = LayoutOf(format);
    glGenTextures(1, &m_name);
    glActiveTexture(GL_TEXTURE0 + kStageCount); // a unit no stage uses
    glBindTexture(GL_TEXTURE_2D, m_name);
    // With only level 0 required, the texture is complete even under the default mipmapped
    // minification filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (layout.opaque)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    // Null data allocates storage whose contents are undefined until the first upload.
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, layout.format, layout.type, nullptr);
}

TextureGL::~TextureGL()
{
    // Without an owner the GL name is left undeleted, and no GL call is made.
    if (!Owner())
        return;
    Owner()->OnChanging(this);
    glDeleteTextures(1, &m_name);
}

void TextureGL::OnUnlocked()
{
    Upload(Pixels().data(), Pitch());
}

void TextureGL::OnWritten(const uint8_t* pixels, uint32_t pitch)
{
    Upload(pixels, pitch);
}

void TextureGL::Upload(const uint8_t* pixels, uint32_t pitch)
{
    if (!Owner())
        return;
    Owner()->OnChanging(this);
    const Layout layout = LayoutOf(GetFormat());
    glActiveTexture(GL_TEXTURE0 + kStageCount); // a unit no stage uses
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ROW_LENGTH counts pixels: a pitch of 512 bytes at 4 bytes per pixel gives 128; alignment 1
    // keeps rows from being rounded.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / BytesPerPixel(GetFormat())));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(Width()),
                    static_cast<GLsizei>(Height()), layout.format, layout.type, pixels);
    // Reset so later uploads elsewhere read tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_written = true;
}

void TextureGL::ReadInto(uint8_t* copy)
{
    // Before any upload the card's pixels are undefined, so the copy starts as zeros instead.
    if (!m_written || !Owner())
    {
        std::memset(copy, 0, ByteSize());
        return;
    }
    Owner()->OnChanging(this); // pending draws still sample it
    const Layout layout = LayoutOf(GetFormat());
    glActiveTexture(GL_TEXTURE0 + kStageCount);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, layout.format, layout.type, copy);
}

} // namespace d3d8
