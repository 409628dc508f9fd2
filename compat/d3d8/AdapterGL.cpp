/*
 * Builds the adapter over SDL's video subsystem and answers the engine's capability queries from
 * what SDL reports for display 0. Create starts the subsystem and fills the mode list once, and
 * the destructor quits the subsystem again, so each adapter balances its own start. The mode list
 * stays fixed after Create, and the enumeration calls read only it. The format checks admit just
 * five display formats for the adapter and render target, and only D24S8 for depth and stencil.
 */
#include "compat/d3d8/AdapterGL.h"

#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/Formats.h"

#include <SDL.h>

namespace d3d8
{

namespace
{

// Adapter and render-target formats outside these five make the checks below return InvalidCall
// rather than NotAvailable.
bool IsDisplayFormat(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<AdapterGL> AdapterGL::Create(uint32_t requestedWidth, uint32_t requestedHeight)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    std::unique_ptr<AdapterGL> adapter(new AdapterGL());
    // Only display 0 is listed. A negative count from SDL runs no iterations, and a mode SDL fails
    // to return is skipped instead of failing Create.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode sdl;
        if (SDL_GetDisplayMode(0, i, &sdl) == 0)
            adapter->m_modes.push_back({static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
                                        static_cast<uint32_t>(sdl.refresh_rate),
                                        FormatOf(sdl.format)});
    }
    // Skipped when either requested size is zero or the desktop mode is unavailable; otherwise it
    // may repeat a mode SDL listed already. Example: 640x480 requested on a 60 Hz desktop adds
    // {640, 480, 60, desktop format}.
    DisplayMode desktop;
    if (adapter->GetAdapterDisplayMode(desktop) == Result::Ok && requestedWidth && requestedHeight)
        adapter->m_modes.push_back(
            {requestedWidth, requestedHeight, desktop.refreshRate, desktop.format});
    return adapter;
}

AdapterGL::~AdapterGL()
{
    // Balances the SDL_InitSubSystem that succeeded in Create, the only way an adapter is made.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Format AdapterGL::FormatOf(uint32_t sdlPixelFormat)
{
    switch (sdlPixelFormat)
    {
    case SDL_PIXELFORMAT_ARGB8888:
        return Format::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB888:
        return Format::X8R8G8B8;
    case SDL_PIXELFORMAT_RGB565:
        return Format::R5G6B5;
    case SDL_PIXELFORMAT_RGB555:
        return Format::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555:
        return Format::A1R5G5B5;
    default:
        return Format::Unknown;
    }
}

Result AdapterGL::GetAdapterIdentifier(AdapterIdentifier& identifier) const
{
    SDL_version version;
    SDL_GetVersion(&version);
    const char* driver = SDL_GetCurrentVideoDriver();
    identifier.driver = driver ? driver : "";
    identifier.description = "OpenGL 3.3 core on SDL";
    // Major in the upper 16 bits and minor in the lower; the low word carries the patch in its
    // upper half and zero below.
    identifier.driverVersionHigh = uint32_t{version.major} << 16 | version.minor;
    identifier.driverVersionLow = uint32_t{version.patch} << 16;
    return Result::Ok;
}

Result AdapterGL::GetAdapterDisplayMode(DisplayMode& mode) const
{
    SDL_DisplayMode sdl;
    if (SDL_GetDesktopDisplayMode(0, &sdl) != 0)
        return Result::NotAvailable;
    mode = {static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
            static_cast<uint32_t>(sdl.refresh_rate), FormatOf(sdl.format)};
    return Result::Ok;
}

uint32_t AdapterGL::GetAdapterModeCount() const
{
    return static_cast<uint32_t>(m_modes.size());
}

Result AdapterGL::EnumAdapterModes(uint32_t index, DisplayMode& mode) const
{
    // Indices run from 0 to GetAdapterModeCount() - 1.
    if (index >= m_modes.size())
        return Result::InvalidCall;
    mode = m_modes[index];
    return Result::Ok;
}

Result AdapterGL::CheckDeviceFormat(Format adapterFormat, Usage usage, ResourceType type,
                                    Format checkFormat) const
{
    if (!IsDisplayFormat(adapterFormat))
        return Result::InvalidCall;
    // Every back buffer gets a 24-bit depth and 8-bit stencil buffer, nothing else.
    if (Has(usage, Usage::DepthStencil))
        return type == ResourceType::Surface && checkFormat == Format::D24S8 ? Result::Ok
                                                                             : Result::NotAvailable;
    // Outside depth-stencil use, the usage is not looked at: any texture format passes for
    // textures and surfaces alike, and every other resource type is refused.
    if (type == ResourceType::Texture || type == ResourceType::Surface)
        return IsTextureFormat(checkFormat) ? Result::Ok : Result::NotAvailable;
    return Result::NotAvailable;
}

Result AdapterGL::CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                         Format depthStencilFormat) const
{
    if (!IsDisplayFormat(adapterFormat) || !IsDisplayFormat(renderTargetFormat))
        return Result::InvalidCall;
    // The render target need not share the adapter's format; both only have to be display formats.
    return depthStencilFormat == Format::D24S8 ? Result::Ok : Result::NotAvailable;
}

std::unique_ptr<IDevice> AdapterGL::CreateDevice(const PresentParameters& params)
{
    // The adapter keeps no hold on the device it makes.
    return DeviceGL::Create(params);
}

} // namespace d3d8
