#include "tests/vesk/script/ruby/GameScriptTest.h"

#include "players/LevelSet.h"
#include "players/Users.h"

namespace test
{

GameScriptTest::GameScriptTest()
{
    m_platform->m_userDataRoot = UserData();
    m_platform->m_makesUserData = true;
    game::Users::Destroy();
    game::LevelSet::Destroy();
}

// The profile store synchronises as it goes, while the working folder is still the test's own.
GameScriptTest::~GameScriptTest()
{
    game::Users::Destroy();
    game::LevelSet::Destroy();
}

} // namespace test
