/*
 * Points the fake platform's user-data root into the test's temporary directory. It also ends the
 * profile store on request and searches the captured log by line prefix.
 */
#include "tests/players/PlayersFixture.h"

#include "players/LevelSet.h"
#include "players/ScoreTables.h"
#include "players/Users.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"

namespace test
{
namespace
{
} // namespace

PlayersFixture::PlayersFixture()
{
    m_platform->m_userDataRoot = m_dir.Path() + "/userdata";
}

void PlayersFixture::RestartUsers()
{
    players::Users::Destroy();
}

bool PlayersFixture::Logged(const std::string& start) const
{
    for (const std::string& line : m_log.Lines())
        if (line.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

} // namespace test
