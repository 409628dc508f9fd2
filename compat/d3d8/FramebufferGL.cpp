/*
 * Creates an off-screen OpenGL framebuffer of the given size, with an RGB8 colour renderbuffer and
 * a depth renderbuffer holding 24 depth and 8 stencil bits, and deletes all three names on
 * destruction.
 */
#include "compat/d3d8/FramebufferGL.h"

#include <epoxy/gl.h>

namespace d3d8
{

FramebufferGL::FramebufferGL(uint32_t width, uint32_t height)
{
    const auto w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthBuffer);
    // Completeness is checked while the framebuffer is still bound, and it stays bound when the
    // constructor returns.
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

FramebufferGL::~FramebufferGL()
{
    // Drawing goes back to the default framebuffer before the three names are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteRenderbuffers(1, &m_depthBuffer);
}

} // namespace d3d8
