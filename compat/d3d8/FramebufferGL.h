#pragma once

#include <cstdint>

namespace d3d8
{

// An off-screen framebuffer with a colour and a depth-stencil renderbuffer: the only owner of
// the three OpenGL names.
class FramebufferGL final
{
public:
    // Made and bound for drawing and reading; Complete() tells whether the driver took it.
    FramebufferGL(uint32_t width, uint32_t height);
    ~FramebufferGL();
    FramebufferGL(const FramebufferGL&) = delete;
    FramebufferGL& operator=(const FramebufferGL&) = delete;

    bool Complete() const { return m_complete; }
    unsigned int Name() const { return m_framebuffer; }

private:
    unsigned int m_framebuffer = 0;
    unsigned int m_colorBuffer = 0;
    unsigned int m_depthBuffer = 0;
    bool m_complete = false;
};

} // namespace d3d8
