/*
 * Brings up this renderer's device and keeps it working through frames and resets. Init gets an
 * adapter from the factory, takes the desktop's format for the windowed back buffer, and looks for
 * a full-screen mode of the same size and a depth format. It then creates the device and a small
 * vertex buffer for rectangles. Both parameter sets are kept, and GetActiveParameters picks one by
 * the full-screen flag, so SetFullscreen, the resets and BeginFrame all reuse them. Shutdown
 * undoes Init, and Init may run again after it.
 */
#include "vesk/render/RenderD3D8.h"

#include "compat/d3d8/AdapterGL.h"
#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "vesk/core/Log.h"
#include "vesk/platform/Platform.h"

namespace render
{

namespace
{
// Position, packed diffuse colour and one texture-coordinate pair: the 24-byte vertex that
// IVertexBuffer describes.
constexpr d3d8::Fvf kEngineVertex = d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Tex1;
// Four such vertices, which is one rectangle.
constexpr uint32_t kRectBufferSize = 4 * 24;

std::unique_ptr<d3d8::IAdapter> CreateGLAdapter(int width, int height)
{
    return d3d8::AdapterGL::Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

// The installed platform's window; none without one.
SDL_Window* PlatformWindow()
{
    return platform::Platform::Get().GetWindow();
}

void LogAdapter(d3d8::IAdapter& adapter)
{
    core::Log& log = core::Log::Get();
    d3d8::AdapterIdentifier identifier;
    adapter.GetAdapterIdentifier(identifier);
    log.Printf("D3D Driver: %s", identifier.driver.c_str());
    log.Printf("Description: %s", identifier.description.c_str());
    // Each 32-bit version word holds two parts, high 16 bits first. For example, 0x00050003 prints
    // as 5.3.
    log.Printf("Version: %d.%d.%d.%d", static_cast<int>(identifier.driverVersionHigh >> 16),
               static_cast<int>(identifier.driverVersionHigh & 0xFFFFu),
               static_cast<int>(identifier.driverVersionLow >> 16),
               static_cast<int>(identifier.driverVersionLow & 0xFFFFu));
}

// The desktop's mode; false (and logged) when the adapter cannot tell it.
bool ReadDesktopMode(d3d8::IAdapter& adapter, d3d8::DisplayMode& desktop)
{
    // Success alone is not enough: an Unknown format also counts as failure.
    if (d3d8::Succeeded(adapter.GetAdapterDisplayMode(desktop)) &&
        desktop.format != d3d8::Format::Unknown)
        return true;
    core::Log::Get().Write("Can't determine desktop video mode");
    return false;
}

d3d8::PresentParameters WindowedParameters(int width, int height, d3d8::Format format,
                                           SDL_Window* window)
{
    // This is the default set. ChooseDepthFormat may replace the D24S8 depth format or turn depth
    // off.
    d3d8::PresentParameters parameters;
    parameters.backBufferWidth = static_cast<uint32_t>(width);
    parameters.backBufferHeight = static_cast<uint32_t>(height);
    parameters.backBufferFormat = format;
    parameters.backBufferCount = 1;
    parameters.multiSampleType = 0;
    parameters.swapEffect = d3d8::SwapEffect::Copy;
    parameters.deviceWindow = window;
    parameters.windowed = true;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = d3d8::Format::D24S8;
    parameters.flags = 0;
    parameters.fullScreenRefreshRate = 0;
    parameters.presentationInterval = d3d8::PresentInterval::Default;
    return parameters;
}

d3d8::PresentParameters FullscreenParameters(const d3d8::PresentParameters& windowed,
                                             d3d8::Format format)
{
    // The copy carries over the size, window and depth settings. Only the format, swap effect,
    // windowed flag and present interval differ.
    d3d8::PresentParameters parameters = windowed;
    parameters.backBufferFormat = format;
    parameters.swapEffect = d3d8::SwapEffect::Flip;
    parameters.windowed = false;
    parameters.presentationInterval = d3d8::PresentInterval::Immediate;
    return parameters;
}

// The best-ranked format among the modes of the requested size; 16 bits asks for no more.
d3d8::Format BestFullscreenFormat(d3d8::IAdapter& adapter, int width, int height, int bpp)
{
    // Unknown ranks 0, so any ranked mode replaces it. Formats FormatRank does not list also rank
    // 0 and never win. With bpp 16 and modes at ranks 1, 3 and 4, the mode at rank 3 (A1R5G5B5) is
    // chosen.
    d3d8::Format best = d3d8::Format::Unknown;
    const uint32_t modeCount = adapter.GetAdapterModeCount();
    for (uint32_t i = 0; i < modeCount; ++i)
    {
        d3d8::DisplayMode mode;
        if (!d3d8::Succeeded(adapter.EnumAdapterModes(i, mode)))
            continue;
        if (mode.width != static_cast<uint32_t>(width) ||
            mode.height != static_cast<uint32_t>(height))
            continue;
        if (bpp == 16 && RenderD3D8::FormatRank(mode.format) > 3)
            continue;
        if (RenderD3D8::FormatRank(mode.format) > RenderD3D8::FormatRank(best))
            best = mode.format;
    }
    return best;
}
} // namespace

// An empty std::function falls back to the OpenGL adapter or the platform window.
RenderD3D8::RenderD3D8(AdapterFactory adapterFactory, WindowSource windowSource)
    : m_adapterFactory(adapterFactory ? std::move(adapterFactory) : CreateGLAdapter),
      m_windowSource(windowSource ? std::move(windowSource) : PlatformWindow)
{
}

RenderD3D8::~RenderD3D8()
{
    Shutdown();
}

void RenderD3D8::Shutdown()
{
    // Teardown runs in reverse order of creation. The rectangle buffer came from the device and
    // the device came from the adapter.
    m_inFrame = false;
    m_rectBuffer.reset();
    m_device.reset();
    m_adapter.reset();
}

int RenderD3D8::FormatRank(d3d8::Format format)
{
    switch (format)
    {
    case d3d8::Format::R5G6B5:
        return 1;
    case d3d8::Format::X1R5G5B5:
        return 2;
    case d3d8::Format::A1R5G5B5:
        return 3;
    case d3d8::Format::X8R8G8B8:
        return 4;
    case d3d8::Format::A8R8G8B8:
        return 5;
    default:
        return 0;
    }
}

const char* RenderD3D8::FormatName(d3d8::Format format)
{
    // The table is indexed by FormatRank, so its order must follow the ranks 0 to 5.
    static const char* const kNames[] = {"UNKNOWN",  "R5G6B5",   "X1R5G5B5",
                                         "A1R5G5B5", "X8R8G8B8", "A8R8G8B8"};
    return kNames[FormatRank(format)];
}

bool RenderD3D8::CheckDepthFormat(d3d8::Format adapterFormat, d3d8::Format depthFormat) const
{
    // Without an adapter the answer is false. The depth format must be usable as a depth-stencil
    // surface with the adapter format, and it must match a render target of that same format.
    return m_adapter &&
           d3d8::Succeeded(m_adapter->CheckDeviceFormat(adapterFormat, d3d8::Usage::DepthStencil,
                                                        d3d8::ResourceType::Surface,
                                                        depthFormat)) &&
           d3d8::Succeeded(
               m_adapter->CheckDepthStencilMatch(adapterFormat, adapterFormat, depthFormat));
}

const d3d8::PresentParameters& RenderD3D8::GetActiveParameters() const
{
    return m_fullscreenActive ? m_fullscreenParameters : m_windowedParameters;
}

bool RenderD3D8::Init(int width, int height, int bpp, bool fullscreen)
{
    // The size is stored before Shutdown; Shutdown does not touch it.
    m_width = width;
    m_height = height;
    // A second Init starts afresh rather than stacking devices.
    Shutdown();
    m_adapter = m_adapterFactory(width, height);
    if (!m_adapter)
    {
        core::Log::Get().Write("Can't create D3D interface");
        return false;
    }
    LogAdapter(*m_adapter);
    // A null window is passed on as it is.
    SDL_Window* window = m_windowSource();
    d3d8::DisplayMode desktop;
    // Full screen does without the desktop's mode; a window takes its format.
    if (!ReadDesktopMode(*m_adapter, desktop) && !fullscreen)
        return false;
    core::Log::Get().Printf("Desktop Mode: %d x %d x %s\n", static_cast<int>(desktop.width),
                            static_cast<int>(desktop.height), FormatName(desktop.format));
    // The windowed back buffer takes the desktop's format.
    m_windowedParameters = WindowedParameters(width, height, desktop.format, window);
    const d3d8::Format best = BestFullscreenFormat(*m_adapter, width, height, bpp);
    // With no fitting mode, a windowed start goes on. The full-screen set is then left with the
    // Unknown format.
    if (FormatRank(best) == 0)
    {
        core::Log::Get().Write("Can't find appropriate full screen video mode");
        if (fullscreen)
            return false;
    }
    m_fullscreenParameters = FullscreenParameters(m_windowedParameters, best);
    m_fullscreenActive = fullscreen;
    // A depth format is only chosen for back buffers of rank 3 or below. A full-screen X8R8G8B8
    // (rank 4) keeps the D24S8 default.
    if (FormatRank(GetActiveParameters().backBufferFormat) <= 3)
        ChooseDepthFormat();
    return CreateDevice(width, height);
}

void RenderD3D8::ChooseDepthFormat()
{
    struct DepthChoice
    {
        d3d8::Format format;
        const char* line;
    };
    static const DepthChoice kChoices[] = {
        {d3d8::Format::D24S8, "Info: Set ZB format to D3DFMT_D24S8"},
        {d3d8::Format::D15S1, "Info: Set ZB format to D3DFMT_D15S1"},
        {d3d8::Format::D24X4S4, "Info: Set ZB format to D3DFMT_D24X4S4"},
    };
    const DepthChoice* chosen = nullptr;
    // The formats are tried in table order and the first one accepted wins. Each is checked
    // against the windowed back buffer's format.
    for (const DepthChoice& choice : kChoices)
        if (CheckDepthFormat(m_windowedParameters.backBufferFormat, choice.format))
        {
            chosen = &choice;
            break;
        }
    for (d3d8::PresentParameters* parameters : {&m_windowedParameters, &m_fullscreenParameters})
    {
        // The one choice goes into both parameter sets. With none, depth is off in both.
        parameters->enableAutoDepthStencil = chosen != nullptr;
        if (chosen)
            parameters->autoDepthStencilFormat = chosen->format;
    }
    core::Log::Get().Write(chosen ? chosen->line : "Info: Disable ZB");
}

bool RenderD3D8::CreateDevice(int width, int height)
{
    core::Log& log = core::Log::Get();
    m_device = m_adapter->CreateDevice(GetActiveParameters());
    if (!m_device)
    {
        log.Write("Can't create D3D device");
        return false;
    }
    d3d8::Caps caps;
    // A failure to read the caps is only logged; the device is still kept.
    if (!d3d8::Succeeded(m_device->GetDeviceCaps(caps)))
        log.Write("Error: Can't get device caps");
    log.Printf("Mode: %d x %d x %s\n", width, height,
               FormatName(GetActiveParameters().backBufferFormat));
    // A missing rectangle buffer is logged but does not make CreateDevice fail.
    CreateRectBuffer();
    return true;
}

void RenderD3D8::CreateRectBuffer()
{
    // The old buffer is dropped first, so a failed creation leaves no buffer rather than the old
    // one.
    m_rectBuffer.reset();
    if (m_device)
        m_rectBuffer = m_device->CreateVertexBuffer(kRectBufferSize, d3d8::Usage::None,
                                                    kEngineVertex, d3d8::Pool::Managed);
    if (!m_rectBuffer)
        core::Log::Get().Write("Error: failed to create rect vertex buffer");
}

bool RenderD3D8::SetMode(int /*width*/, int /*height*/, int /*bpp*/, bool /*fullscreen*/)
{
    return true;
}

bool RenderD3D8::Resize(int /*width*/, int /*height*/)
{
    return true;
}

bool RenderD3D8::SetFullscreen(bool fullscreen)
{
    m_fullscreenActive = fullscreen;
    // Without a device only the flag changes, and the call still reports success.
    if (!m_device)
        return true;
    // The reset uses the parameters just made active; the rectangle buffer is then made again.
    ResetDevice();
    CreateRectBuffer();
    return true;
}

void RenderD3D8::BeginFrame()
{
    // The flag is cleared first, so every early return leaves IsInFrame false and EndFrame doing
    // nothing.
    m_inFrame = false;
    if (!m_device)
        return;
    const d3d8::Result level = m_device->TestCooperativeLevel();
    // A lost device cannot be reset yet, so this frame is skipped and the test runs again next
    // frame.
    if (level == d3d8::Result::DeviceLost)
        return;
    if (level == d3d8::Result::DeviceNotReset)
    {
        // When the reset fails, the frame is skipped after a pause. On success the view is applied
        // again before drawing.
        if (!d3d8::Succeeded(m_device->Reset(GetActiveParameters())))
        {
            platform::Platform::Get().Sleep(100);
            return;
        }
        SetViewSize(m_viewWidth, m_viewHeight);
        core::Log::Get().Write("device->Reset done from within BeginScene");
    }
    m_device->BeginScene();
    m_inFrame = true;

    // Render state is set again every frame. Alpha reference 1 with GreaterEqual drops texels
    // whose alpha is 0. Blend mode and filter return to Alpha and Point, the same values
    // NullRender reports.
    m_device->SetRenderState(d3d8::RenderState::AlphaTestEnable, 1u);
    m_device->SetRenderState(d3d8::RenderState::AlphaRef, 1u);
    m_device->SetRenderState(d3d8::RenderState::AlphaFunc, d3d8::Cmp::GreaterEqual);
    m_device->SetTextureStageState(0, d3d8::TextureStageState::AddressU,
                                   d3d8::TextureAddress::Clamp);
    m_device->SetTextureStageState(0, d3d8::TextureStageState::AddressV,
                                   d3d8::TextureAddress::Clamp);
    SetBlendMode(BlendMode::Alpha);
    SetTextureFilter(TextureFilter::Point);
}

void RenderD3D8::EndFrame()
{
    // Only a scene that BeginFrame opened is ended and presented.
    if (!m_device || !m_inFrame)
        return;
    m_device->EndScene();
    m_device->Present();
    m_inFrame = false;
}

void RenderD3D8::Clear()
{
    // Clears only the colour target; depth and stencil are left as they were.
    if (m_device)
        m_device->Clear(d3d8::ClearFlags::Target, 0xFF000000u, 1.0f, 0u);
}

void RenderD3D8::ResetDevice()
{
    if (!m_adapter || !m_device)
        return;
    core::Log& log = core::Log::Get();
    // A lost device is only logged, and the reset is still tried.
    if (m_device->TestCooperativeLevel() == d3d8::Result::DeviceLost)
        log.Write("D3D device lost");
    log.Write("Resetting D3D device");
    // The view is applied again even when the reset fails.
    if (!d3d8::Succeeded(m_device->Reset(GetActiveParameters())))
        log.Write("Can't reset D3D device");
    SetViewSize(m_viewWidth, m_viewHeight);
}

void RenderD3D8::ForceReset()
{
    // Unlike ResetDevice, this does not check the adapter or the cooperative level, and it ignores
    // the reset's result.
    if (!m_device)
        return;
    core::Log::Get().Write("Restting D3D device");
    m_device->Reset(GetActiveParameters());
    SetViewSize(m_viewWidth, m_viewHeight);
}

void RenderD3D8::SetTextureMode(int bytesPerPixel)
{
    // Only 16-bit and 32-bit textures exist; any other mode means 32-bit.
    m_textureMode = bytesPerPixel == 2 ? 2 : 4;
}

} // namespace render
