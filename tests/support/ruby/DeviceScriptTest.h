#pragma once

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/ruby/RubyTest.h"

#include <string>

namespace test
{

// The interpreter with the machine's services as the script functions of sound and display
// reach them: a fake audio device with a fresh sample cache, and a recording platform whose
// user-data folder is "userdata" in the temporary working folder (its sub-folders made when
// asked for).
class DeviceScriptTest : public RubyTest
{
protected:
    DeviceScriptTest();

    // The user-data folder.
    std::string UserData() const { return m_folder.File("userdata"); }

    ScopedFakePlatform m_platform;
    ScopedFakeAudioDevice m_audio;
};

} // namespace test
