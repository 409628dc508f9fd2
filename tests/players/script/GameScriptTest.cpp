/*
 * Binds the game's script functions into the interpreter that each fixture of this kind builds.
 */
#include "tests/players/script/GameScriptTest.h"

#include "players/LevelSet.h"
#include "players/Users.h"
#include "players/script/GameFunctions.h"

namespace test
{

GameScriptTest::GameScriptTest()
{
    players::AddGameFunctions();
}

} // namespace test
