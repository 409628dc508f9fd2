#include "compat/d3d8/DeviceGL.h"

#include "compat/d3d8/BufferGL.h"
#include "compat/d3d8/Formats.h"
#include "compat/d3d8/TextureGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace d3d8
{

std::unique_ptr<DeviceGL> DeviceGL::Create(const PresentParameters& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > 16384 || params.backBufferHeight > 16384)
        return nullptr;
    std::unique_ptr<DeviceGL> device(new DeviceGL(params));
    if (!device->Open())
        return nullptr;
    return device;
}

namespace
{

// On unless the environment variable is "0".
bool SwitchedOn(const char* variable)
{
    const char* value = std::getenv(variable);
    return !value || std::strcmp(value, "0") != 0;
}

} // namespace

DeviceGL::DeviceGL(const PresentParameters& params)
    : DeviceBase(params), m_batching(SwitchedOn("VESK_BATCHING")),
      m_history(SwitchedOn("VESK_UNCHANGED_FRAMES")),
      m_anySizeTextures(SwitchedOn("VESK_ANY_SIZE_TEXTURES"))
{
}

bool DeviceGL::Open()
{
    const PresentParameters& params = Params();
    const bool windowBackBuffer = SwitchedOn("VESK_WINDOW_BACK_BUFFER");
    // Without depth and stencil the driver may fill on its fastest path (see the class comment).
    m_context = ContextGL::Create(params.deviceWindow, params.backBufferWidth,
                                  params.backBufferHeight, windowBackBuffer);
    if (!m_context)
        return false;
    m_pipeline = std::make_unique<PipelineGL>();
    if (!m_pipeline->Build())
        return false;
    SDL_GL_SetSwapInterval(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    m_backBuffer = std::make_unique<BackBufferGL>(Window(), *m_pipeline, windowBackBuffer);

    if (!MakeBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return false;
    m_context->SetWindowed(params.windowed);
    return true;
}

DeviceGL::~DeviceGL()
{
    // Resources still alive stop touching OpenGL from here on.
    Link()->owner = nullptr;
}

void DeviceGL::FreeCursor::operator()(SDL_Cursor* cursor) const
{
    SDL_FreeCursor(cursor);
}

bool DeviceGL::MakeBackBuffer(uint32_t width, uint32_t height)
{
    m_history.Forget();
    if (!m_backBuffer->Make(width, height))
        return false;
    const ClearFlags all = ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil;
    const ClearFlags held = m_backBuffer->DepthStencilReady() ? all : ClearFlags::Target;
    return Clear(held, 0xFF000000u, 1.0f, 0) == Result::Ok;
}

bool DeviceGL::UsesDepthStencil(const DeviceState& state) const
{
    return Params().enableAutoDepthStencil &&
           (state.Get(RenderState::ZEnable) || state.Get(RenderState::StencilEnable));
}

void DeviceGL::NeedDepthStencil()
{
    m_backBuffer->UseDepthStencil();
    if (!m_backBuffer->DepthStencilReady())
        MoveBackBufferOffWindow();
}

void DeviceGL::MoveBackBufferOffWindow()
{
    Draw();
    m_history.Forget();
    m_backBuffer->MoveOffWindow();
}

Result DeviceGL::GetDeviceCaps(Caps& caps) const
{
    caps = CapsWithTextureSide(static_cast<uint32_t>(m_maxTextureSize),
                               m_anySizeTextures ? TextureCaps::None
                                                 : TextureCaps::Pow2 | TextureCaps::SquareOnly);
    return Result::Ok;
}

Result DeviceGL::Reset(const PresentParameters& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > 16384 || params.backBufferHeight > 16384 ||
        (params.deviceWindow && params.deviceWindow != Window()))
        return Result::InvalidCall;
    Draw();
    m_history.Forget();
    PresentParameters kept = params;
    kept.deviceWindow = m_context->OwnsWindow() ? nullptr : Window();
    ResetState(kept);
    if ((params.backBufferWidth != m_backBuffer->Width() ||
         params.backBufferHeight != m_backBuffer->Height()) &&
        !MakeBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return Result::Fail;
    m_context->SetWindowed(params.windowed);
    return Result::Ok;
}

Result DeviceGL::EndScene()
{
    Flush();
    return DeviceBase::EndScene();
}

bool DeviceGL::DrawChangedArea()
{
    const uint32_t width = m_backBuffer->Width(), height = m_backBuffer->Height();
    int windowWidth = 0, windowHeight = 0;
    m_context->DrawableSize(windowWidth, windowHeight);
    if (!Recording() || !m_history.FindChangedAreas(width, height, windowWidth, windowHeight))
        return false;
    // Every change may lie outside the picture: then there is nothing to draw.
    const std::vector<FrameRecord::Area>& areas = m_history.ChangedAreas();
    if (areas.empty())
    {
        const auto skip = [](const auto&) {};
        m_history.Frame().CarryOutAll(skip, skip);
        return true;
    }
    const auto clear = [this](const FrameRecord::ClearStep& step) { CarryOut(step); };
    const auto draw = [this, width, height](const Batch& batch)
    { m_pipeline->Draw(batch, Params().enableAutoDepthStencil, width, height); };
    m_pipeline->LimitTo(areas);
    m_history.Frame().CarryOutAll(clear, draw);
    m_pipeline->LimitTo({});
    return true;
}

Result DeviceGL::Present()
{
    Flush();
    int width = 0, height = 0;
    m_context->DrawableSize(width, height);
    const bool unseen = m_context->CallersWindowUnseen();
    if (Recording() && (unseen || m_history.Unchanged(width, height)))
    {
        // Unseen, the back buffer falls behind the frames: the next one seen is drawn whole.
        if (unseen)
            m_history.Forget();
        else if (m_history.Exposed())
            ShowBackBuffer(false, width, height);
        m_history.Skipped();
        m_backBuffer->EndFrame();
        return Result::Ok;
    }
    // A window of another size than the back buffer shows it scaled.
    if (BackBufferInWindow() && !m_backBuffer->WindowCanHold())
        MoveBackBufferOffWindow();
    const bool partly = DrawChangedArea();
    if (!partly)
        Draw();
    ShowBackBuffer(partly, width, height);
    m_backBuffer->EndFrame();
    m_history.Presented(partly, Recording());
    return Result::Ok;
}

void DeviceGL::ShowBackBuffer(bool partly, int width, int height)
{
    const bool onlyAreas = partly && !m_history.Exposed();
    m_context->ShowWindowIfWaiting();
    m_backBuffer->Present(width, height, m_history.LastShownAt(width, height),
                          onlyAreas ? &m_history.ChangedAreas() : nullptr);
    m_history.RecordShown(width, height);
}

DeviceCounts DeviceGL::Counts() const
{
    DeviceCounts counts;
    counts.presentedFrames = m_history.PresentedFrames();
    counts.partlyDrawnFrames = m_history.PartlyDrawnFrames();
    counts.skippedFrames = m_history.SkippedFrames();
    counts.drawCalls = m_pipeline->DrawCount();
    return counts;
}

Result DeviceGL::Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil)
{
    const ClearFlags known = ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil;
    if ((static_cast<uint32_t>(flags) & static_cast<uint32_t>(known)) == 0)
        return Result::InvalidCall;
    if (Params().enableAutoDepthStencil &&
        (Has(flags, ClearFlags::ZBuffer) || Has(flags, ClearFlags::Stencil)))
        NeedDepthStencil();
    const FrameRecord::ClearStep clear{flags, color, z, stencil};
    if (Recording() && InScene())
    {
        Flush();
        m_history.Frame().AddClear(clear);
        return Result::Ok;
    }
    Draw();
    CarryOut(clear);
    return Result::Ok;
}

std::unique_ptr<IVertexBuffer> DeviceGL::CreateVertexBuffer(uint32_t length, Usage usage,
                                                            Fvf format, Pool pool)
{
    if (length == 0 || length > (256u << 20))
        return nullptr;
    return std::make_unique<VertexBufferGL>(Link(), length, usage, format, pool);
}

std::unique_ptr<IIndexBuffer> DeviceGL::CreateIndexBuffer(uint32_t length, Usage usage,
                                                          Format format, Pool pool)
{
    if (length == 0 || length > (256u << 20) ||
        (format != Format::Index16 && format != Format::Index32))
        return nullptr;
    return std::make_unique<IndexBufferGL>(Link(), length, usage, format, pool);
}

std::unique_ptr<ITexture> DeviceGL::CreateTexture(uint32_t width, uint32_t height,
                                                  uint32_t /*levels*/, Usage usage, Format format,
                                                  Pool pool)
{
    const uint32_t max = static_cast<uint32_t>(m_maxTextureSize);
    if (width == 0 || height == 0 || width > max || height > max || !IsTextureFormat(format))
        return nullptr;
    return std::make_unique<TextureGL>(Link(), width, height, format, usage, pool);
}

Result DeviceGL::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image)
{
    SurfaceDesc desc;
    if (!image || image->GetDesc(desc) != Result::Ok || desc.format != Format::A8R8G8B8 ||
        hotSpotX >= desc.width || hotSpotY >= desc.height)
        return Result::InvalidCall;
    LockedRect locked;
    if (image->LockRect(locked, nullptr, Lock::ReadOnly) != Result::Ok)
        return Result::InvalidCall;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        locked.bits, static_cast<int>(desc.width), static_cast<int>(desc.height), 32, locked.pitch,
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, static_cast<int>(hotSpotX),
                                                         static_cast<int>(hotSpotY))
                                 : nullptr;
    SDL_FreeSurface(surface);
    image->UnlockRect();
    if (!cursor)
        return Result::Fail;
    SDL_SetCursor(cursor);
    m_cursor.reset(cursor);
    return Result::Ok;
}

