/*
 * Swaps a fresh platform facade holding a new FakePlatform in for the object's lifetime, keeping a
 * plain pointer to the facade-owned fake.
 */
#include "tests/support/ScopedFakePlatform.h"

#include "vesk/platform/Platform.h"

#include <memory>

namespace test
{

ScopedFakePlatform::ScopedFakePlatform(FakeClock* clock)
{
    platform::Platform::Destroy();
    auto fake = std::make_unique<FakePlatform>(clock);
    m_fake = fake.get();
    platform::Platform::Get().SetImplementation(std::move(fake));
}

ScopedFakePlatform::~ScopedFakePlatform()
{
    platform::Platform::Destroy();
}

} // namespace test
