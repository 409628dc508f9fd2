#pragma once

#include <gtest/gtest.h>

namespace test
{

// Resets every live service (core::SingletonRegistry) once a test and its fixture are gone, so
// the next test starts from fresh services and no fixture keeps its own list of them. A fixture
// whose store writes on destruction into a folder the fixture owns destroys that store itself
// first: the fixture's members are gone by the time this runs.
class SingletonReset final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

} // namespace test
