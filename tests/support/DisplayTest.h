#pragma once

#include <gtest/gtest.h>

namespace test
{

// A fixture for tests of the program in a real window on the X display: skips the test when no
// display is set (the test command runs the tests under Xvfb then). For the suite, SDL's X11
// video starts with one hidden GL window that stays: SDL unloads the GL driver with the last GL
// window, and the driver's leaks would then come from a module no suppression can name.
class DisplayTest : public testing::Test
{
public:
    // Public for window fixtures of another base, which call it from their own.
    static void SetUpTestSuite();

protected:
    void SetUp() override;
};

} // namespace test
