#include "compat/d3d8/DeviceGL.h"

#include "compat/d3d8/BufferGL.h"
#include "compat/d3d8/Formats.h"
#include "compat/d3d8/TextureGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
      m_skipUnchanged(SwitchedOn("VESK_UNCHANGED_FRAMES")),
      m_anySizeTextures(SwitchedOn("VESK_ANY_SIZE_TEXTURES"))
{
}

bool DeviceGL::Open()
{
    const PresentParameters& params = Params();
    m_windowCanHoldBackBuffer = SwitchedOn("VESK_WINDOW_BACK_BUFFER");
    // Without depth and stencil the driver may fill on its fastest path (see the class comment).
    m_context = ContextGL::Create(params.deviceWindow, params.backBufferWidth,
                                  params.backBufferHeight, m_windowCanHoldBackBuffer);
    if (!m_context)
        return false;
    m_pipeline = std::make_unique<PipelineGL>();
    if (!m_pipeline->Build())
        return false;
    SDL_GL_SetSwapInterval(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    InspectWindow();

    if (!MakeBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return false;
    m_context->SetWindowed(params.windowed);
    return true;
}

DeviceGL::~DeviceGL()
{
    // Resources still alive stop touching OpenGL from here on.
    Link()->owner = nullptr;
    if (m_context)
        FreeBackBuffer();
}

void DeviceGL::FreeCursor::operator()(SDL_Cursor* cursor) const
{
    SDL_FreeCursor(cursor);
}

bool DeviceGL::MakeBackBuffer(uint32_t width, uint32_t height)
{
    ForgetPreviousFrame();
    FreeBackBuffer();
    m_width = width;
    m_height = height;
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    const ClearFlags all = ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil;
    if (WindowCanHold(width, height))
    {
        m_depthStencilReady = m_windowHasDepthStencil;
        BindBackBuffer();
        const ClearFlags held = m_depthStencilReady ? all : ClearFlags::Target;
        return Clear(held, 0xFF000000u, 1.0f, 0) == Result::Ok;
    }
    m_depthStencilReady = true;
    return MakeFramebuffer() && Clear(all, 0xFF000000u, 1.0f, 0) == Result::Ok;
}

void DeviceGL::BindBackBuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (m_framebuffer == 0)
        glReadBuffer(GL_BACK); // what is drawn is what is read: a pbuffer's "front" may not be it
    m_pipeline->Invalidate();
    m_pipeline->DrawIntoWindow(m_framebuffer == 0 ? m_height : 0);
}

bool DeviceGL::MakeFramebuffer()
{
    const auto width = static_cast<GLsizei>(m_width), height = static_cast<GLsizei>(m_height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    BindBackBuffer();
    return true;
}

bool DeviceGL::UsesDepthStencil(const DeviceState& state) const
{
    return Params().enableAutoDepthStencil &&
           (state.Get(RenderState::ZEnable) || state.Get(RenderState::StencilEnable));
}

void DeviceGL::MoveBackBufferOffWindow()
{
    Draw();
    ForgetPreviousFrame();
    m_depthStencilReady = true;
    if (!MakeFramebuffer())
    {
        // Drawn on without depth or stencil rather than not at all.
        FreeBackBuffer();
        m_depthStencilReady = m_windowHasDepthStencil;
        BindBackBuffer();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The window has the picture the right way up, the off-screen framebuffer upside down.
    const auto width = static_cast<GLint>(m_width), height = static_cast<GLint>(m_height);
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    CarryOut({ClearFlags::ZBuffer | ClearFlags::Stencil, 0, 1.0f, 0});
}

void DeviceGL::MoveBackBufferIntoWindow()
{
    FreeBackBuffer();
    m_depthStencilReady = m_windowHasDepthStencil;
    BindBackBuffer();
}

void DeviceGL::InspectWindow()
{
    m_windowBuffer = std::make_unique<WindowBufferGL>(Window());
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
    // Depth and stencil come off the window when it has neither (MoveBackBufferOffWindow).
    m_windowHasDepthStencil = depth >= 24 && stencil >= 8;
    // An alpha channel would show in what is read back where the back buffer has none. The
    // picture stands in the window as it does off it only with the clip origin turned.
    m_windowCanHoldBackBuffer =
        m_windowCanHoldBackBuffer && m_windowBuffer->KeepsContents() && alpha == 0 &&
        (m_windowHasDepthStencil || (depth == 0 && stencil == 0)) &&
        (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
}

bool DeviceGL::WindowCanHold(uint32_t width, uint32_t height) const
{
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(Window(), &drawableWidth, &drawableHeight);
    return m_windowCanHoldBackBuffer && drawableWidth == static_cast<int>(width) &&
           drawableHeight == static_cast<int>(height);
}

void DeviceGL::FreeBackBuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteRenderbuffers(1, &m_depthBuffer);
    m_framebuffer = m_colorBuffer = m_depthBuffer = 0;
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
    ForgetPreviousFrame();
    PresentParameters kept = params;
    kept.deviceWindow = m_context->OwnsWindow() ? nullptr : Window();
    ResetState(kept);
    if ((params.backBufferWidth != m_width || params.backBufferHeight != m_height) &&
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

bool DeviceGL::Comparable() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window(), &width, &height);
    return m_previousValid && !m_texturesChanged && m_frameComparable && m_sizeSettled &&
           width == m_presentedWidth && height == m_presentedHeight && m_frame.Done() == 0;
}

bool DeviceGL::Unchanged() const
{
    return Comparable() && m_frame == m_previous;
}

bool DeviceGL::DrawChangedArea()
{
    // Each area costs a pass over the frame's steps.
    constexpr size_t kMaxAreas = 2;
    if (!Recording() || !Comparable() ||
        !m_frame.ChangedAreas(m_previous, m_width, m_height, kMaxAreas, m_areas))
        return false;
    size_t changed = 0;
    for (const FrameRecord::Area& area : m_areas)
        changed += static_cast<size_t>(area.Size());
    // Past half the picture a whole draw costs little more.
    if (changed * 2 > size_t{m_width} * m_height)
        return false;
    const auto clear = [this](const FrameRecord::ClearStep& step) { CarryOut(step); };
    const auto draw = [this](const Batch& batch)
    { m_pipeline->Draw(batch, Params().enableAutoDepthStencil, m_width, m_height); };
    for (const FrameRecord::Area& area : m_areas)
    {
        m_pipeline->LimitTo(area.left, area.top, area.right, area.bottom);
        m_frame.CarryOutAll(clear, draw);
    }
    m_pipeline->LimitTo(0, 0, 0, 0);
    // Nothing left to carry out, even when every change lay outside the picture.
    m_frame.CarryOutAll([](const FrameRecord::ClearStep&) {}, [](const Batch&) {});
    ++m_partlyDrawn;
    return true;
}

Result DeviceGL::Present()
{
    Flush();
    if (Recording() && (!m_context->WindowShown() || Unchanged()))
    {
        // Unseen, the back buffer falls behind the frames: the next one seen is drawn whole.
        if (!m_context->WindowShown())
            ForgetPreviousFrame();
        else if (m_exposed)
            ShowBackBuffer(false);
        ++m_skipped;
        m_frame.Clear();
        m_texturesChanged = false;
        m_frameComparable = true;
        m_depthStencilUsed = false;
        return Result::Ok;
    }
    // A window of another size than the back buffer shows it scaled.
    if (BackBufferInWindow() && !WindowCanHold(m_width, m_height))
        MoveBackBufferOffWindow();
    const bool partly = DrawChangedArea();
    if (!partly)
        Draw();
    ShowBackBuffer(partly);
    m_depthStencilUsed = false;
    ++m_presented;
    if (Recording())
    {
        std::swap(m_previous, m_frame);
        m_previousValid = m_frameComparable;
    }
    m_frame.Clear();
    m_texturesChanged = false;
    m_frameComparable = true;
    return Result::Ok;
}

void DeviceGL::ShowBackBuffer(bool partly)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window(), &width, &height);
    // The driver takes a new window size only at the swap after it: the frame is presented again.
    m_sizeSettled = width == m_presentedWidth && height == m_presentedHeight;
    m_presentedWidth = width;
    m_presentedHeight = height;
    // Copied exactly into a window of its size that the driver took at the last swap, the frame is
    // in the window's framebuffer, which holds the back buffer from here on.
    const bool intoWindow = m_framebuffer != 0 && !m_depthStencilUsed && m_sizeSettled &&
                            WindowCanHold(m_width, m_height);
    if (m_framebuffer != 0)
        CopyBackBufferTo(width, height);
    m_context->ShowWindowIfWaiting();
    if (m_framebuffer != 0 && !intoWindow)
        SDL_GL_SwapWindow(Window());
    else if (partly && !m_exposed)
        m_windowBuffer->PresentAreas(m_areas, height);
    else
        m_windowBuffer->PresentWhole(width, height);
    if (intoWindow)
        MoveBackBufferIntoWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_exposed = false;
}

void DeviceGL::CopyBackBufferTo(int width, int height)
{
    m_pipeline->Invalidate();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (width > 0 && height > 0)
    {
        // Letterboxed at the back buffer's aspect; source row 0 (the top) goes to the window top.
        const double scale =
            std::min(static_cast<double>(width) / m_width, static_cast<double>(height) / m_height);
        const int w = static_cast<int>(m_width * scale), h = static_cast<int>(m_height * scale);
        // Centred counting from the top, as the pointer is mapped: with an odd spare row the
        // extra one goes below, and OpenGL counts rows from the bottom.
        const int x = (width - w) / 2, y = height - h - (height - h) / 2;
        const bool exact = w == static_cast<int>(m_width) && h == static_cast<int>(m_height);
        // Only bars need black: a picture filling the window leaves nothing to clear, and a
        // software driver spends a whole-window fill on it.
        if (w != width || h != height)
            ClearWindow();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBlitFramebuffer(0, 0, static_cast<GLint>(m_width), static_cast<GLint>(m_height), x, y + h,
                          x + w, y, GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
    }
    else
        ClearWindow();
}

void DeviceGL::ClearWindow()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Result DeviceGL::Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil)
{
    const ClearFlags known = ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil;
    if ((static_cast<uint32_t>(flags) & static_cast<uint32_t>(known)) == 0)
        return Result::InvalidCall;
    if (Params().enableAutoDepthStencil &&
        (Has(flags, ClearFlags::ZBuffer) || Has(flags, ClearFlags::Stencil)))
    {
        m_depthStencilUsed = true;
        if (!m_depthStencilReady)
            MoveBackBufferOffWindow();
    }
    const FrameRecord::ClearStep clear{flags, color, z, stencil};
    if (m_pipeline && Recording() && InScene())
    {
        Flush();
        m_frame.AddClear(clear);
        return Result::Ok;
    }
    if (m_pipeline)
        Draw();
    CarryOut(clear);
    return Result::Ok;
}

void DeviceGL::CarryOut(const FrameRecord::ClearStep& clear)
{
    GLbitfield bits = 0;
    if (m_pipeline)
        m_pipeline->Invalidate(); // the masks change here
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (m_pipeline)
        m_pipeline->ApplyLimit();
    else
        glDisable(GL_SCISSOR_TEST);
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
    glClear(bits);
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
    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // An off-screen framebuffer's row 0 holds the image's top row (the vertex shader negates y),
    // the window's its bottom row.
    if (m_framebuffer == 0)
        for (size_t top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * m_width),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * m_width),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * m_width));
    return pixels;
}

