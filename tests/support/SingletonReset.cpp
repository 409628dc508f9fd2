/*
 * Destroys every registered service when each test ends, after its fixture is gone.
 */
#include "tests/support/SingletonReset.h"

#include "vesk/core/SingletonRegistry.h"

namespace test
{

void SingletonReset::OnTestEnd(const ::testing::TestInfo& /*test*/)
{
    core::SingletonRegistry::DestroyAll();
}

} // namespace test
