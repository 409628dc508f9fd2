#pragma once

#include "compat/d3d8/FrameRecord.h"
#include "compat/d3d8/WindowBufferGL.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace d3d8
{

class FramebufferGL;
class PipelineGL;

// Where the device draws its picture. The window's own framebuffer holds it where that survives a
// present (see WindowBufferGL) and has the picture's size: a present then copies nothing, or only
// what changed. Otherwise, and while the window lacks the depth and stencil a frame needs, an
// off-screen framebuffer of any size holds it, and a present scales it into the window. The
// picture stands the right way up in the window and upside down off it.
class BackBufferGL final
{
public:
    // Looks at the window's framebuffer through the current context; inWindow false keeps the
    // picture off the window. The pipeline is told where draws go.
    BackBufferGL(SDL_Window* window, PipelineGL& pipeline, bool inWindow);
    ~BackBufferGL();
    BackBufferGL(const BackBufferGL&) = delete;
    BackBufferGL& operator=(const BackBufferGL&) = delete;

    // A new back buffer of this size, bound, its pixels undefined; false when the driver cannot
    // make it.
    bool Make(uint32_t width, uint32_t height);
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    bool InWindow() const { return !m_offscreen; }
    // Whether the window's own framebuffer can hold the back buffer now: it has its size.
    bool WindowCanHold() const;
    // Whether depth and stencil are at hand where the back buffer is.
    bool DepthStencilReady() const { return m_depthStencilReady; }
    // A draw or clear of this frame uses depth or stencil: the frame stays off the window.
    void UseDepthStencil() { m_depthStencilUsed = true; }
    // Carries the picture from the window to an off-screen framebuffer, which has depth and
    // stencil and any size.
    void MoveOffWindow();

    void Clear(const FrameRecord::ClearStep& clear);
    // The pixels as ARGB, rows top first.
    std::vector<uint32_t> Read() const;

    // Shows the picture in the window's framebuffer of that size: the areas (rows top first) when
    // given, else all of it. An off-window picture is scaled into the window first; sizeSettled:
    // the driver took the window's size at the last swap, so that a picture copied exactly into it
    // stays there as the back buffer.
    void Present(int width, int height, bool sizeSettled,
                 const std::vector<FrameRecord::Area>* areas);
    // After a frame's present, or its leaving out.
    void EndFrame() { m_depthStencilUsed = false; }

private:
    // Notes what the window's own framebuffer is: whether it can hold a back buffer at all, and
    // whether with depth and stencil.
    void InspectWindow();
    // Makes the off-screen framebuffer of the back buffer's size and binds it; false when the
    // driver cannot.
    bool MakeOffscreen();
    // Once the window's framebuffer holds what the off-screen one does.
    void MoveIntoWindow();
    // Whether this frame, off the window, goes into it at its present: copied exactly into a
    // window of its size that the driver has taken (sizeSettled), it is in the window's
    // framebuffer, which holds the back buffer from there on.
    bool GoesIntoWindow(bool sizeSettled) const;
    // Scales an off-window picture into the window's framebuffer of that size.
    void CopyIntoWindow(int width, int height);
    // Binds where the back buffer is for drawing.
    void Bind();
    // Zero for the window's own framebuffer.
    unsigned int Name() const;
    // Fills the window's own framebuffer (bound for drawing) with black.
    static void ClearWindow();

    SDL_Window* m_window = nullptr;
    PipelineGL& m_pipeline;
    WindowBufferGL m_windowBuffer;
    bool m_windowCanHold = false;
    bool m_windowHasDepthStencil = false;
    bool m_depthStencilReady = true;
    bool m_depthStencilUsed = false;
    // Null while the window's own framebuffer is the back buffer.
    std::unique_ptr<FramebufferGL> m_offscreen;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace d3d8