void DeviceGL::DoDraw(const DrawCall& call)
{
    // Buffers of another device cannot be drawn here.
    if ((!call.userMemory && !dynamic_cast<VertexBufferGL*>(call.stream)) ||
        (call.indexed && !dynamic_cast<IndexBufferGL*>(call.indexBuffer)))
        return;
    if (UsesDepthStencil(State()))
    {
        m_depthStencilUsed = true;
        if (!m_depthStencilReady)
            MoveBackBufferOffWindow();
    }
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
    m_frameComparable = false;
    m_pipeline->Draw(call, State(), Params().enableAutoDepthStencil, m_width, m_height);
}

void DeviceGL::Flush()
{
    if (m_batch.Empty())
        return;
    if (Recording())
    {
        m_frame.AddBatch(m_batch);
        return;
    }
    m_pipeline->Draw(m_batch, Params().enableAutoDepthStencil, m_width, m_height);
    m_batch.Clear();
}

void DeviceGL::Draw()
{
    Flush();
    m_frame.CarryOut(
        [this](const FrameRecord::ClearStep& clear) { CarryOut(clear); }, [this](const Batch& batch)
        { m_pipeline->Draw(batch, Params().enableAutoDepthStencil, m_width, m_height); });
}

void DeviceGL::SetBatching(bool on)
{
    Draw();
    ForgetPreviousFrame();
    m_batching = on;
}

void DeviceGL::SetSkippingUnchangedFrames(bool on)
{
    Draw();
    ForgetPreviousFrame();
    m_skipUnchanged = on;
}

void DeviceGL::OnChanging(const ITexture* texture)
{
    m_texturesChanged = true;
    if (m_batch.Uses(texture))
        Flush();
    if (m_frame.PendingUses(texture))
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
