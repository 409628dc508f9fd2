/*
 * Tests the best-ten score table and its registry: how inserts rank, refuse and mark entries; how
 * files load and save; how level set names become file paths; and how unreadable files are left
 * alone. The helpers build a table by inserting scores in order, read it back as "name:score"
 * rows, and find the marked row by parsing the table's own Dump output. The suite therefore checks
 * the insertion mark only through Dump. Each test runs in test::PlayersFixture, which supplies a
 * scratch folder (m_dir), a captured log (m_log) and a fixed clock value (kNow).
 */
#include "players/ScoreTable.h"

#include "players/ScoreTables.h"
#include "tests/players/Fields.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/Unprivileged.h"
#include "vesk/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace
{
using players::ScoreEntry;
using players::ScoreTable;
using test::ScoreFields;

// Time defaults to 1 so that tests not about dates still pass a nonzero time.
core::ptr<ScoreEntry> Entry(const std::string& name, uint32_t score, uint32_t time = 1)
{
    return core::make_ptr<ScoreEntry>(name, score, time);
}

// The table as "name:score" texts, best first.
std::vector<std::string> Rows(const ScoreTable& table)
{
    // GetEntry is called twice per row; both calls only read entries inside Count, so no empty
    // entry is ever created here.
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < table.Count(); ++i)
        rows.push_back(table.GetEntry(i)->name + ":" + std::to_string(table.GetEntry(i)->score));
    return rows;
}

// The row the table's dump marks as the last one inserted; -1 when it marks none.
int32_t MarkedRow(const ScoreTable& table)
{
    // Parses Dump output: the first line is the heading, and rows count from 0 after it. Only a
    // leading '*' marks a row, so a name that merely contains '*' does not count.
    std::ostringstream dump;
    table.Dump(dump);
    std::istringstream lines(dump.str());
    std::string line;
    std::getline(lines, line); // the heading
    for (int32_t row = 0; std::getline(lines, line); ++row)
        if (!line.empty() && line[0] == '*')
            return row;
    return -1;
}

// Names are p0, p1 and so on in input order. Insert places by rank, so for descending input each
// name also matches its rank. A 0 in the input would be refused and leave a gap in the names.
ScoreTable TableOf(const std::vector<uint32_t>& scores)
{
    ScoreTable table;
    for (size_t i = 0; i < scores.size(); ++i)
        table.Insert(Entry("p" + std::to_string(i), scores[i]));
    return table;
}

using ScoreTableTest = test::PlayersFixture;
} // namespace

