/*
 * Checks the script's score queries and the date text of each row. Tables are saved as real files
 * under the user-data folder, then read back through scores_get, which must always give ten rows.
 * The queries are also fed hostile names, and the folder tree must show that nothing outside the
 * user-data folder was read or made. Every fixture pins the time zone to UTC so the dates come out
 * fixed, and ScoreDate is also tested with other zones, formats and a failing converter.
 */
#include "players/ScoreTable.h"
#include "players/script/ScoreDate.h"
#include "tests/players/script/GameScriptTest.h"
#include "tests/support/ScopedEnv.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr uint32_t kTime = 1700000000; // 2023-11-14 22:13:20 UTC

// The process's time zone for the object's lifetime.
class ScopedTimeZone
{
public:
    // tzset makes the C library reread TZ, without which local time would keep the old zone.
    explicit ScopedTimeZone(const std::string& zone)
    {
        m_env.emplace().Set("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // The variable is restored before tzset runs; a plain member would be restored only after
        // the destructor's body, leaving the test's zone loaded.
        m_env.reset();
        tzset();
    }

private:
    // Optional so that the destructor can end it early, in the order the restore needs.
    std::optional<test::ScopedEnv> m_env;
};

// The script's inspection of ten rows: the given ones, then rows of three empty texts.
std::string RowsText(const std::vector<std::string>& rows)
{
    std::string text = "[";
    // For example, three given rows become three rows followed by seven empty ones.
    for (size_t i = 0; i < players::ScoreTable::kCapacity; ++i)
        text += (i ? ", " : "") + (i < rows.size() ? rows[i] : std::string("[\"\", \"\", \"\"]"));
    return text + "]";
}

class ScoreFunctions : public test::GameScriptTest
{
protected:
    // A table of the entries saved where the game keeps the table of that name.
    static void SaveTable(const std::string& path, const std::vector<players::ScoreEntry>& entries)
    {
        players::ScoreTable table;
        for (const players::ScoreEntry& entry : entries)
            table.Insert(core::make_ptr<players::ScoreEntry>(entry));
        // The table's folder is made first, since a fresh working folder has none.
        fs::create_directories(fs::path(path).parent_path());
        table.Save(path);
    }

    // Every file and folder under the working folder, as relative paths.
    std::set<std::string> Tree() const
    {
        std::set<std::string> paths;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder.Path()))
            paths.insert(fs::relative(entry.path(), m_folder.Path()).string());
        return paths;
    }

    // Each fixture runs in UTC, so the rows' dates match the expected text.
    ScopedTimeZone m_zone{"UTC"};
};

TEST_F(ScoreFunctions, GivesTenRowsOfNameScoreAndLocalDateBestFirst)
{
    SaveTable(UserData() + "/Orlanda Vedor/Classic.sc",
              {{"Bob", 900, kTime + 60}, {"Ann", 1500, kTime}, {"Cy", 30, kTime + 86400}});
    EXPECT_EQ(Inspect("scores_get('Orlanda Vedor', 'Classic')"),
              RowsText({"[\"Ann\", \"1500\", \"11/14/2023 22:13\"]",
                        "[\"Bob\", \"900\", \"11/14/2023 22:14\"]",
                        "[\"Cy\", \"30\", \"11/15/2023 22:13\"]"}));
    // The platform is asked for the user-data folder of exactly this name, once.
    EXPECT_THAT(m_platform->m_userDataAsked, ::testing::ElementsAre("Orlanda Vedor"));
}

TEST_F(ScoreFunctions, AMissingTableGivesTenEmptyRows)
{
    EXPECT_EQ(Inspect("scores_get('Orlanda Vedor', 'Missing')"), RowsText({}));
    // Even an empty row is an Array.
    EXPECT_EQ(Inspect("scores_get('Orlanda Vedor', 'Missing').map(&:class).uniq"), "[Array]");
}

