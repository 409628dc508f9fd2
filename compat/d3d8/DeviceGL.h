#pragma once

#include "compat/d3d8/BackBufferGL.h"
#include "compat/d3d8/Batch.h"
#include "compat/d3d8/ContextGL.h"
#include "compat/d3d8/DeviceBase.h"
#include "compat/d3d8/FrameRecord.h"
#include "compat/d3d8/PipelineGL.h"

#include <memory>
#include <vector>

struct SDL_Cursor;

namespace d3d8
{

// The device on OpenGL 3.3 core. The back buffer keeps its contents (Direct3D's copy swap). It
// is the window's own framebuffer where that survives a present (see WindowBufferGL) and the
// window has its size: a present then copies nothing, or only what changed. Otherwise, and
// while the window lacks the depth and stencil a frame needs, it is an off-screen framebuffer
// of the requested size that Present scales into the window. A software driver fills on its
// fastest path only without depth and stencil: a window is best made without them, and the back
// buffer returns to it after a frame that needed none.
// Consecutive draws of the same states are batched (see Batch). A scene's batches and clears are
// recorded and carried out at present, or before when something needs the back buffer or changes a
// texture they use, or a draw cannot be batched. A frame whose record equals the previous one's,
// with no texture written since and the window's size settled, is neither drawn nor presented: the
// back buffer still holds it, and the window too unless it was exposed meanwhile (Expose). One
// that differs from the previous one in small areas only is drawn only there. While
// the device's window is hidden or minimised nothing is drawn or presented. One device at a
// time: its context stays current.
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
    void Expose() { m_exposed = true; }
    // Frames presented, and frames left out as unchanged or unseen, so far.
    uint64_t PresentedFrames() const { return m_presented; }
    uint64_t SkippedFrames() const { return m_skipped; }
    // Frames presented with only the part that changed drawn.
    uint64_t PartlyDrawnFrames() const { return m_partlyDrawn; }
    // Whether the back buffer is the window's own framebuffer. Unless the environment variable
    // VESK_WINDOW_BACK_BUFFER is "0", it is wherever the window allows (see the class comment).
    bool BackBufferInWindow() const { return m_backBuffer->InWindow(); }
    // On unless the environment variable VESK_ANY_SIZE_TEXTURES is "0": the capabilities then
    // ask for square power-of-two textures, as the oldest cards did.
    void SetAnySizeTextures(bool on) { m_anySizeTextures = on; }
    // OpenGL draw calls made so far: one per batch or unbatched draw.
    uint64_t DrawCallCount() const { return m_pipeline->DrawCount(); }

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
    bool Recording() const { return m_batching && m_skipUnchanged; }
    // Whether the frame just recorded can be told apart from the previous one step by step: both
    // recorded whole, nothing drawn yet, no texture written, the window's size settled.
    bool Comparable() const;
    // Whether the frame just recorded may be left out: the back buffer and the window show it.
    bool Unchanged() const;
    // Draws the frame only in the few areas where it differs from the previous one, when they are
    // a small part of the back buffer, which holds the rest already; false when the frame must
    // be drawn whole.
    bool DrawChangedArea();
    // After anything that leaves the back buffer or the window other than the last frame made it.
    void ForgetPreviousFrame() { m_previousValid = false; }
    // Puts the back buffer in the window and swaps; partly: only the areas drawn this frame.
    void ShowBackBuffer(bool partly);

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
    FrameRecord m_frame;
    FrameRecord m_previous;
    bool m_previousValid = false;
    // Cleared when the scene draws something outside its record.
    bool m_frameComparable = true;
    // Set when a texture is written or released.
    bool m_texturesChanged = false;
    // The window's size at the last present.
    int m_presentedWidth = 0;
    int m_presentedHeight = 0;
    // Expose was called since the last present.
    bool m_exposed = false;
    // The last two presents were made at one size.
    bool m_sizeSettled = false;
    uint64_t m_presented = 0;
    uint64_t m_skipped = 0;
    uint64_t m_partlyDrawn = 0;
    // Where the frame being presented differs from the previous one (kept for its storage).
    std::vector<FrameRecord::Area> m_areas;
    bool m_batching = true;
    bool m_skipUnchanged = true;
    bool m_anySizeTextures = true;
};

} // namespace d3d8