// Index -1 means Dump marks no row: a refused insert also clears the mark left by TableOf's last
// insert. A full table refuses 10 because a tie goes after the equal scores, which would be rank
// 11.
TEST_F(ScoreTableTest, InsertionPlacesByRankAndRefusesWhatDoesNotEnter)
{
    const std::vector<uint32_t> full = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    struct Case
    {
        const char* what;
        std::vector<uint32_t> before;
        uint32_t score;
        bool placed;
        int32_t index;
        std::vector<std::string> after;
    };
    // Tie example: with {9, 5, 5, 3}, a new 5 goes after both existing 5s, at index 3. Example of
    // a drop: 55 goes in at index 5 between 60 and 50, and p9:10 falls off the end.
    const Case cases[] = {
        {"0 is refused", {}, 0, false, -1, {}},
        {"any other score enters an empty table", {}, 1, true, 0, {"new:1"}},
        {"a tie goes after the equal scores",
         {9, 5, 5, 3},
         5,
         true,
         3,
         {"p0:9", "p1:5", "p2:5", "new:5", "p3:3"}},
        {"a lower score is appended", {9, 5}, 4, true, 2, {"p0:9", "p1:5", "new:4"}},
        {"a full table refuses its lowest score", full, 10, false, -1, Rows(TableOf(full))},
        {"a full table refuses less", full, 5, false, -1, Rows(TableOf(full))},
        {"a better score takes its rank and drops the tenth",
         full,
         55,
         true,
         5,
         {"p0:100", "p1:90", "p2:80", "p3:70", "p4:60", "new:55", "p5:50", "p6:40", "p7:30",
          "p8:20"}},
        {"the best score goes first",
         full,
         101,
         true,
         0,
         {"new:101", "p0:100", "p1:90", "p2:80", "p3:70", "p4:60", "p5:50", "p6:40", "p7:30",
          "p8:20"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case builds a new table, so no mark or entry carries over from one case to the
        // next.
        ScoreTable table = TableOf(c.before);
        EXPECT_EQ(table.Insert(Entry("new", c.score)), c.placed);
        EXPECT_EQ(MarkedRow(table), c.index);
        EXPECT_EQ(Rows(table), c.after);
    }
}

TEST_F(ScoreTableTest, LoadKeepsTheTenBestSortedAndDatesUndatedRecordsNow)
{
    // Twelve records: a 0 score, an undated 75 (time 0) and r1..r10 scoring 10..100. Only ten may
    // stay, so the zero and r1 at 10 are dropped, and the undated record ranks fourth.
    std::vector<ScoreFields> records = {{"zero", 0, 5}, {"undated", 75, 0}};
    for (uint32_t i = 1; i <= 10; ++i)
        records.push_back({"r" + std::to_string(i), i * 10, 1000 + i});
    const std::string path = m_dir.Write("set.sc", test::ScoreFile(records));

    ScoreTable table;
    // The "old" 999 entry does not survive the load, so Load replaces what the table held rather
    // than merging with it.
    table.Insert(Entry("old", 999));
    table.Load(path);

    EXPECT_EQ(Rows(table),
              (std::vector<std::string>{"r10:100", "r9:90", "r8:80", "undated:75", "r7:70", "r6:60",
                                        "r5:50", "r4:40", "r3:30", "r2:20"}));
    // The undated record is given the fixture's current time, while a dated one such as r10 keeps
    // its own time (1010).
    EXPECT_EQ(table.GetEntry(3)->time, kNow);
    EXPECT_EQ(table.GetEntry(0)->time, 1010u);
    // A loaded table has no marked row, and a well-formed file writes nothing to the log.
    EXPECT_EQ(MarkedRow(table), -1);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ScoreTableTest, AMissingFileLeavesTheTable)
{
    ScoreTable table = TableOf({30, 20});
    // The table keeps its rows when the file is missing. The test does not check the log.
    table.Load(m_dir.File("missing.sc"));
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"p0:30", "p1:20"}));
}

TEST_F(ScoreTableTest, SaveWritesTheFixedBytesAndLoadReadsThemBack)
{
    ScoreTable table;
    // Bob is inserted first but Ann outranks him, so the file holds Ann before Bob: rows are
    // written best first.
    table.Insert(Entry("Bob", 200, 2000));
    table.Insert(Entry("Ann", 300, 1000));
    const std::string path = m_dir.File("set.sc");
    table.Save(path);

    const std::string expected("\x02\x00\x00\x00"
                               "\x03\x00\x00\x00"
                               "Ann"
                               "\x2C\x01\x00\x00"
                               "\xE8\x03\x00\x00"
                               "\x03\x00\x00\x00"
                               "Bob"
                               "\xC8\x00\x00\x00"
                               "\xD0\x07\x00\x00",
                               34);
    // The expected 34 bytes are compared whole, so any change to field order, width or byte order
    // fails here.
    EXPECT_EQ(m_dir.Read("set.sc"), expected);

    ScoreTable loaded;
    loaded.Load(path);
    EXPECT_EQ(Rows(loaded), (std::vector<std::string>{"Ann:300", "Bob:200"}));
    EXPECT_EQ(loaded.GetEntry(0)->time, 1000u);
    EXPECT_EQ(loaded.GetEntry(1)->time, 2000u);
}

TEST_F(ScoreTableTest, EntriesOutsideTheTableAreNewEmptyOnesOfNow)
{
    ScoreTable full = TableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    ScoreTable empty;
    // Index 10 is one past a full table and index 0 is one past an empty table. In both cases
    // GetEntry returns a blank entry rather than null, and the table does not grow.
    for (auto [table, index] : {std::pair{&full, 10u}, std::pair{&empty, 0u}})
    {
        const size_t count = table->Count();
        const core::ptr<ScoreEntry> entry = table->GetEntry(index);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, "");
        EXPECT_EQ(entry->score, 0u);
        EXPECT_EQ(entry->time, kNow);
        EXPECT_EQ(table->Count(), count);
    }
}

