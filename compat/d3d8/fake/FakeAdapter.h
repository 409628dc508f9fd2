/*
 * Declares an adapter that answers from a FakeSystem rather than hardware, so tests choose the
 * modes, formats and failures a caller sees.
 */
#pragma once

#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/fake/FakeSystem.h"

namespace d3d8
{

// An adapter that reports what its FakeSystem says and makes FakeDevices.
class FakeAdapter final : public IAdapter
{
public:
    explicit FakeAdapter(FakeSystemPtr system);

    Result GetAdapterIdentifier(AdapterIdentifier& identifier) const override;
    Result GetAdapterDisplayMode(DisplayMode& mode) const override;
    uint32_t GetAdapterModeCount() const override;
    Result EnumAdapterModes(uint32_t index, DisplayMode& mode) const override;
    Result CheckDeviceFormat(Format adapterFormat, Usage usage, ResourceType type,
                             Format checkFormat) const override;
    Result CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                  Format depthStencilFormat) const override;
    std::unique_ptr<IDevice> CreateDevice(const PresentParameters& params) override;

private:
    // True when format appears in the system's depthFormats list.
    bool AcceptsDepth(Format format) const;

    // Handed on to every device this adapter creates.
    FakeSystemPtr m_system;
};

} // namespace d3d8
