/*
 * An IAdapter whose answers all come from a FakeSystem: its identifier, desktop mode and mode list
 * are returned as stored, format checks consult its depth-format list or IsTextureFormat, and
 * CreateDevice hands the same system to each FakeDevice it makes. Calls guarded by ShouldFail
 * return their failure result when the system says so.
 */
#include "compat/d3d8/fake/FakeAdapter.h"

#include "compat/d3d8/Formats.h"
#include "compat/d3d8/fake/FakeDevice.h"

#include <algorithm>

namespace d3d8
{

FakeAdapter::FakeAdapter(FakeSystemPtr system) : m_system(std::move(system)) {}

Result FakeAdapter::GetAdapterIdentifier(AdapterIdentifier& identifier) const
{
    identifier = m_system->identifier;
    return Result::Ok;
}

Result FakeAdapter::GetAdapterDisplayMode(DisplayMode& mode) const
{
    if (m_system->ShouldFail(FakeFailure::GetDisplayMode))
        return Result::NotAvailable;
    mode = m_system->desktop;
    return Result::Ok;
}

uint32_t FakeAdapter::GetAdapterModeCount() const
{
    return static_cast<uint32_t>(m_system->modes.size());
}

Result FakeAdapter::EnumAdapterModes(uint32_t index, DisplayMode& mode) const
{
    // Valid indices run from 0 to GetAdapterModeCount() - 1; any other is InvalidCall and leaves
    // mode untouched.
    if (index >= m_system->modes.size())
        return Result::InvalidCall;
    mode = m_system->modes[index];
    return Result::Ok;
}

bool FakeAdapter::AcceptsDepth(Format format) const
{
    const auto& formats = m_system->depthFormats;
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

Result FakeAdapter::CheckDeviceFormat(Format adapterFormat, Usage usage, ResourceType /*type*/,
                                      Format checkFormat) const
{
    if (adapterFormat == Format::Unknown)
        return Result::InvalidCall;
    // Depth-stencil usage is judged only by the system's depth list, every other usage by
    // IsTextureFormat, whatever the resource type.
    if (Has(usage, Usage::DepthStencil))
        return AcceptsDepth(checkFormat) ? Result::Ok : Result::NotAvailable;
    return IsTextureFormat(checkFormat) ? Result::Ok : Result::NotAvailable;
}

Result FakeAdapter::CheckDepthStencilMatch(Format adapterFormat, Format /*renderTargetFormat*/,
                                           Format depthStencilFormat) const
{
    if (adapterFormat == Format::Unknown)
        return Result::InvalidCall;
    return AcceptsDepth(depthStencilFormat) ? Result::Ok : Result::NotAvailable;
}

std::unique_ptr<IDevice> FakeAdapter::CreateDevice(const PresentParameters& params)
{
    // Recorded before the failure check, so createdWith holds a failed attempt's parameters too.
    m_system->createdWith.push_back(params);
    if (m_system->ShouldFail(FakeFailure::CreateDevice))
        return nullptr;
    return std::make_unique<FakeDevice>(m_system, params);
}

} // namespace d3d8