bool DeviceGL::ShowCursor(bool show)
{
    const bool was = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return was;
}

std::vector<uint32_t> DeviceGL::ReadBackBuffer()
{
    Draw();
    return m_backBuffer->Read();
}

void DeviceGL::DoDraw(const DrawCall& call)
{
    // Buffers of another device cannot be drawn here.
    if ((!call.userMemory && !dynamic_cast<VertexBufferGL*>(call.stream)) ||
        (call.indexed && !dynamic_cast<IndexBufferGL*>(call.indexBuffer)))
        return;
    if (UsesDepthStencil(State()))
        NeedDepthStencil();
    if (m_batching)
    {
        if (m_batch.Add(call, State(), StateGeneration()))
            return;
        Flush();
        if (m_batch.Add(call, State(), StateGeneration()))
            return;
    }
    // Drawn now, in order after what waits; the frame's record no longer tells all it drew.
    Draw();
    m_history.DrewUnrecorded();
    m_pipeline->Draw(call, State(), Params().enableAutoDepthStencil, m_backBuffer->Width(),
                     m_backBuffer->Height());
}

void DeviceGL::Flush()
{
    if (m_batch.Empty())
        return;
    if (Recording())
    {
        m_history.Frame().AddBatch(m_batch);
        return;
    }
    m_pipeline->Draw(m_batch, Params().enableAutoDepthStencil, m_backBuffer->Width(),
                     m_backBuffer->Height());
    m_batch.Clear();
}

