#pragma once

#include "compat/d3d8/Types.h"

#include <memory>

namespace d3d8
{

class IDevice;

// The display adapter: what it reports about the display, and the maker of devices.
class IAdapter
{
public:
    virtual ~IAdapter() = default;

    virtual Result GetAdapterIdentifier(AdapterIdentifier& identifier) const = 0;
    virtual Result GetAdapterDisplayMode(DisplayMode& mode) const = 0;
    virtual uint32_t GetAdapterModeCount() const = 0;
    virtual Result EnumAdapterModes(uint32_t index, DisplayMode& mode) const = 0;
    virtual Result CheckDeviceFormat(Format adapterFormat, Usage usage, ResourceType type,
                                     Format checkFormat) const = 0;
    virtual Result CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                          Format depthStencilFormat) const = 0;
    // Null on failure.
    virtual std::unique_ptr<IDevice> CreateDevice(const PresentParameters& params) = 0;
};

} // namespace d3d8
