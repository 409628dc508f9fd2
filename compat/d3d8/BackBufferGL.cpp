#include "compat/d3d8/BackBufferGL.h"

#include "compat/d3d8/FramebufferGL.h"
#include "compat/d3d8/PipelineGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace d3d8
{

namespace
{

// One 8-bit channel of an ARGB colour, from 0 to 1.
float Channel(uint32_t argb, int shift)
{
    const uint8_t byte = (argb >> shift) & 0xFF;
    return byte / 255.0f;
}

} // namespace

BackBufferGL::BackBufferGL(SDL_Window* window, PipelineGL& pipeline, bool inWindow)
    : m_window(window), m_pipeline(pipeline), m_windowBuffer(window), m_windowCanHold(inWindow)
{
    InspectWindow();
}

BackBufferGL::~BackBufferGL() = default;

void BackBufferGL::InspectWindow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Bits of one of the window's buffers, none when it has no such buffer.
    const auto bits = [](GLenum attachment, GLenum size)
    {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return value;
    };
    const GLint alpha = bits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    const GLint depth = bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencil = bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    // Depth and stencil come off the window when it has neither (MoveOffWindow).
    m_windowHasDepthStencil = depth >= 24 && stencil >= 8;
    // An alpha channel would show in what is read back where the back buffer has none. The
    // picture stands in the window as it does off it only with the clip origin turned.
    m_windowCanHold = m_windowCanHold && m_windowBuffer.KeepsContents() && alpha == 0 &&
                      (m_windowHasDepthStencil || (depth == 0 && stencil == 0)) &&
                      (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
}

bool BackBufferGL::Make(uint32_t width, uint32_t height)
{
    m_offscreen.reset();
    m_width = width;
    m_height = height;
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    if (!WindowCanHold())
        return MakeOffscreen();
    m_depthStencilReady = m_windowHasDepthStencil;
    Bind();
    return true;
}

bool BackBufferGL::WindowCanHold() const
{
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    return m_windowCanHold && drawableWidth == static_cast<int>(m_width) &&
           drawableHeight == static_cast<int>(m_height);
}

bool BackBufferGL::MakeOffscreen()
{
    m_depthStencilReady = true;
    m_offscreen = std::make_unique<FramebufferGL>(m_width, m_height);
    if (!m_offscreen->Complete())
        return false;
    Bind();
    return true;
}

void BackBufferGL::MoveOffWindow()
{
    if (!MakeOffscreen())
    {
        // Drawn on without depth or stencil rather than not at all.
        MoveIntoWindow();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The window has the picture the right way up, the off-screen framebuffer upside down.
    const auto width = static_cast<GLint>(m_width), height = static_cast<GLint>(m_height);
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Clear({ClearFlags::ZBuffer | ClearFlags::Stencil, 0, 1.0f, 0});
}

void BackBufferGL::MoveIntoWindow()
{
    m_offscreen.reset();
    m_depthStencilReady = m_windowHasDepthStencil;
    Bind();
}

void BackBufferGL::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, Name());
    if (InWindow())
        glReadBuffer(GL_BACK); // what is drawn is what is read: a pbuffer's "front" may not be it
    m_pipeline.Invalidate();
    m_pipeline.DrawIntoWindow(InWindow() ? m_height : 0);
}

unsigned int BackBufferGL::Name() const
{
    return m_offscreen ? m_offscreen->Name() : 0;
}

void BackBufferGL::Clear(const FrameRecord::ClearStep& clear)
{
    GLbitfield bits = 0;
    m_pipeline.Invalidate(); // the masks change here
    glBindFramebuffer(GL_FRAMEBUFFER, Name());
    if (Has(clear.flags, ClearFlags::Target))
    {
        bits |= GL_COLOR_BUFFER_BIT;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(clear.color, 16), Channel(clear.color, 8), Channel(clear.color, 0),
                     Channel(clear.color, 24));
    }
    if (Has(clear.flags, ClearFlags::ZBuffer))
    {
        bits |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(clear.z, 0.0f, 1.0f));
    }
    if (Has(clear.flags, ClearFlags::Stencil))
    {
        bits |= GL_STENCIL_BUFFER_BIT;
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(clear.stencil & 0xFF));
    }
    m_pipeline.InEachLimit([bits] { glClear(bits); });
}

std::vector<uint32_t> BackBufferGL::Read() const
{
    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, Name());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // An off-screen framebuffer's row 0 holds the image's top row (the vertex shader negates y),
    // the window's its bottom row.
    if (InWindow())
        for (size_t top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * m_width),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * m_width),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * m_width));
    return pixels;
}

bool BackBufferGL::GoesIntoWindow(bool sizeSettled) const
{
    return !InWindow() && !m_depthStencilUsed && sizeSettled && WindowCanHold();
}

void BackBufferGL::CopyIntoWindow(int width, int height)
{
    if (InWindow())
        return;
    m_pipeline.Invalidate();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (width <= 0 || height <= 0)
    {
        ClearWindow();
        return;
    }
    // Letterboxed at the back buffer's aspect; source row 0 (the top) goes to the window top.
    const double scale =
        std::min(static_cast<double>(width) / m_width, static_cast<double>(height) / m_height);
    const int w = static_cast<int>(m_width * scale), h = static_cast<int>(m_height * scale);
    // Centred counting from the top, as the pointer is mapped: with an odd spare row the extra
    // one goes below, and OpenGL counts rows from the bottom.
    const int x = (width - w) / 2, y = height - h - (height - h) / 2;
    const bool exact = w == static_cast<int>(m_width) && h == static_cast<int>(m_height);
    // Only bars need black: a picture filling the window leaves nothing to clear, and a software
    // driver spends a whole-window fill on it.
    if (w != width || h != height)
        ClearWindow();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Name());
    glBlitFramebuffer(0, 0, static_cast<GLint>(m_width), static_cast<GLint>(m_height), x, y + h,
                      x + w, y, GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
}

void BackBufferGL::ClearWindow()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void BackBufferGL::Present(int width, int height, bool sizeSettled,
                           const std::vector<FrameRecord::Area>* areas)
{
    const bool intoWindow = GoesIntoWindow(sizeSettled);
    CopyIntoWindow(width, height);
    if (!InWindow() && !intoWindow)
        SDL_GL_SwapWindow(m_window);
    else if (areas)
        m_windowBuffer.PresentAreas(*areas, height);
    else
        m_windowBuffer.PresentWhole(width, height);
    if (intoWindow)
        MoveIntoWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, Name());
}

} // namespace d3d8
