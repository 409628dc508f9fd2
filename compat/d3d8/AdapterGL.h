#pragma once

#include "compat/d3d8/IAdapter.h"

#include <vector>

namespace d3d8
{

// The adapter over SDL's video subsystem, making OpenGL devices.
class AdapterGL final : public IAdapter
{
public:
    // Null when SDL's video subsystem cannot start. The mode list gains a mode of the requested
    // size in the desktop format: full screen scales the back buffer into the desktop mode, so
    // any size can be shown on any display.
    static std::unique_ptr<AdapterGL> Create(uint32_t requestedWidth, uint32_t requestedHeight);
    ~AdapterGL() override;
    AdapterGL(const AdapterGL&) = delete;
    AdapterGL& operator=(const AdapterGL&) = delete;

    Result GetAdapterIdentifier(AdapterIdentifier& identifier) const override;
    Result GetAdapterDisplayMode(DisplayMode& mode) const override;
    uint32_t GetAdapterModeCount() const override;
    Result EnumAdapterModes(uint32_t index, DisplayMode& mode) const override;
    Result CheckDeviceFormat(Format adapterFormat, Usage usage, ResourceType type,
                             Format checkFormat) const override;
    Result CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                  Format depthStencilFormat) const override;
    std::unique_ptr<IDevice> CreateDevice(const PresentParameters& params) override;

    // The display format SDL reports, as one of ours (Unknown when it has no counterpart).
    static Format FormatOf(uint32_t sdlPixelFormat);

private:
    AdapterGL() = default;

    std::vector<DisplayMode> m_modes;
};

} // namespace d3d8