void DeviceGL::Draw()
{
    Flush();
    m_history.Frame().CarryOut([this](const FrameRecord::ClearStep& clear) { CarryOut(clear); },
                               [this](const Batch& batch)
                               {
                                   m_pipeline->Draw(batch, Params().enableAutoDepthStencil,
                                                    m_backBuffer->Width(), m_backBuffer->Height());
                               });
}

void DeviceGL::SetBatching(bool on)
{
    Draw();
    m_history.Forget();
    m_batching = on;
}

void DeviceGL::SetSkippingUnchangedFrames(bool on)
{
    Draw();
    m_history.SetSkipping(on);
}

void DeviceGL::OnChanging(const ITexture* texture)
{
    m_history.TexturesChanged();
    if (m_batch.Uses(texture))
        Flush();
    if (m_history.Frame().PendingUses(texture))
        Draw();
}

// OpenGL reuses names and the allocator addresses: nothing cached may outlive a resource.
void DeviceGL::OnReleased(const ITexture* texture)
{
    DeviceBase::OnReleased(texture);
    m_pipeline->Forget(texture);
}

void DeviceGL::OnReleased(const IVertexBuffer* buffer)
{
    DeviceBase::OnReleased(buffer);
    m_pipeline->ForgetVertexBuffer();
}

} // namespace d3d8
