/*
 * Holds what the fake adapter reports and a failure table that tests set with Fail and clear with
 * Succeed; fake objects ask ShouldFail before each call they may refuse.
 */
#include "compat/d3d8/fake/FakeSystem.h"

#include "compat/d3d8/fake/FakeAdapter.h"

namespace d3d8
{

FakeSystem::FakeSystem()
    : desktop{1024, 768, 60, Format::X8R8G8B8}, modes{{640, 480, 60, Format::X8R8G8B8},
                                                      {800, 600, 60, Format::R5G6B5},
                                                      {800, 600, 60, Format::X8R8G8B8},
                                                      {1024, 768, 60, Format::X8R8G8B8}},
      depthFormats{Format::D24S8}
{
    identifier.driver = "fake";
    identifier.description = "Fake adapter";
    // Packs two 16-bit numbers per word: 1 << 16 | 2 is 0x00010002.
    identifier.driverVersionHigh = 1 << 16 | 2;
    identifier.driverVersionLow = 3 << 16 | 4;
}

std::unique_ptr<IAdapter> FakeSystem::CreateAdapter()
{
    if (ShouldFail(FakeFailure::CreateAdapter))
        return nullptr;
    // shared_from_this needs the system to be owned by a shared_ptr already.
    return std::make_unique<FakeAdapter>(shared_from_this());
}

void FakeSystem::Fail(FakeFailure what, int times)
{
    m_failures[what] = times;
}

void FakeSystem::Succeed(FakeFailure what)
{
    m_failures.erase(what);
}

bool FakeSystem::ShouldFail(FakeFailure what)
{
    auto it = m_failures.find(what);
    if (it == m_failures.end())
        return false;
    // Fail(x, 2) fails two checks and erases the entry on the second; a count of zero or below is
    // never decremented, so it fails until Succeed.
    if (it->second > 0 && --it->second == 0)
        m_failures.erase(it);
    return true;
}

} // namespace d3d8
