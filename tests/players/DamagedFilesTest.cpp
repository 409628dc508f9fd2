/*
 * Feeds damaged users.dat and score files to the player stores and checks how they recover. Whole
 * profiles or records before the damage are kept, the damaged bytes are copied aside under a free
 * name, a warning is logged or shown, and reads stay under a small allocation bound even when
 * counts and lengths are huge. The fixture's StartUsersOn and LoadScores each begin a new run by
 * destroying the Notices singleton and clearing the log before reading. Allocation is checked
 * through test::LargestAllocation, created before each loop, against kAllocationBound. Files are
 * built with test::Field, UsersFile and ScoreFile, so the offset where each entry ends is computed
 * from sizes rather than written in.
 */
#include "players/ScoreTable.h"
#include "players/Users.h"
#include "tests/players/Fields.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/LargestAllocation.h"
#include "vesk/core/Notices.h"
#include "vesk/io/PlayerFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using players::Users;
using test::Field;
using test::ProfileFields;
using test::ScoreFields;
using Names = std::vector<std::string>;

// No reader may allocate more than this for files of a few hundred bytes.
constexpr size_t kAllocationBound = 64 * 1024;

class DamagedFilesTest : public test::PlayersFixture
{
protected:
    // What one start made of a users file: the names loaded, the bytes of users.dat.damaged (empty
    // when none was written) and whether the damage warning was logged.
    struct Outcome
    {
        Names names;
        std::string damagedCopy;
        bool warned;
    };

    // Starts the store on the bytes and reports what it made of them.
    Outcome StartUsersOn(const std::string& bytes)
    {
        RestartUsers();
        core::Notices::Destroy(); // a new run
        // A copy left by the previous case would otherwise be read back as this case's copy, or
        // push this case's copy to another name.
        std::remove("users.dat.damaged");
        m_dir.Write(Users::FileName, bytes);
        // Clearing the log just before the read means the warning checked below can only come from
        // these bytes.
        m_log.Clear();
        Outcome outcome;
        outcome.names = Users::Get().GetNames();
        outcome.damagedCopy = m_dir.Read("users.dat.damaged");
        outcome.warned = Logged("Warning: users.dat is damaged");
        return outcome;
    }

    std::vector<std::string> LoadScores(const std::string& bytes)
    {
        const std::string path = m_dir.Write("set.sc", bytes);
        // Removes the previous case's copy so each load makes its copy afresh under the first
        // name.
        std::remove((path + ".damaged").c_str());
        core::Notices::Destroy(); // a new run
        m_log.Clear();
        players::ScoreTable table;
        table.Load(path);
        std::vector<std::string> names;
        // Collects entry names in table order; Count is unsigned, matching the uint32_t index.
        for (uint32_t i = 0; i < table.Count(); ++i)
            names.push_back(table.GetEntry(i)->name);
        return names;
    }
};

// Ann carries an option so a kept profile can be checked for its contents, not just its name.
const std::vector<ProfileFields> kProfiles = {{"Ann", {{"last_level", "3"}}}, {"Bob", {}}};
} // namespace

