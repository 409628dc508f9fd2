#include "tests/players/script/GameScriptTest.h"

#include "players/LevelSet.h"
#include "players/Users.h"
#include "players/script/GameFunctions.h"

namespace test
{

GameScriptTest::GameScriptTest()
{
    script::AddGameFunctions();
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
