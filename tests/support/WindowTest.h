#pragma once

#include "tests/support/FakeRenderLink.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform
{
class PlatformSDL;
}

namespace test
{

// A fixture for tests that open a real window: a fresh SDL platform, taking its events from the
// X server, with a fake renderer that starts, installed in a fresh facade. Skips the test when no
// display is set (the test command runs the tests under Xvfb then).
class WindowTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScopedEnv m_env;
    std::shared_ptr<FakeRenderLink::Calls> m_renderCalls =
        std::make_shared<FakeRenderLink::Calls>();
    platform::PlatformSDL* m_platform = nullptr;
};

} // namespace test