TEST_F(DamagedFilesTest, AProfileFileCutAnywhereKeepsItsWholeProfilesAndACopy)
{
    // The first argument is the file's revision, 5 here, and the last is the selected name.
    const std::string whole = test::UsersFile(5, kProfiles, "Bob");
    // The file with Ann alone and the file with both profiles but no selected name give the
    // offsets where each profile ends in the whole file, since the profiles come before the
    // selected name.
    const size_t annEnds = test::UsersFile(5, {kProfiles[0]}, std::nullopt).size();
    const size_t bobEnds = test::UsersFile(5, kProfiles, std::nullopt).size();
    test::LargestAllocation allocation;
    // Tries every prefix from 1 byte to one short of the whole file; an empty file counts as sound
    // (see the sound-files test).
    for (size_t cut = 1; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const std::string bytes = whole.substr(0, cut);
        const Outcome outcome = StartUsersOn(bytes);
        Names expected;
        // A profile survives exactly when the cut falls at or after its last byte, so a cut inside
        // the selected name still keeps both.
        if (cut >= annEnds)
            expected.push_back("Ann");
        if (cut >= bobEnds)
            expected.push_back("Bob");
        EXPECT_EQ(outcome.names, expected);
        EXPECT_EQ(outcome.damagedCopy, bytes);
        EXPECT_TRUE(outcome.warned);
        if (cut >= annEnds)
        {
            // Checks that the kept profile's option also survived.
            EXPECT_EQ(Users::Get().Find("Ann")->options.Get("last_level").AsUInt(), 3u);
        }
    }
    // One bound over all cuts: no prefix may make a reader reserve space for a count or length it
    // was given.
    EXPECT_LT(allocation.Bytes(), kAllocationBound);
}

TEST_F(DamagedFilesTest, ImpossibleCountsAndLengthsInAProfileFile)
{
    // One profile as a name field followed by an option count of zero.
    const std::string ann = Field("Ann") + Field(0u);
    struct Case
    {
        const char* what;
        std::string bytes;
        Names names;
    };
    // Each case starts with a revision field of 5, then a profile count, and expects the profiles
    // that are complete before the impossible value. A huge count followed by one whole Ann keeps
    // Ann, since the trailing name alone is not a whole profile. A negative name length spoils the
    // only profile, so none survive.
    const Case cases[] = {
        {"huge count", Field(5u) + Field(0x7FFFFFFFu) + ann + Field("Ann"), {"Ann"}},
        {"negative count", Field(5u) + Field(0xFFFFFFFFu) + ann, {"Ann"}},
        {"huge name length", Field(5u) + Field(2u) + ann + Field(0x7FFFFFFFu) + "Bob", {"Ann"}},
        {"negative name length", Field(5u) + Field(1u) + Field(0xFFFFFFFFu) + "Ann", {}},
        {"huge option count", Field(5u) + Field(1u) + Field("Ann") + Field(0x40000000u), {}},
        {"huge selected name length", Field(5u) + Field(1u) + ann + Field(0x7FFFFFFFu), {"Ann"}},
        {"bytes after the end", test::UsersFile(5, {{"Ann", {}}}, "Ann") + "x", {"Ann"}},
        {"a count of none with bytes after it", Field(5u) + Field(0u) + ann, {}},
        {"negative revision", test::UsersFile(0x80000000u, {{"Ann", {}}}, "Ann"), {"Ann"}},
    };
    test::LargestAllocation allocation;
    // Every case must also give an exact copy and the warning, even when all profiles survive, as
    // with bytes after the end or a revision with its top bit set.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Outcome outcome = StartUsersOn(c.bytes);
        EXPECT_EQ(outcome.names, c.names);
        EXPECT_EQ(outcome.damagedCopy, c.bytes);
        EXPECT_TRUE(outcome.warned);
    }
    EXPECT_LT(allocation.Bytes(), kAllocationBound);
}

TEST_F(DamagedFilesTest, TheDamagedProfileFileIsCopiedBeforeItIsRewritten)
{
    const size_t annEnds = test::UsersFile(5, {kProfiles[0]}, std::nullopt).size();
    // Five bytes past Ann's end fall partway into Bob's entry, so only Ann is whole.
    const std::string bytes = test::UsersFile(5, kProfiles, "Bob").substr(0, annEnds + 5);
    StartUsersOn(bytes);
    // The rewritten file has revision 6, one above the damaged 5, holds only Ann and selects Ann,
    // because the selected Bob was lost.
    EXPECT_EQ(m_dir.Read(Users::FileName), test::UsersFile(6, {kProfiles[0]}, "Ann"));
    EXPECT_EQ(m_dir.Read("users.dat.damaged"), bytes);
    EXPECT_TRUE(m_log.Contains("Warning: users.dat is damaged; it is kept as users.dat.damaged; "
                               "whole profiles kept: 1"));
}

