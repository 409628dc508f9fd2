#pragma once

#include "compat/d3d8/BackBufferGL.h"
#include "compat/d3d8/Batch.h"
#include "compat/d3d8/ContextGL.h"
#include "compat/d3d8/DeviceBase.h"
#include "compat/d3d8/DeviceCounts.h"
#include "compat/d3d8/FrameHistory.h"
#include "compat/d3d8/PipelineGL.h"

#include <memory>
#include <vector>

struct SDL_Cursor;

namespace d3d8
{

// The device on OpenGL 3.3 core, a coordinator of parts: ContextGL (the window and its context),
// PipelineGL (states into OpenGL, and draws), BackBufferGL (where the picture lives: the window's
// own framebuffer or an off-screen one) and FrameHistory (which frames need drawing, and where).
// The back buffer keeps its contents (Direct3D's copy swap). A software driver fills on its
// fastest path only without depth and stencil: a window is best made without them, and the back
// buffer returns to it after a frame that needed none.
// Consecutive draws of the same states are batched (see Batch). A scene's batches and clears are
// recorded and carried out at present, or before when something needs the back buffer or changes a
// texture they use, or a draw cannot be batched. While the device's window is hidden or minimised
// nothing is drawn or presented. One device at a time: its context stays current.
class DeviceGL final : public DeviceBase
{
public:
    // Null when no context or back buffer can be made. params.deviceWindow must have been created
    // with SDL_WINDOW_OPENGL; without one the device makes a hidden window of its own.
    static std::unique_ptr<DeviceGL> Create(const PresentParameters& params);
    ~DeviceGL() override;

    Result GetDeviceCaps(Caps& caps) const override;
    Result TestCooperativeLevel() override { return Result::Ok; }
    Result Reset(const PresentParameters& params) override;
    Result EndScene() override;
    Result Present() override;
    Result Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil) override;

    std::unique_ptr<IVertexBuffer> CreateVertexBuffer(uint32_t length, Usage usage, Fvf format,
                                                      Pool pool) override;
    std::unique_ptr<IIndexBuffer> CreateIndexBuffer(uint32_t length, Usage usage, Format format,
                                                    Pool pool) override;
    std::unique_ptr<ITexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                            Usage usage, Format format, Pool pool) override;

    Result SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image) override;
    bool ShowCursor(bool show) override;

    std::vector<uint32_t> ReadBackBuffer() override;

    SDL_Window* Window() const { return m_context->Window(); }

    // On unless the environment variable VESK_BATCHING is "0"; switched off, what waits is drawn.
    void SetBatching(bool on);
    bool Batching() const { return m_batching; }
    // On unless the environment variable VESK_UNCHANGED_FRAMES is "0"; switched off, every frame
    // is drawn and presented.
    void SetSkippingUnchangedFrames(bool on);
    // The window lost its picture (uncovered or exposed): the next present shows the back buffer
    // again, even for a frame left out as unchanged.
    void Expose() { m_history.Expose(); }
    // Whether the back buffer is the window's own framebuffer. Unless the environment variable
    // VESK_WINDOW_BACK_BUFFER is "0", it is wherever the window allows (see the class comment).
    bool BackBufferInWindow() const { return m_backBuffer->InWindow(); }
    // On unless the environment variable VESK_ANY_SIZE_TEXTURES is "0": the capabilities then
    // ask for square power-of-two textures, as the oldest cards did.
    void SetAnySizeTextures(bool on) { m_anySizeTextures = on; }
    // Frames and draw calls so far, for tests and benchmarks.
    DeviceCounts Counts() const;

protected:
    void DoDraw(const DrawCall& call) override;
    void OnReleased(const ITexture* texture) override;
    void OnReleased(const IVertexBuffer* buffer) override;
    void OnChanging(const ITexture* texture) override;

private:
    explicit DeviceGL(const PresentParameters& params);
    bool Open();
    bool MakeBackBuffer(uint32_t width, uint32_t height);
    // Whether a draw in the state uses the depth and stencil buffer.
    bool UsesDepthStencil(const DeviceState& state) const;
    // A draw or clear uses depth or stencil: the back buffer must have them.
    void NeedDepthStencil();
    // Draws what waits, then carries the back buffer off the window (see BackBufferGL).
    void MoveBackBufferOffWindow();
    void CarryOut(const FrameRecord::ClearStep& clear) { m_backBuffer->Clear(clear); }
    // Records the waiting batch.
    void Flush();
    // Flushes and carries out what the scene recorded so far.
    void Draw();
    bool Recording() const { return m_batching && m_history.Skipping(); }
    // Draws the frame only in the few areas where it differs from the previous one, when they are
    // a small part of the back buffer, which holds the rest already; false when the frame must
    // be drawn whole.
    bool DrawChangedArea();
    // Presents the back buffer in the window of the drawable size given; partly: only the areas
    // drawn this frame.
    void ShowBackBuffer(bool partly, int width, int height);

    struct FreeCursor
    {
        void operator()(SDL_Cursor* cursor) const;
    };

    // Declared in the order they are made: each part is freed before what it stands on.
    std::unique_ptr<ContextGL> m_context;
    std::unique_ptr<PipelineGL> m_pipeline;
    std::unique_ptr<BackBufferGL> m_backBuffer;
    int m_maxTextureSize = 0;
    std::unique_ptr<SDL_Cursor, FreeCursor> m_cursor;
    Batch m_batch;
    bool m_batching = true;
    FrameHistory m_history;
    bool m_anySizeTextures = true;
};

} // namespace d3d8
