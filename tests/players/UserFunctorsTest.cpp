/*
 * Tests the add_user, del_user and sel_user commands that Users::RegisterFunctors adds to
 * core::FunctorRegistry. Once built, each command takes the value stored under "$" in
 * core::Context and passes its text to the Users store. The store is only started on first use.
 * The tests check that registration is needed, that building a command does not start the store,
 * that an absent or empty value does nothing, and how each call changes names, selection and
 * revision.
 */
#include "players/AddUserFunctor.h"
#include "players/DeleteUserFunctor.h"
#include "players/SelectUserFunctor.h"
#include "players/Users.h"
#include "tests/players/Fields.h"
#include "tests/players/PlayersFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"

#include <gtest/gtest.h>

namespace
{
using players::User;
using players::Users;
using Names = std::vector<std::string>;

class UserFunctorsTest : public test::PlayersFixture
{
protected:
    // Runs the command built from the command text with the value in "$".
    static void Run(const std::string& commandText, const core::Value& value)
    {
        // "$" must be set before Call, because the command reads it only when it runs. Text inside
        // parentheses in the command text is not used as the value. ASSERT_TRUE inside this helper
        // returns only from the helper, so a failed Create does not stop the calling test.
        core::Context::Get().Set("$", value);
        const core::ptr<core::Functor> command = core::FunctorRegistry::Get().Create(commandText);
        ASSERT_TRUE(command) << commandText;
        command->Call();
    }
};

template <class Command> bool IsA(const core::ptr<core::Functor>& command)
{
    // DynamicCast gives a null pointer when the command is of another class, so this is true only
    // for the exact command type.
    return command.DynamicCast<Command>().Get() != nullptr;
}

// Counts change notifications, so a test can prove that a call notified nobody.
class Counter final : public core::Observer
{
public:
    void OnChanged() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST_F(UserFunctorsTest, WithoutRegistrationTheNamesBuildNothing)
{
    // Before registration, even a name with an argument builds nothing, and asking does not start
    // the store.
    for (const char* name : {"add_user", "del_user", "sel_user", "add_user(Ann)"})
        EXPECT_FALSE(core::FunctorRegistry::Get().Create(name)) << name;
    EXPECT_FALSE(Users::Exists()) << "nothing starts the store on its own";
}

TEST_F(UserFunctorsTest, RegistrationBuildsEachCommandWithOrWithoutAnArgument)
{
    Users::RegisterFunctors();
    core::FunctorRegistry& registry = core::FunctorRegistry::Get();
    EXPECT_TRUE(IsA<players::AddUserFunctor>(registry.Create("add_user")));
    EXPECT_TRUE(IsA<players::DeleteUserFunctor>(registry.Create("del_user")));
    EXPECT_TRUE(IsA<players::SelectUserFunctor>(registry.Create("sel_user")));
    EXPECT_TRUE(IsA<players::AddUserFunctor>(registry.Create("add_user(x)")));
    // Two Creates of the same name give two different objects.
    EXPECT_NE(registry.Create("sel_user"), registry.Create("sel_user")) << "a new one each time";
    EXPECT_FALSE(Users::Exists()) << "building a command does not start the store";
}

TEST_F(UserFunctorsTest, AnAbsentOrEmptyValueDoesNothingAtAll)
{
    Users::RegisterFunctors();
    for (const char* commandText : {"add_user", "del_user", "sel_user"})
    {
        SCOPED_TRACE(commandText);
        // Destroying the context removes "$", so the command runs with no value at all.
        core::Context::Destroy();
        core::FunctorRegistry::Get().Create(commandText)->Call();
        EXPECT_FALSE(Users::Exists()) << "absent: the store is not even started";
        Run(commandText, core::Value(""));
        EXPECT_FALSE(Users::Exists()) << "empty";
    }

    // The store is started with Ann (file revision 2). The test then writes a newer file, revision
    // 50 holding Eve, behind the store's back.
    Users::Get().Add(core::make_ptr<User>("Ann"));
    m_dir.Write(Users::FileName, test::UsersFile(50, {{"Eve", {}}}, "Eve"));
    Counter counter;
    Users::Get().observers.Add(&counter);
    for (const char* commandText : {"add_user", "del_user", "sel_user"})
        Run(commandText, core::Value(""));
    Users::Get().observers.Remove(&counter);
    EXPECT_EQ(counter.calls, 0);
    // Ann alone proves that an empty value never led the store to reread the newer file.
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"}) << "the newer file was not even looked at";
}

TEST_F(UserFunctorsTest, CommandsForwardTheTextOfTheValueToTheStore)
{
    Users::RegisterFunctors();
    // "$" holds Ann, and the (Bob) in the command text is ignored. The first profile in an empty
    // folder raises the revision by 2.
    Run("add_user(Bob)", core::Value("Ann"));
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"})
        << "the argument in the command text is ignored";
    EXPECT_EQ(Users::Get().GetRevision(), 2u);

    // A number value is added under its text "42". Adding selects the new profile and raises the
    // revision by 2 more, to 4.
    Run("add_user", core::Value(42));
    EXPECT_EQ(Users::Get().GetNames(), (Names{"Ann", "42"})) << "a number by its text";
    EXPECT_EQ(Users::Get().GetSelected()->name, "42");
    EXPECT_EQ(Users::Get().GetRevision(), 4u);

    Run("add_user", core::Value("Ann"));
    EXPECT_EQ(Users::Get().GetRevision(), 4u) << "an existing name changes nothing";

    // Selecting Ann raises the revision to 5. The unknown Zed then raises it for the select (6)
    // and for the delete (7), even though neither changes the profile list.
    Run("sel_user", core::Value("Ann"));
    EXPECT_EQ(Users::Get().GetSelected()->name, "Ann");
    Run("sel_user", core::Value("Zed"));
    Run("del_user", core::Value("Zed"));
    EXPECT_EQ(Users::Get().GetRevision(), 7u) << "unknown names still count as changes";
    EXPECT_EQ(Users::Get().ReadFileRevision(), 7u);

    Run("del_user", core::Value(42));
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"});
}