// Every form of damage: the whole profiles are used once the file is kept aside, an earlier
// copy stays, and a file of which no copy can be kept is never saved over, however far memory's
// revision passes the file's.
TEST_F(DamagedFilesTest, EveryDamagedProfileFileIsKeptAsideBeforeItIsReplaced)
{
    const size_t annEnds = test::UsersFile(5, {kProfiles[0]}, std::nullopt).size();
    const std::string cut = test::UsersFile(5, kProfiles, "Bob").substr(0, annEnds + 5);
    // Builds a prepare step that puts the given bytes where the first copy would go, as a copy
    // left by an earlier run.
    const auto taken = [this](const std::string& bytes)
    { return [this, bytes] { m_dir.Write("users.dat.damaged", bytes); }; };
    const auto none = [] {};
    struct Case
    {
        const char* what;
        std::string bytes;
        std::function<void()> prepare; // what else the folder holds
        Names names;
        std::string copy;    // "" when none can be kept
        const char* earlier; // what the first copy's name holds when it is not the copy
    };
    // Revision 0 and a revision beyond int32 count as damage even with every profile whole. A
    // first copy name already holding the same bytes is reused, while a folder or a link to a pipe
    // there moves the copy to the name ending .1.
    const Case cases[] = {
        {"revision 0",
         test::UsersFile(0, kProfiles, "Bob"),
         none,
         {"Ann", "Bob"},
         "users.dat.damaged",
         nullptr},
        {"revision 0 and no profiles",
         test::UsersFile(0, {}, std::nullopt),
         none,
         {},
         "users.dat.damaged",
         nullptr},
        {"revision beyond the int32",
         test::UsersFile(0x80000000u, kProfiles, "Ann"),
         none,
         {"Ann", "Bob"},
         "users.dat.damaged",
         nullptr},
        {"revision cut short", std::string("\x05\x00", 2), none, {}, "users.dat.damaged", nullptr},
        {"a second damage",
         cut,
         taken("the first damage"),
         {"Ann"},
         "users.dat.damaged.1",
         "the first damage"},
        {"the same damage again", cut, taken(cut), {"Ann"}, "users.dat.damaged", nullptr},
        {"a folder in the copy's place",
         cut,
         [this] { m_dir.Write("users.dat.damaged/inside", ""); },
         {"Ann"},
         "users.dat.damaged.1",
         nullptr},
        {"a link to a pipe in the copy's place",
         cut,
         [this]
         {
             // A FIFO opened for reading blocks until a writer appears; the expected copy name
             // ending .1 shows the store passes over this link.
             ASSERT_EQ(mkfifo(m_dir.File("pipe").c_str(), 0666), 0);
             std::filesystem::create_symlink(m_dir.File("pipe"), "users.dat.damaged");
         },
         {"Ann"},
         "users.dat.damaged.1",
         nullptr},
        {"no copy possible",
         cut,
         [this]
         {
             // Fills every copy name the store may use, numbers 0 to kMaxDamagedCopies - 1, so no
             // copy can be kept and the file must stay as it is.
             for (int number = 0; number < io::PlayerFile::kMaxDamagedCopies; ++number)
                 m_dir.Write(io::PlayerFile::DamagedName("users.dat", number), "earlier");
         },
         {},
         "",
         "earlier"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RestartUsers();
        // Empties the folder so copies and prepared entries from the previous case do not count in
        // this one.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            std::filesystem::remove_all(entry.path());
        c.prepare();
        m_dir.Write(Users::FileName, c.bytes);
        // Notices are reset once the file is in place and before the first Get, and a fresh Show
        // handler records only what this case shows.
        core::Notices::Destroy(); // a new run
        std::vector<std::string> shown;
        core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });

        // This first Get is where the damaged file is read and, if possible, copied aside.
        EXPECT_EQ(Users::Get().GetNames(), c.names);
        // Far past the revision of 5 the damaged files hold.
        for (const char* name : {"P1", "P2", "P3", "P4"})
            Users::Get().Add(core::make_ptr<players::User>(name));
        RestartUsers();

        if (c.earlier)
        {
            EXPECT_EQ(m_dir.Read("users.dat.damaged"), c.earlier) << "the earlier copy stays";
        }
        // An empty copy name marks the case where every name is taken: the file's bytes must be
        // unchanged and the one notice must say so.
        if (c.copy.empty())
        {
            EXPECT_EQ(m_dir.Read(Users::FileName), c.bytes) << "never saved over";
            EXPECT_EQ(shown, std::vector<std::string>{
                                 "users.dat is damaged and cannot be kept aside (every name for "
                                 "a copy is taken); it is left untouched and nothing is saved "
                                 "over it"});
            // Skips the saved-file checks, which do not apply when nothing was written.
            continue;
        }
        EXPECT_EQ(m_dir.Read(c.copy), c.bytes);
        Names saved = c.names;
        saved.insert(saved.end(), {"P1", "P2", "P3", "P4"});
        // Parses the rewritten file afresh; whole confirms the save left an undamaged file.
        const Users::Contents file = Users::Parse(m_dir.Read(Users::FileName));
        EXPECT_TRUE(file.whole);
        EXPECT_EQ(Users::Get().GetNames(), saved);
        // Exactly one notice per run, naming the copy actually used and the number of profiles
        // kept from the damaged file, for example 1 for the cut file.
        EXPECT_EQ(shown, std::vector<std::string>{
                             "users.dat is damaged; it is kept as " + c.copy +
                             "; whole profiles kept: " + std::to_string(c.names.size())});
    }
}

