/*
 * Drives the profile store and the level set through script calls and checks the effects in three
 * places: what the interpreter reports back, the store's in-memory state and revision counter, and
 * the "users.dat" file the store writes into the working folder. Every test starts from the fresh
 * store and level set that the fixture makes. Comparing the revision before and after a call tells
 * whether the call counted as a change. Calls that must do nothing are run through Raised, which
 * must return an empty string.
 */
#include "players/LevelSet.h"
#include "players/Users.h"
#include "tests/players/script/GameScriptTest.h"
#include "vesk/core/Context.h"
#include "vesk/core/Value.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;

class PlayerFunctions : public test::GameScriptTest
{
protected:
    // The store's revision counter, read before and after a call; an unchanged value means the
    // call changed nothing.
    static uint32_t Revision() { return players::Users::Get().GetRevision(); }

    // The store as "users.dat" holds it.
    players::Users::Contents Written() const
    {
        // Parses the file back from the working folder, so a test sees what reached disk and not
        // just memory.
        return players::Users::Parse(m_folder.Read(players::Users::FileName));
    }
};

TEST_F(PlayerFunctions, UserAddMakesTheListNonEmptyAndSelectsTheNewProfile)
{
    EXPECT_EQ(Inspect("userlist_empty"), "true");
    // The counter is attached only around the add, so it counts the notifications of that one
    // call.
    test::NotificationCounter refills;
    players::Users::Get().observers.Add(&refills);
    Eval("user_add('Ann')");
    players::Users::Get().observers.Remove(&refills);

    EXPECT_EQ(Inspect("userlist_empty"), "false");
    EXPECT_EQ(Inspect("userlist_selected"), "\"Ann\"");
    EXPECT_GT(refills.Count(), 0); // a bound player list refills itself at once
    // The add has already written the file; no later call is needed to save it.
    EXPECT_EQ(Written().selectedName, "Ann");
}

TEST_F(PlayerFunctions, UserAddOfAnExistingNameChangesNothing)
{
    Eval("user_add('Ann')\nuser_add('Bob')");
    const uint32_t revision = Revision();
    Eval("user_add('Ann')");
    // A second add of "Ann" neither duplicates the name nor moves it, and the selection stays on
    // "Bob", the last profile added.
    EXPECT_THAT(players::Users::Get().GetNames(), ElementsAre("Ann", "Bob"));
    EXPECT_EQ(Inspect("userlist_selected"), "\"Bob\"");
    EXPECT_EQ(Revision(), revision);
}

TEST_F(PlayerFunctions, UserDeleteAndUserSelectReachTheStore)
{
    Eval("user_add('Ann')\nuser_add('Bob')\nuser_add('Cy')\nuser_select('Bob')");
    EXPECT_EQ(Inspect("userlist_selected"), "\"Bob\"");
    Eval("user_delete('Bob')");
    EXPECT_THAT(players::Users::Get().GetNames(), ElementsAre("Ann", "Cy"));
    // Deleting the selected profile moves the selection to the first profile left, "Ann" of "Ann"
    // and "Cy".
    EXPECT_EQ(Inspect("userlist_selected"), "\"Ann\"");
    EXPECT_EQ(Written().profiles.size(), 2u);
}

TEST_F(PlayerFunctions, UserSelectOfWhatUserlistSelectedGivesWithNothingSelectedTouchesNothing)
{
    // With nothing selected, userlist_selected gives the class NilClass itself rather than nil.
    EXPECT_EQ(Inspect("userlist_selected.equal?(NilClass)"), "true");
    const uint32_t revision = Revision();
    EXPECT_EQ(Raised("user_select(userlist_selected)"), "");
    EXPECT_EQ(Revision(), revision);
    // Not even the file is made when the call is spared.
    EXPECT_FALSE(std::ifstream(players::Users::FileName));

    // A name no profile has is a change to the store, which the nil's class check spares.
    Eval("user_select('Nobody')");
    EXPECT_EQ(Revision(), revision + 1);

    // With the store gone, the call must not bring a new one into being.
    players::Users::Destroy();
    EXPECT_EQ(Raised("user_select(NilClass)"), "");
    EXPECT_FALSE(players::Users::Exists()); // not even made
}

TEST_F(PlayerFunctions, TheSelectedProfilesOptionIsStoredAsTextAndTheStoreWritten)
{
    Eval("user_add('Ann')");
    EXPECT_EQ(Inspect("seluser_get_option('k')"), "\"\"");
    const uint32_t revision = Revision();

    Eval("seluser_set_option('k', '2')");
    EXPECT_EQ(Inspect("seluser_get_option('k')"), "\"2\"");
    EXPECT_EQ(Revision(), revision + 1);
    // The value keeps its string type in the profile's options; "2" does not turn into a number.
    EXPECT_EQ(players::Users::Get().GetSelected()->options.Get("k").GetType(), core::Value::STRING);

    const players::Users::Contents written = Written();
    // The file carries the bumped revision, so it was written after the change.
    EXPECT_EQ(written.revision, revision + 1);
    ASSERT_EQ(written.profiles.size(), 1u);
    EXPECT_EQ(written.profiles[0]->options.Get("k").AsString(), "2");
}

TEST_F(PlayerFunctions, WithoutASelectedProfileOptionsTouchNothing)
{
    // Never a profile, then a store whose only profile was deleted.
    for (const char* setUp : {"", "user_add('Ann')\nuser_delete('Ann')"})
    {
        // Each pass drops the store and its file, so the second set-up does not start from the
        // first one's state.
        players::Users::Destroy();
        std::remove(players::Users::FileName);
        Eval(setUp);
        const uint32_t revision = Revision();
        // Taken before the calls and compared afterwards, to show the file is untouched.
        const std::string file = m_folder.Read(players::Users::FileName);

        EXPECT_EQ(Raised("seluser_set_option('k', '2')"), "") << setUp;
        EXPECT_EQ(Inspect("seluser_get_option('k')"), "\"\"") << setUp;
        EXPECT_EQ(Revision(), revision) << setUp;
        EXPECT_EQ(m_folder.Read(players::Users::FileName), file) << setUp;
        EXPECT_TRUE(players::Users::Get().GetNames().empty()) << setUp;
    }
}

TEST_F(PlayerFunctions, ChangeLevelsetLoadsTheSetLogsItAndShowsItsTitle)
{
    m_folder.Write("data/levels/main.xml", "<levelset name=\"M\xc3\xa4in\"><level name=\"one\"/>"
                                           "<level name=\"two\"/></levelset>");
    Eval("change_levelset('data/levels/main.xml')");
    EXPECT_EQ(players::LevelSet::Get().name, "M\xc3\xa4in");
    EXPECT_EQ(players::LevelSet::Get().LevelCount(), 2u);
    // Loading logs the path as it was given.
    EXPECT_THAT(m_log.Lines(), Contains("LevelSet::Load data/levels/main.xml"));
    // The context's title is a different byte string from the set's name: its two bytes after "M"
    // become one.
    EXPECT_EQ(core::Context::Get().Get("levelset_title").AsString(), "M\xe4in");

    // A file that does not load leaves the set.
    EXPECT_EQ(Raised("change_levelset('data/levels/missing.xml')"), "");
    EXPECT_EQ(players::LevelSet::Get().name, "M\xc3\xa4in");
    EXPECT_EQ(players::LevelSet::Get().LevelCount(), 2u);
    EXPECT_EQ(core::Context::Get().Get("levelset_title").AsString(), "M\xe4in");
}

} // namespace