TEST_F(ScoreTableTest, DumpMarksTheLastPlacedEntry)
{
    ScoreTable table;
    table.Insert(Entry("Ann", 300));
    table.Insert(Entry("Bob", 200));
    table.Insert(Entry("Cid", 250));
    std::ostringstream out;
    table.Dump(out);
    // The heading and each row separate fields with a tab. Cid is placed between Ann and Bob, so
    // the mark appears on the middle row, not the last one.
    EXPECT_EQ(out.str(), "Player\tScore\nAnn\t300\n*Cid\t250\nBob\t200\n");

    // A 0 score is refused, and the refusal clears the previous mark.
    table.Insert(Entry("Dee", 0));
    std::ostringstream unmarked;
    table.Dump(unmarked);
    EXPECT_EQ(unmarked.str(), "Player\tScore\nAnn\t300\nCid\t250\nBob\t200\n");
}

TEST_F(ScoreTableTest, ScoreFilePathsStayInsideTheGamesFolder)
{
    // The expected folder is the scratch folder's "userdata" subfolder, named after the game's
    // folder name.
    const std::string folder = m_dir.Path() + "/userdata/Orlanda Vedor/";
    // A name that is exactly ".." becomes "__" and "." becomes "_". A ".." inside a longer name
    // stays once the separators around it become '_'. NUL, control bytes and 0x7F also become '_'.
    // Non-ASCII bytes pass through unchanged, and an empty name leaves just ".sc".
    const std::pair<std::string, std::string> cases[] = {
        {"Classic", "Classic.sc"},
        {"Two words, 3 (x)", "Two words, 3 (x).sc"},
        {"caf\xC3\xA9", "caf\xC3\xA9.sc"},
        {"a/b", "a_b.sc"},
        {"../../up", ".._.._up.sc"},
        {"..\\up", ".._up.sc"},
        {"..", "__.sc"},
        {".", "_.sc"},
        {std::string("a\0b", 3), "a_b.sc"},
        {"\x01\t\n\x1F\x7F", "_____.sc"},
        {"", ".sc"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(ScoreTable::PathOf(name), folder + file) << name;

    // The two-argument form cleans the folder name by the same rules as the file name.
    EXPECT_EQ(ScoreTable::PathOf("../Other", "a/b"), m_dir.Path() + "/userdata/.._Other/a_b.sc");
    EXPECT_EQ(ScoreTable::SafeFileName("Orlanda Vedor"), "Orlanda Vedor");

    // Without a platform, the path is relative to the working directory and still has a '/'
    // between the folder and the file.
    platform::Platform::Destroy();
    EXPECT_EQ(ScoreTable::PathOf("Classic"), "./Orlanda Vedor/Classic.sc")
        << "a separator after the folder also without a platform";
}

TEST_F(ScoreTableTest, RegistryReadsTablesFromTheWorkingDirectoryAndDoesNotSave)
{
    // The file is named by the cleaned level set name ("a/b" becomes "a_b.sc"). It is read from
    // the working directory, which the fixture makes the scratch folder.
    m_dir.Write("a_b.sc", test::ScoreFile({{"Ann", 300, 1000}}));
    players::ScoreTables& tables = players::ScoreTables::Get();
    const core::ptr<ScoreTable> table = tables.GetTable("a/b");
    EXPECT_EQ(Rows(*table), std::vector<std::string>{"Ann:300"});
    EXPECT_EQ(tables.GetTable("a/b", false), table) << "one table per name";

    testing::internal::CaptureStdout();
    // AddScore prints the table's Dump to standard output and returns the result of Insert.
    EXPECT_TRUE(tables.AddScore("a/b", Entry("Bob", 400)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player\tScore\n*Bob\t400\nAnn\t300\n");
    testing::internal::CaptureStdout();
    // A refused score still prints the table, now with no mark.
    EXPECT_FALSE(tables.AddScore("a/b", Entry("Cid", 0)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player\tScore\nAnn\t300\n");
    // The file keeps its original bytes after an accepted score, so AddScore does not save.
    EXPECT_EQ(m_dir.Read("a_b.sc"), test::ScoreFile({{"Ann", 300, 1000}}));
}

// A level set of a long name: its table's file, its damaged copy and the save's new file all
// stay within the system's 255 bytes for one name, and two names that share their start keep
// tables of their own.
TEST_F(ScoreTableTest, TheTableOfALongLevelSetNameIsSavedAndLoaded)
{
    // 240 ASCII letters followed by three accented characters, each two bytes long. The full name
    // runs past the 255-byte name limit, so a cut must fall somewhere.
    const std::string accented = std::string(240, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string names[] = {std::string(241, 's'), std::string(242, 's'),
                                 std::string(300, 's'), std::string(300, 's') + "2", accented};
    std::set<std::string> files;
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name.size());
        const std::string path = ScoreTable::PathOf(name);
        const std::string file = path.substr(path.rfind('/') + 1);
        // The check adds ".damaged" to the file name's length because a copy with that suffix must
        // also fit.
        EXPECT_LE(file.size() + std::string(".damaged").size(), 255u) << file;
        EXPECT_TRUE(files.insert(file).second) << "a table of its own";
        std::filesystem::create_directories(path.substr(0, path.rfind('/')));
        ScoreTable table;
        table.Insert(Entry("Ann", 300));
        ASSERT_TRUE(table.Save(path));
        ScoreTable loaded;
        loaded.Load(path);
        EXPECT_EQ(Rows(loaded), std::vector<std::string>{"Ann:300"});
    }
    const std::string file = ScoreTable::SafeFileName(accented);
    // The cut file name still begins with at least 227 of the 'a's. It holds no byte of the
    // accented characters at all, so none of them is split in half.
    EXPECT_EQ(file.rfind(std::string(227, 'a'), 0), 0u) << "no character cut in two";
    EXPECT_EQ(file.find("\xC3"), std::string::npos);
    EXPECT_FALSE(Logged("Warning: "));
}

// A file the player may not read, or a pipe in its place: the table neither waits on it nor
// saves over it.
TEST_F(ScoreTableTest, AFileThatCannotBeReadIsNeverSavedOver)
{
    const std::string bytes = test::ScoreFile({{"Ann", 300, 1000}});
    // The folder is opened to all users so that test::Unprivileged, held below, can reach the
    // files. The locked file is given write-only permission (0222).
    chmod(m_dir.Path().c_str(), 0777);
    chmod(m_dir.Write("locked.sc", bytes).c_str(), 0222);
    ASSERT_EQ(mkfifo(m_dir.File("pipe.sc").c_str(), 0666), 0);
    for (const char* name : {"locked.sc", "pipe.sc"})
    {
        SCOPED_TRACE(name);
        const std::string path = m_dir.File(name);
        test::Unprivileged player;
        // Two visits: loading again must neither block on the pipe nor repeat the warning.
        for (int visit = 0; visit < 2; ++visit)
        {
            ScoreTable table;
            table.Load(path);
            // Load read nothing, so the empty table still accepts Bob. Save must then refuse the
            // file it could not read.
            EXPECT_TRUE(table.Insert(Entry("Bob", 400)));
            EXPECT_FALSE(table.Save(path));
        }
    }
    EXPECT_EQ(m_dir.Read("locked.sc"), bytes);
    struct stat info;
    ASSERT_EQ(stat(m_dir.File("pipe.sc").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // There is exactly one warning per file across both visits, and the reason is shown in
    // parentheses.
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{
                  "Warning: " + m_dir.File("locked.sc") +
                      " cannot be read (Permission denied); it is left untouched and nothing is "
                      "saved over it",
                  "Warning: " + m_dir.File("pipe.sc") +
                      " cannot be read (it is not a plain file); it is left untouched and nothing "
                      "is saved over it"}));
}
