/*
 * Tests players::Users, the store that keeps player profiles and the selected name in memory with
 * a revision number and saves them to the file Users::FileName. Each change raises the revision,
 * notifies observers and then writes the file. A file with a higher revision replaces the profiles
 * in memory. A file that cannot be read or written is left untouched and reported once. The
 * Recorder observer captures the memory and file revisions at each notification, which is how the
 * tests prove the order of notification and write. RestartUsers comes from test::PlayersFixture
 * and is used to begin a new store.
 */
#include "players/Users.h"

#include "tests/players/Fields.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/Unprivileged.h"
#include "vesk/core/Notices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace
{
using players::User;
using players::Users;
using test::ProfileFields;
using test::UsersFile;
using Names = std::vector<std::string>;

// Remembers, at every notification, the revisions of memory and of the file: a file revision
// that moved between two notifications proves a write in between.
class Recorder final : public core::Observer
{
public:
    // Registers in the constructor and unregisters in the destructor. Copying is deleted because
    // the observer list holds this object's address.
    Recorder() { Users::Get().observers.Add(this); }
    ~Recorder() { Users::Get().observers.Remove(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void OnChanged() override
    {
        // The file revision is read at notification time. Each notification therefore shows the
        // file as it was before the write that follows it.
        memory.push_back(Users::Get().GetRevision());
        file.push_back(Users::Get().ReadFileRevision());
        names.push_back(Users::Get().GetNames());
    }

    std::vector<uint32_t> memory;
    std::vector<uint32_t> file;
    std::vector<Names> names;
};

// "(none)" stands for no selection, so empty selections compare as ordinary text.
std::string SelectedName()
{
    const core::ptr<User> selected = Users::Get().GetSelected();
    return selected ? selected->name : "(none)";
}

class UsersTest : public test::PlayersFixture
{
protected:
    std::string File() const { return m_dir.Read(Users::FileName); }
    void WriteFile(const std::string& bytes) const { m_dir.Write(Users::FileName, bytes); }
    bool Exists(const std::string& name) const
    {
        struct stat info;
        // This only checks that the path exists, so a link, pipe or folder counts too.
        return stat(m_dir.File(name).c_str(), &info) == 0;
    }
};
} // namespace

TEST_F(UsersTest, FirstProfileInAnEmptyFolderWritesTheFileTwice)
{
    EXPECT_TRUE(Users::Get().GetNames().empty());
    EXPECT_EQ(SelectedName(), "(none)");
    // Calling Get starts the store, but an empty folder gives no profiles and no file.
    EXPECT_FALSE(Exists(Users::FileName)) << "starting writes nothing";

    Recorder recorder;
    Users::Get().Add(core::make_ptr<User>("Ann"));

    // The file revision at the two notifications is 0 (no file yet) and then 1. So the first Add
    // writes revision 1, notifies again and writes revision 2, which is the revision the expected
    // bytes carry.
    EXPECT_EQ(recorder.file, (std::vector<uint32_t>{0, 1}));
    const std::string expected("\x02\x00\x00\x00" // revision
                               "\x01\x00\x00\x00" // one profile
                               "\x03\x00\x00\x00" // its name
                               "Ann"
                               "\x00\x00\x00\x00" // no options
                               "\x03\x00\x00\x00" // the selected name
                               "Ann",
                               26);
    EXPECT_EQ(File(), expected);
    EXPECT_EQ(SelectedName(), "Ann");
    // The store does not log on success; failures are logged in the tests further down.
    EXPECT_TRUE(m_log.Lines().empty()) << "the store writes nothing to the log";
}

TEST_F(UsersTest, EachOperationChangesRevisionObserversAndFileAsItShould)
{
    struct Case
    {
        const char* operation;
        std::function<void()> run;
        // The revision rises by this amount, and so do the count of notifications and the count of
        // writes. For example, 2 for adding a new name gives revision 13, with the file seen at 11
        // and then 12.
        uint32_t raise; // revision, notifications and writes alike
        Names names;
        const char* selected;
    };
    const Case cases[] = {
        {"add a new name",
         [] { Users::Get().Add(core::make_ptr<User>("Cid")); },
         2,
         {"Ann", "Bob", "Cid"},
         "Cid"},
        {"add an existing name",
         [] { Users::Get().Add(core::make_ptr<User>("Ann")); },
         0,
         {"Ann", "Bob"},
         "Bob"},
        {"add a name that differs in case",
         [] { Users::Get().Add(core::make_ptr<User>("ann")); },
         2,
         {"Ann", "Bob", "ann"},
         "ann"},
        {"select the selected name", [] { Users::Get().Select("Bob"); }, 0, {"Ann", "Bob"}, "Bob"},
        {"select another known name", [] { Users::Get().Select("Ann"); }, 1, {"Ann", "Bob"}, "Ann"},
        {"select an unknown name", [] { Users::Get().Select("Zed"); }, 1, {"Ann", "Bob"}, "Bob"},
        {"delete a known name", [] { Users::Get().Delete("Ann"); }, 1, {"Bob"}, "Bob"},
        {"delete an unknown name", [] { Users::Get().Delete("Zed"); }, 1, {"Ann", "Bob"}, "Bob"},
        {"commit", [] { Users::Get().Commit(); }, 1, {"Ann", "Bob"}, "Bob"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // Each case begins a new store. The test then writes a file at revision 10, which the next
        // Get reads and rewrites as revision 11.
        RestartUsers();
        WriteFile(UsersFile(10, {{"Ann", {}}, {"Bob", {}}}, "Bob"));
        ASSERT_EQ(Users::Get().GetRevision(), 11u) << "read, then rewritten one revision up";
        const std::string before = File();

        Recorder recorder;
        c.run();

        std::vector<uint32_t> writesSeen;
        for (uint32_t i = 0; i < c.raise; ++i)
            writesSeen.push_back(11 + i);
        EXPECT_EQ(recorder.file, writesSeen) << "one notification before each write";
        EXPECT_EQ(Users::Get().GetRevision(), 11 + c.raise);
        EXPECT_EQ(Users::Get().ReadFileRevision(), 11 + c.raise);
        // Only the cases with no change can promise identical bytes. A raise rewrites the file
        // even when names and selection are unchanged.
        if (c.raise == 0)
        {
            EXPECT_EQ(File(), before);
        }
        EXPECT_EQ(Users::Get().GetNames(), c.names);
        EXPECT_EQ(SelectedName(), c.selected);
    }
}

TEST_F(UsersTest, StartFromAFileReadsItAndRewritesItOneRevisionUp)
{
    const std::vector<ProfileFields> profiles = {{"Ann", {{"last_level", "3"}, {"max_level", "4"}}},
                                                 {"Bob", {}}};
    WriteFile(UsersFile(7, profiles, "Bob"));

    EXPECT_EQ(Users::Get().GetNames(), (Names{"Ann", "Bob"}));
    EXPECT_EQ(SelectedName(), "Bob");
    // Options are read from the file with their values, so last_level reads back as 3.
    EXPECT_EQ(Users::Get().Find("Ann")->options.Get("last_level").AsUInt(), 3u);
    EXPECT_EQ(Users::Get().GetRevision(), 8u);
    EXPECT_EQ(File(), UsersFile(8, profiles, "Bob"));

    RestartUsers();
    // Shutting down rewrites nothing when memory is no newer than the file, so the file stays at
    // revision 8.
    EXPECT_EQ(File(), UsersFile(8, profiles, "Bob")) << "nothing newer to write at the end";
}

TEST_F(UsersTest, AStoredSelectedNameThatNoProfileHasSelectsNothingUntilTheNextStart)
{
    WriteFile(UsersFile(3, {{"Ann", {}}, {"Bob", {}}}, "Zed"));

    // An unknown stored name selects nothing in memory. The rewritten file, however, stores the
    // first profile (Ann) as selected, so the next start selects Ann.
    EXPECT_EQ(SelectedName(), "(none)");
    EXPECT_EQ(File(), UsersFile(4, {{"Ann", {}}, {"Bob", {}}}, "Ann"));

    RestartUsers();
    EXPECT_EQ(SelectedName(), "Ann");
}

TEST_F(UsersTest, DeletingTheSelectedAndThenTheOnlyProfile)
{
    Users::Get().Add(core::make_ptr<User>("Ann"));
    Users::Get().Add(core::make_ptr<User>("Bob"));
    Users::Get().Add(core::make_ptr<User>("Cid"));
    Users::Get().Select("Bob");

    Users::Get().Delete("Bob");
    // Deleting the selected profile selects the first one left. Deleting a profile that is not
    // selected keeps the selection.
    EXPECT_EQ(SelectedName(), "Ann") << "the first profile left";
    Users::Get().Delete("Cid");
    EXPECT_EQ(SelectedName(), "Ann");
    Users::Get().Delete("Ann");
    EXPECT_EQ(SelectedName(), "(none)");
    const uint32_t revision = Users::Get().GetRevision();
    // With no profiles left, the file holds a count of 0 and omits the selected name entirely.
    EXPECT_EQ(File(), UsersFile(revision, {}, std::nullopt)) << "count 0 and no selected name";

    RestartUsers();
    EXPECT_TRUE(Users::Get().GetNames().empty());
    EXPECT_EQ(SelectedName(), "(none)");
    // Starting again rewrites the file one revision up, even though it is empty.
    EXPECT_EQ(Users::Get().GetRevision(), revision + 1);
}

TEST_F(UsersTest, ANewerFileFromAnotherCopyOfTheGameReplacesTheProfilesInMemory)
{
    Users::Get().Add(core::make_ptr<User>("Ann"));
    Users::Get().Add(core::make_ptr<User>("Bob"));
    // Two new profiles raise the revision by 2 each, to 4. Bob, the last one added, is selected.
    ASSERT_EQ(Users::Get().GetRevision(), 4u);
    const core::ptr<User> oldBob = Users::Get().GetSelected();

    const std::vector<ProfileFields> written = {
        {"Bob", {{"last_level", "9"}}}, {"Eve", {}}, {"Bob", {{"last_level", "1"}}}};
    WriteFile(UsersFile(20, written, "Bob"));
    Recorder recorder;
    Users::Get().Sync();

    EXPECT_EQ(Users::Get().GetNames(), (Names{"Bob", "Eve"})) << "a repeated name is dropped";
    // After the sync the selection is a new object taken from the loaded list, not the old Bob
    // that was in memory.
    EXPECT_NE(Users::Get().GetSelected(), oldBob);
    EXPECT_EQ(Users::Get().GetSelected(), Users::Get().Find("Bob")) << "a profile of the list";
    EXPECT_EQ(Users::Get().GetSelected()->options.Get("last_level").AsUInt(), 9u);
    ASSERT_EQ(recorder.names.size(), 2u);
    EXPECT_EQ(recorder.names[0], (Names{"Ann", "Bob"})) << "told before the load";
    EXPECT_EQ(recorder.names[1], (Names{"Bob", "Eve"})) << "and again when it is written back";
    EXPECT_EQ(File(), UsersFile(21, {written[0], written[1]}, "Bob"));
    // Before writing back without the duplicate, the store copies the original file to
    // users.dat.damaged.
    EXPECT_EQ(m_dir.Read("users.dat.damaged"), UsersFile(20, written, "Bob"))
        << "the dropped profile is not lost";
}

TEST_F(UsersTest, AnUnwritableFileOrFolderKeepsMemoryAheadUntilTheNextChange)
{
    struct Case
    {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    };
    const Case cases[] = {{"read-only file", 0777, 0444}, {"read-only folder", 0555, 0644}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RestartUsers();
        // Destroying core::Notices makes each case a new run, so warnings given once per run
        // appear again.
        core::Notices::Destroy(); // a new run
        std::remove(Users::FileName);
        Users::Get().Add(core::make_ptr<User>("Ann"));
        Users::Get().Add(core::make_ptr<User>("Bob"));
        const std::string before = File();
        m_log.Clear();
        chmod(m_dir.Path().c_str(), c.folderMode);
        // Either the file or its folder is made unwritable. The edits below are made inside
        // test::Unprivileged so the permissions take effect.
        chmod(m_dir.File(Users::FileName).c_str(), c.fileMode);
        {
            test::Unprivileged player;
            Users::Get().Find("Ann")->options.Set("last_level", core::Value(5u));
            // Changing an option does not by itself raise the revision. Commit does (5), and the
            // select raises it again (6). Both saves fail.
            Users::Get().Commit();
            Users::Get().Select("Ann");
        }
        EXPECT_EQ(File(), before) << "byte for byte";
        EXPECT_EQ(Users::Get().GetRevision(), 6u);
        EXPECT_EQ(SelectedName(), "Ann");
        EXPECT_EQ(Users::Get().Find("Ann")->options.Get("last_level").AsUInt(), 5u);
        // The first failed save logs the short warning and, once per run, the detailed one. The
        // second save adds only the short warning again.
        EXPECT_EQ(m_log.Lines(), std::vector<std::string>(
                                     {"Warning: users.dat could not be saved; the old file is kept",
                                      "Warning: users.dat cannot be saved (Permission denied); it "
                                      "keeps what it held before, and changes not saved are lost "
                                      "when the game ends",
                                      "Warning: users.dat could not be saved; the old file is "
                                      "kept"}))
            << "every failed save in the log, told once";

        chmod(m_dir.Path().c_str(), 0700);
        chmod(m_dir.File(Users::FileName).c_str(), 0644);
        // With permissions restored, the next Commit writes every change still held in memory as
        // revision 7. No damaged copy is made, because the file was never unreadable.
        Users::Get().Commit();
        EXPECT_EQ(File(), UsersFile(7, {{"Ann", {{"last_level", "5"}}}, {"Bob", {}}}, "Ann"));
        EXPECT_FALSE(Exists("users.dat.damaged"));
    }
}

// A file the player may not read, or a pipe in its place: the store neither waits on it nor
// saves over it; memory keeps the changes, and the player is told once.
TEST_F(UsersTest, AFileThatCannotBeReadIsNeverSavedOver)
{
    const std::string bytes = UsersFile(4, {{"Ann", {}}}, "Ann");
    for (const bool pipe : {false, true})
    {
        SCOPED_TRACE(pipe ? "pipe" : "file the player may not read");
        RestartUsers();
        // The old file is removed so that either a pipe or a write-only file (0222) takes its
        // place. The folder is opened to all users so the unprivileged player can reach it.
        std::remove(Users::FileName);
        chmod(m_dir.Path().c_str(), 0777);
        if (pipe)
            ASSERT_EQ(mkfifo(Users::FileName, 0666), 0);
        else
            chmod(m_dir.Write(Users::FileName, bytes).c_str(), 0222);
        m_log.Clear();
        {
            test::Unprivileged player;
            Users::Get().Add(core::make_ptr<User>("Bob"));
            Users::Get().Add(core::make_ptr<User>("Cid"));
            // The two Adds and the shutdown in RestartUsers each try to save. The expected log
            // below still holds only one warning.
            RestartUsers();
        }
        struct stat info;
        ASSERT_EQ(stat(Users::FileName, &info), 0);
        if (pipe)
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        else
            EXPECT_EQ(File(), bytes);
        EXPECT_EQ(m_log.Lines(),
                  std::vector<std::string>{
                      "Warning: users.dat cannot be read (" +
                      std::string(pipe ? "it is not a plain file" : "Permission denied") +
                      "); it is left untouched and nothing is saved over it"});
        // The next case must count as a new run, or its warning would be held back as already
        // given.
        core::Notices::Destroy(); // a new run
    }
    // The pipe is in the working directory, and removing it keeps it out of later tests.
    std::remove(Users::FileName);
}

// The revision is an int32 in the file: the count starts again rather than pass it, and the file
// stays readable.
TEST_F(UsersTest, TheLastRevisionTheFileCanHoldIsFollowedByTheFirst)
{
    // 0x7FFFFFFF is the largest int32 value. Reading the file raises the revision past it, and the
    // count goes back to 1.
    WriteFile(UsersFile(0x7FFFFFFF, {{"Ann", {}}}, "Ann"));
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"});
    EXPECT_EQ(File(), UsersFile(1, {{"Ann", {}}}, "Ann")) << "written back one revision on";

    RestartUsers();
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"});
    EXPECT_EQ(SelectedName(), "Ann");
    Users::Get().Add(core::make_ptr<User>("Bob"));
    RestartUsers();
    EXPECT_EQ(Users::Get().GetNames(), (Names{"Ann", "Bob"}));
    // The revision that went back to 1 is read without the file being treated as damaged.
    EXPECT_FALSE(Exists("users.dat.damaged"));
    EXPECT_FALSE(Logged("Warning: "));
}

// Profiles kept in a folder of dotfiles and linked from the game's folder: saved through the link,
// which stays.
TEST_F(UsersTest, AFileThatIsALinkIsSavedThroughIt)
{
    const std::string bytes = UsersFile(4, {{"Ann", {}}}, "Ann");
    m_dir.Write("dotfiles/profiles", bytes);
    // The link is relative and lies in the working directory.
    std::filesystem::create_symlink("dotfiles/profiles", Users::FileName);
    EXPECT_EQ(Users::Get().GetNames(), Names{"Ann"});
    Users::Get().Add(core::make_ptr<User>("Bob"));
    RestartUsers();

    EXPECT_TRUE(std::filesystem::is_symlink(Users::FileName));
    // Revision 4 is read and rewritten as 5, and adding Bob raises it by 2 more, to 7. Every write
    // goes through the link to the target file.
    EXPECT_EQ(m_dir.Read("dotfiles/profiles"), UsersFile(7, {{"Ann", {}}, {"Bob", {}}}, "Bob"));
    EXPECT_EQ(Users::Get().GetNames(), (Names{"Ann", "Bob"}));
}
