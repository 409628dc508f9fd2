#pragma once

#include "tests/support/ruby/DeviceScriptTest.h"

namespace test
{

// The interpreter with the game's functions bound and the services they reach: those of
// DeviceScriptTest, and a profile store and level set made anew for each test.
class GameScriptTest : public DeviceScriptTest
{
protected:
    GameScriptTest();
};

} // namespace test
