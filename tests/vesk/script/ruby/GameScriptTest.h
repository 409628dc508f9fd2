#pragma once

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/vesk/script/ruby/RubyTest.h"

#include <string>

namespace test
{

// The interpreter with the game's services as the script functions of players, level sets,
// scores, sound and display reach them: a fake audio device with a fresh sample cache, a
// recording platform whose user-data folder is "userdata" in the temporary working folder (its
// sub-folders made when asked for), and a profile store and level set made anew for each test.
class GameScriptTest : public RubyTest
{
protected:
    GameScriptTest();
    ~GameScriptTest() override;

    // The user-data folder.
    std::string UserData() const { return m_folder.File("userdata"); }

    ScopedFakePlatform m_platform;
    ScopedFakeAudioDevice m_audio;
};

} // namespace test