TEST_F(DamagedFilesTest, AScoreFileCutAnywhereKeepsItsWholeRecordsAndACopy)
{
    // Each record is a name and two numbers; the offset where Ann's record ends is the size of a
    // table holding only her.
    const std::vector<ScoreFields> records = {{"Ann", 300, 1000}, {"Bob", 200, 2000}};
    const std::string whole = test::ScoreFile(records);
    const size_t annEnds = test::ScoreFile({records[0]}).size();
    test::LargestAllocation allocation;
    for (size_t cut = 1; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const std::string bytes = whole.substr(0, cut);
        // Bob is never kept, because any cut shorter than the whole file falls inside his record.
        EXPECT_EQ(LoadScores(bytes), cut >= annEnds ? Names{"Ann"} : Names{});
        EXPECT_EQ(m_dir.Read("set.sc.damaged"), bytes);
        // The score warning names the full path, while the users warning names the file alone.
        EXPECT_TRUE(Logged("Warning: " + m_dir.File("set.sc") + " is damaged"));
    }
    EXPECT_LT(allocation.Bytes(), kAllocationBound);
}

TEST_F(DamagedFilesTest, ImpossibleCountsAndLengthsInAScoreFile)
{
    const std::string ann = Field("Ann") + Field(300u) + Field(1000u);
    struct Case
    {
        const char* what;
        std::string bytes;
        Names names;
    };
    // The first field is the record count. A count with its top bit set still loads both whole
    // Anns that follow, while a name length with its top bit set loses the only record.
    const Case cases[] = {
        {"huge count", Field(0x7FFFFFFFu) + ann, {"Ann"}},
        {"negative count", Field(0xFFFFFFFFu) + ann + ann, {"Ann", "Ann"}},
        {"huge name length", Field(2u) + ann + Field(0x7FFFFFFFu) + "Bob", {"Ann"}},
        {"negative name length", Field(1u) + Field(0x80000000u) + "Ann", {}},
        {"bytes after the end", Field(1u) + ann + "\x01", {"Ann"}},
    };
    test::LargestAllocation allocation;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadScores(c.bytes), c.names);
        EXPECT_EQ(m_dir.Read("set.sc.damaged"), c.bytes);
        // Only the warning's opening is checked here; the form with the full path is checked in
        // the cut test.
        EXPECT_TRUE(Logged("Warning: "));
    }
    EXPECT_LT(allocation.Bytes(), kAllocationBound);
}