TEST_F(ScoreFunctions, ScriptTextNeverReadsOrMakesAnythingOutsideTheUserDataFolder)
{
    // Tables wherever a name could lead: the user-data folder itself, its parent and above, and
    // the real table that a name cut at a NUL byte would reach.
    const std::vector<players::ScoreEntry> eve = {{"Eve", 1, kTime}};
    // The user-data root is placed inside the temporary folder, so every escape target lies under
    // it.
    m_platform->m_userDataRoot = m_folder.File("home/userdata");
    SaveTable(m_folder.File("home/userdata/secret.sc"), eve);
    SaveTable(m_folder.File("home/secret.sc"), eve);
    SaveTable(m_folder.File("secret.sc"), eve);
    SaveTable(m_folder.File("home/userdata/Orlanda Vedor/Classic.sc"), eve);
    // The tree before the calls; anything after that is not in it was made by a call.
    const std::set<std::string> before = Tree();

    const char* const calls[] = {
        "scores_get('', 'secret')",
        "scores_get('.', 'secret')",
        "scores_get('..', 'secret')",
        "scores_get('../..', 'secret')",
        "scores_get('/', 'secret')",
        "scores_get('Orlanda Vedor', '../secret')",
        "scores_get('Orlanda Vedor', '../../secret')",
        "scores_get('Orlanda Vedor/../..', 'secret')",
        "scores_get('Orlanda Vedor', '..')",
        "scores_get(\"Orlanda Vedor\\0/../..\", 'secret')",
        "scores_get(\"Orlanda Vedor\\0x\", 'Classic')",
        "scores_get('Orlanda Vedor', \"Classic\\0x\")",
        "scores_get(\"Orlanda\\x01\\x1f\\x7fVedor\", \"\\n..\\\\secret\")",
    };
    for (const char* call : calls)
        EXPECT_EQ(Inspect(call), RowsText({})) << call;

    // Only folders directly under the user-data root may appear, such as one made for a player's
    // name.
    for (const std::string& path : Tree())
        if (!before.count(path))
        {
            const fs::path made = fs::path(path);
            EXPECT_EQ(made.parent_path(), fs::path("home/userdata")) << path;
            EXPECT_TRUE(fs::is_directory(m_folder.File(path))) << path;
        }
}

TEST_F(ScoreFunctions, TheUserDataFolderItselfOrItsParentIsNeverAskedFor)
{
    // Names that would point at the root itself or at its parent never reach the platform at all.
    for (const char* subfolder : {"''", "'.'", "'..'"})
        EXPECT_EQ(Inspect(std::string("scores_get(") + subfolder + ", 'secret')"), RowsText({}));
    EXPECT_TRUE(m_platform->m_userDataAsked.empty());
}

TEST(ScoreDate, IsTheLocalTimeInMonthDayYearHourMinute)
{
    {
        ScopedTimeZone zone("UTC");
        EXPECT_EQ(players::ScoreDate(kTime), "11/14/2023 22:13");
        EXPECT_EQ(players::ScoreDate(0), "01/01/1970 00:00");
        // The largest 32-bit time still gives a date.
        EXPECT_EQ(players::ScoreDate(0xFFFFFFFF), "02/07/2106 06:28");
    }
    // The earlier zone ended with its block; EST5 is five hours behind UTC, so 22:13 reads 17:13.
    ScopedTimeZone zone("EST5");
    EXPECT_EQ(players::ScoreDate(kTime), "11/14/2023 17:13");
}

TEST(ScoreDate, ATimeThatCannotBeConvertedGivesNoDate)
{
    // A converter that fails gives null, and the date is then the empty text.
    const auto cannot = [](const std::time_t*, std::tm*) -> std::tm* { return nullptr; };
    EXPECT_EQ(players::ScoreDate(kTime, players::kScoreDateFormat, cannot), "");
}

TEST(ScoreDate, FollowsTheOrderItIsGiven)
{
    ScopedTimeZone zone("UTC");
    EXPECT_EQ(players::ScoreDate(kTime, "%d.%m.%Y %H:%M"), "14.11.2023 22:13");
    EXPECT_EQ(players::ScoreDate(kTime, "%Y-%m-%d"), "2023-11-14");
    // Three %c after thirty letters grow past what a row holds, so the date is dropped entirely
    // instead of cut short.
    EXPECT_EQ(players::ScoreDate(kTime, std::string(30, 'x') + "%c%c%c"), "")
        << "too long for a row";
}

TEST_F(ScoreFunctions, DatesComeInTheOrderOfTheLanguage)
{
    SaveTable(UserData() + "/Orlanda Vedor/Classic.sc", {{"Ann", 1500, kTime}});
    // The localization maps the default date format to the German day-first order.
    m_folder.Write("de.xml", R"(<?xml version="1.0"?>
<localization><messages><m key="%m/%d/%Y %H:%M" msg="%d.%m.%Y %H:%M"/></messages></localization>
)");
    settings::Localization::Get().Load("de.xml");
    EXPECT_EQ(Inspect("scores_get('Orlanda Vedor', 'Classic')[0]"),
              "[\"Ann\", \"1500\", \"14.11.2023 22:13\"]");
    // The localization is dropped so later tests get the default format back.
    settings::Localization::Destroy();
}

} // namespace