TEST_F(DamagedFilesTest, SoundFilesMakeNoCopyAndNoWarning)
{
    // A whole users file and an empty one are both sound: neither gives a copy nor a warning.
    for (const std::string& bytes : {test::UsersFile(5, kProfiles, "Bob"), std::string()})
    {
        const Outcome outcome = StartUsersOn(bytes);
        EXPECT_FALSE(outcome.warned) << "an empty file holds nothing to keep";
        EXPECT_EQ(outcome.damagedCopy, "");
    }
    EXPECT_EQ(LoadScores(test::ScoreFile({{"Ann", 300, 1000}})), Names{"Ann"});
    EXPECT_EQ(LoadScores(""), Names{}) << "an empty table";
    EXPECT_FALSE(Logged("Warning: "));
    // Neither score load made a copy.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("set.sc.damaged")));
}

// A damaged table is read at every visit of the scores: its copy is written once. Damaged
// otherwise later, it gets a copy of its own.
TEST_F(DamagedFilesTest, ADamagedScoreFileIsCopiedOnceAndEarlierCopiesStay)
{
    // A trailing byte after a whole record damages the table while keeping Ann readable.
    const std::string bytes = test::ScoreFile({{"Ann", 300, 1000}}) + "x";
    LoadScores(bytes);
    struct stat first;
    ASSERT_EQ(stat(m_dir.File("set.sc.damaged").c_str(), &first), 0);
    players::ScoreTable again;
    again.Load(m_dir.File("set.sc"));
    struct stat second;
    ASSERT_EQ(stat(m_dir.File("set.sc.damaged").c_str(), &second), 0);
    // An unchanged inode rules out the copy being replaced by a new file on the second load.
    EXPECT_EQ(second.st_ino, first.st_ino) << "not written again";
    EXPECT_EQ(m_dir.Read("set.sc.damaged"), bytes);

    // Different damaged bytes may not overwrite the first copy: they get the next free name,
    // ending .1, and Bob is still read from them.
    const std::string other = test::ScoreFile({{"Bob", 200, 1000}}) + "y";
    m_dir.Write("set.sc", other);
    players::ScoreTable third;
    third.Load(m_dir.File("set.sc"));
    EXPECT_EQ(third.GetEntry(0)->name, "Bob");
    EXPECT_EQ(m_dir.Read("set.sc.damaged"), bytes);
    EXPECT_EQ(m_dir.Read("set.sc.damaged.1"), other);
}

// A score file of 200 MB is no table: it is moved aside unread, once, and the table starts
// empty.
TEST_F(DamagedFilesTest, AHugeScoreFileIsMovedAsideUnread)
{
    const std::string path = m_dir.Write("set.sc", test::ScoreFile({{"Ann", 300, 1000}}));
    // truncate extends the file with zero bytes to 200 MiB, with a whole record still at its
    // start, so only the size tells this table apart.
    ASSERT_EQ(truncate(path.c_str(), 200 * 1024 * 1024), 0);
    test::LargestAllocation allocation;
    // Two loads: the first moves the file aside, and the second finds no file and starts empty
    // without another warning, as the single logged line shows.
    for (int visit = 0; visit < 2; ++visit)
    {
        players::ScoreTable table;
        table.Load(path);
        EXPECT_EQ(table.Count(), 0u);
    }
    EXPECT_LT(allocation.Bytes(), kAllocationBound);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The set-aside file keeps its full size, so the bytes are kept whole, not cut to what was
    // read.
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), 200u * 1024 * 1024);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Warning: " + path +
                                                      " is too large to be a score table; it "
                                                      "is kept as " +
                                                      path + ".damaged; the table starts empty"});
}
