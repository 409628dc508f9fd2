/*
 * Exercises the LevelSet singleton by writing XML text into the fixture's temporary working
 * directory and loading it by name. The tests then check level order, ids, uids, episodes,
 * options, bonuses, map corners, position bounds, failed loads, the carried-over name and title,
 * exact save output, escaping, code-page round trips, large numbers and stream loading.
 * LevelSet::Get() keeps its state, including the uid count and the file cache, across loads within
 * a test, and LevelSet::Destroy() starts it anew. The Levels and Uids helpers read the set back by
 * index from 0 to LevelCount().
 */
#include "players/LevelSet.h"

#include "players/ScoreTable.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/StreamOf.h"
#include "vesk/core/Notices.h"
#include "vesk/platform/CodePage.h"
#include "vesk/settings/Config.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{
using players::Level;
using players::LevelSet;

// Used to show that a position one past the top of uint32_t does not wrap round to 0.
constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();

// A set named "A" with two levels that have no uid; several tests use it as their baseline.
const char* const kTwoLevels = "<levelset name=\"A\"><level name=\"one\"/><level name=\"two\"/>"
                               "</levelset>";

class LevelSetTest : public test::PlayersFixture
{
protected:
    // Writes the text as a loose data file and loads it.
    void Load(const std::string& file, const std::string& text)
    {
        // The temporary directory is the working directory, so the set can find the file by its
        // bare name.
        m_dir.Write(file, text);
        LevelSet::Get().Load(file);
    }

    static std::vector<int32_t> Uids()
    {
        std::vector<int32_t> uids;
        for (uint32_t i = 0; i < LevelSet::Get().LevelCount(); ++i)
            uids.push_back(LevelSet::Get().GetLevel(i)->GetUid());
        return uids;
    }

    // "name:id" of every level in list order.
    static std::vector<std::string> Levels()
    {
        std::vector<std::string> levels;
        for (uint32_t i = 0; i < LevelSet::Get().LevelCount(); ++i)
        {
            const core::ptr<Level> level = LevelSet::Get().GetLevel(i);
            levels.push_back(level->name + ":" + std::to_string(level->id));
        }
        return levels;
    }
};
} // namespace

TEST_F(LevelSetTest, LevelsWithoutAUidDrawTheNextOnesFromTheSet)
{
    Load("a.xml", kTwoLevels);
    // The id is the position in file order, starting at 0.
    EXPECT_EQ(Levels(), (std::vector<std::string>{"one:0", "two:1"}));
    // A fresh set hands the two uid-less levels 2 and 3, so the last uid is 3.
    EXPECT_EQ(Uids(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(LevelSet::Get().GetLastUid(), 3);

    // The same file loaded again draws 4 and 5, continuing from 3.
    LevelSet::Get().Load("a.xml");
    EXPECT_EQ(Uids(), (std::vector<int32_t>{4, 5})) << "the count carries over";

    // The file's last_uid of 10 is where drawing continues here, giving 11 and 12 rather than
    // continuing from 5.
    Load("b.xml", "<levelset last_uid=\"10\"><level/><level/></levelset>");
    EXPECT_EQ(Uids(), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(LevelSet::Get().GetLastUid(), 12);

    // Destroy resets the count. The given uid 5 is kept and does not raise the count, while uid 0
    // is treated as absent and draws 2.
    LevelSet::Destroy();
    Load("c.xml", "<levelset><level uid=\"5\"/><level uid=\"0\"/></levelset>");
    EXPECT_EQ(Uids(), (std::vector<int32_t>{5, 2})) << "a given uid leaves the count alone";
    EXPECT_EQ(LevelSet::Get().GetLastUid(), 2);

    // A last_uid of 2147483647 plus one comes out as the lowest int32 value, as if the addition
    // were taken modulo 2^32.
    Load("d.xml", "<levelset last_uid=\"2147483647\"><level/></levelset>");
    EXPECT_EQ(Uids(), std::vector<int32_t>{std::numeric_limits<int32_t>::min()})
        << "the count goes on past its top without overflowing";
}

TEST_F(LevelSetTest, EpisodesNestToAnyDepthAndTheirLevelsAreNumberedInFileOrder)
{
    // Episodes nest, and an id repeats here. Levels inside an unknown element and a level nested
    // inside a level are not read as levels.
    Load("e.xml",
         "<levelset>"
         "<episode id=\"1\" name=\"outer\"><episode id=\"2\"><level name=\"deep\" id=\"7\"/>"
         "<level name=\"deep2\"/></episode><level name=\"mid\"/></episode>"
         "<level name=\"top\"/>"
         "<episode id=\"1\" name=\"again\"><level name=\"last\"/></episode>"
         "<other><level name=\"hidden\"/></other>"
         "<level name=\"outer-level\"><level name=\"inner\"/></level>"
         "</levelset>");
    // The id attribute 7 on "deep" is ignored, so ids follow the order of the file. The two
    // skipped levels leave six levels.
    EXPECT_EQ(Levels(), (std::vector<std::string>{"deep:0", "deep2:1", "mid:2", "top:3", "last:4",
                                                  "outer-level:5"}));
    const auto& episodes = LevelSet::Get().GetEpisodes();
    // Ids 1 and 2 give two entries; the second episode with id 1 adds none.
    ASSERT_EQ(episodes.size(), 2u);
    EXPECT_EQ(episodes.at(1)->name, "outer") << "the first of an id stays";
    EXPECT_EQ(episodes.at(2)->GetUid(), 0) << "episodes draw no uid";
    // Six levels draw uids 2 through 7.
    EXPECT_EQ(LevelSet::Get().GetLastUid(), 7);
}

TEST_F(LevelSetTest, LevelsReadTheirOptionsBonusesAndCorners)
{
    // Two options blocks, a repeated option name, an option without a value, a repeated bonus
    // name, a nameless bonus, a stray element, a corner that is not a number, and a second level
    // with a single corner.
    Load("l.xml",
         "<levelset><level revision=\"4\">"
         "<options><option name=\"colors\" value=\"5\"/><option name=\"colors\" value=\"6\"/>"
         "<option name=\"balls\"/></options>"
         "<options><option name=\"score\" value=\"1\"/></options>"
         "<bonuses><bonus name=\"bomb\" prob=\"1\" delay=\"2\"/>"
         "<bonus name=\"bomb\" prob=\"4\"/><bonus prob=\"9\"/><other name=\"bad\"/></bonuses>"
         "<map_tc x0=\"1.5\" y0=\"2\" x1=\"3\" y1=\"4\" x2=\"5\" y2=\"6\" x3=\"7\" y3=\"x\"/>"
         "</level><level><map_tc x0=\"1\"/></level></levelset>");
    const core::ptr<Level> level = LevelSet::Get().GetLevel(0);
    EXPECT_EQ(level->options.Get("colors").AsString(), "5") << "the first option of a name wins";
    EXPECT_EQ(level->options.Get("balls").GetType(), core::Value::UNSET);
    // The second options block is not read, so "score" stays unset.
    EXPECT_EQ(level->options.Get("score").GetType(), core::Value::UNSET) << "only the first block";
    EXPECT_EQ(level->GetRevision(), 4);

    const players::Bonus bomb = level->GetBonus("bomb");
    EXPECT_EQ(bomb.GetProb(), 4) << "the last bonus of a name wins";
    // The winning bomb entry has no delay attribute, so its delay is 0.
    EXPECT_EQ(bomb.GetDelay(), 0);
    EXPECT_EQ(level->GetBonus("unknown").GetProb(), 9) << "a bonus without a name";
    const players::Bonus missing = level->GetBonus("freeze");
    // An unknown bonus name gives a bonus named "unknown" with zero probability and delay.
    EXPECT_EQ(missing.GetName(), "unknown");
    EXPECT_EQ(missing.GetProb(), 0);
    EXPECT_EQ(missing.GetDelay(), 0);
    // The other element inside bonuses is not taken as a bonus.
    EXPECT_EQ(level->GetBonus("bad").GetName(), "unknown");

    EXPECT_EQ(level->GetMapTc().corners[0].x, 1.5f);
    EXPECT_EQ(level->GetMapTc().corners[3].x, 7.0f);
    // The text "x" reads as 0.
    EXPECT_EQ(level->GetMapTc().corners[3].y, 0.0f);
    const core::ptr<Level> partial = LevelSet::Get().GetLevel(1);
    EXPECT_EQ(partial->GetMapTc().corners[0].x, 1.0f);
    EXPECT_EQ(partial->GetMapTc().corners[2].y, 0.0f) << "a missing corner reads as 0";
}

TEST_F(LevelSetTest, PositionsAtTheEdgesNeverWrap)
{
    LevelSet& set = LevelSet::Get();
    // The set is still empty. None of these positions finds a level, and moving down returns the
    // position unchanged.
    for (const uint32_t position : {0u, 1u, kLargest})
    {
        EXPECT_FALSE(set.GetLevel(position)) << position;
        EXPECT_FALSE(set.GetNextLevel(position)) << position;
        EXPECT_EQ(set.MoveLevelDown(position), position);
    }
    EXPECT_EQ(set.MoveLevelUp(0), 0);
    EXPECT_EQ(set.MoveLevelUp(1), 1);

    // With three levels the last position is 2.
    Load("m.xml", "<levelset><level name=\"a\"/><level name=\"b\"/><level name=\"c\"/></levelset>");
    EXPECT_EQ(set.GetLevel(2)->name, "c");
    EXPECT_FALSE(set.GetLevel(3));
    EXPECT_EQ(set.GetNextLevel(1)->name, "c");
    EXPECT_FALSE(set.GetNextLevel(2));
    // The position after kLargest would wrap round to 0, but no level is found.
    EXPECT_FALSE(set.GetNextLevel(kLargest));

    EXPECT_EQ(set.MoveLevelUp(0), 0);
    // MoveLevelUp takes a signed position, so -1 is out of range and comes back unchanged.
    EXPECT_EQ(set.MoveLevelUp(-1), -1);
    EXPECT_EQ(set.MoveLevelUp(3), 3);
    // The last level cannot move down, and its position is returned as it was.
    EXPECT_EQ(set.MoveLevelDown(2), 2u);
    EXPECT_EQ(set.MoveLevelDown(kLargest), kLargest);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"a:0", "b:1", "c:2"})) << "nothing moved";

    // Moving c up from 2 swaps it with b, giving a c b, and returns the new position 1. Moving a
    // down from 0 then swaps it with c, giving c a b.
    EXPECT_EQ(set.MoveLevelUp(2), 1);
    EXPECT_EQ(set.MoveLevelDown(0), 1u);
    // The ids go with the levels rather than with the positions.
    EXPECT_EQ(Levels(), (std::vector<std::string>{"c:2", "a:0", "b:1"})) << "ids stay";
}

TEST_F(LevelSetTest, MissingMalformedAndRootlessFilesLeaveTheSetAsItWas)
{
    Load("good.xml", kTwoLevels);
    // Held so the test can show that failed loads do not replace the level objects.
    const core::ptr<Level> held = LevelSet::Get().GetLevel(0);
    m_dir.Write("bad.xml", "<levelset><level></levelset>");
    m_dir.Write("rootless.xml", "<other><level/></other>");
    // Parsing the same broken text gives the exact error description the log line should carry.
    TiXmlDocument broken;
    broken.Parse("<levelset><level></levelset>");

    struct Case
    {
        const char* file;
        std::vector<std::string> log;
        // A repeated load of the same file logs only the LevelSet::Load line, not the LOAD line. A
        // malformed file logs its error again each time.
        std::vector<std::string> again; // the same file loaded once more: the cache answers
    };
    const Case cases[] = {
        {"missing.xml",
         {"LevelSet::Load missing.xml", "LOAD: missing.xml"},
         {"LevelSet::Load missing.xml"}},
        {"bad.xml",
         {"LevelSet::Load bad.xml", "LOAD: bad.xml",
          std::string("Error loading levelset: bad.xml : ") + broken.ErrorDesc()},
         {"LevelSet::Load bad.xml",
          std::string("Error loading levelset: bad.xml : ") + broken.ErrorDesc()}},
        {"rootless.xml",
         {"LevelSet::Load rootless.xml", "LOAD: rootless.xml"},
         {"LevelSet::Load rootless.xml"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Each file is loaded twice: once past the cache and once answered by it.
        for (const auto& expected : {c.log, c.again})
        {
            m_log.Clear();
            LevelSet::Get().Load(c.file);
            EXPECT_EQ(m_log.Lines(), expected);
            EXPECT_EQ(LevelSet::Get().name, "A");
            EXPECT_EQ(Levels(), (std::vector<std::string>{"one:0", "two:1"}));
            // The very same level object is still in the set, and the last uid stays at 3 from the
            // first load.
            EXPECT_EQ(LevelSet::Get().GetLevel(0), held);
            EXPECT_EQ(LevelSet::Get().GetLastUid(), 3);
        }
    }
}

TEST_F(LevelSetTest, TheNameCarriesOverFromThePreviousFile)
{
    Load("a.xml", kTwoLevels);
    const core::ptr<Level> held = LevelSet::Get().GetLevel(1);
    // This file has no name attribute.
    Load("nameless.xml", "<levelset><level name=\"solo\"/></levelset>");
    EXPECT_EQ(LevelSet::Get().name, "A");
    EXPECT_EQ(Levels(), std::vector<std::string>{"solo:0"});
    // The score-table path is built from the carried-over name under the fixture's userdata
    // folder.
    EXPECT_EQ(players::ScoreTable::PathOf(LevelSet::Get().name),
              m_dir.Path() + "/userdata/Orlanda Vedor/A.sc");
    EXPECT_EQ(held->name, "two") << "a level still held lives on";
}

// The name keeps the file's bytes for the score table; the title is in the code page wherever the
// file was UTF-8, as the set's other texts are.
TEST_F(LevelSetTest, TheTitleIsTheNameInTheCodePage)
{
    // Text converted from UTF-8 and text already in the code page both end up as code-page bytes.
    // Text declared to be in the code page is taken byte for byte, even where it looks like UTF-8.
    const struct
    {
        const char* what;
        const char* file;
        const char* title;
    } cases[] = {
        {"UTF-8", "<?xml version=\"1.0\"?><levelset name=\"Fr\xc3\xbch\"/>", "Fr\xfch"},
        {"UTF-8, undeclared", "<levelset name=\"Fr\xc3\xbch\"/>", "Fr\xfch"},
        {"the code page's bytes, undeclared", "<levelset name=\"Fr\xfch\"/>", "Fr\xfch"},
        {"the code page's bytes, declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><levelset name=\"\xc3\xbc\"/>",
         "\xc3\xbc"},
        {"ASCII", "<levelset name=\"Classic\"/>", "Classic"},
    };
    int file = 0;
    for (const auto& c : cases)
    {
        // Each case uses a new file name so the cache cannot answer with an earlier file.
        Load("set" + std::to_string(++file) + ".xml", c.file);
        EXPECT_EQ(LevelSet::Get().Title(), c.title) << c.what;
    }
    Load("nameless.xml", "<levelset/>");
    // A file without a name keeps both the previous name and its title.
    EXPECT_EQ(LevelSet::Get().Title(), "Classic") << "it carries over with the name";
    Load("nameless-cp.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><levelset/>");
    EXPECT_EQ(LevelSet::Get().Title(), "Classic") << "also from a file in the code page";
}

TEST_F(LevelSetTest, SaveWritesTheExactText)
{
    // The set's name attribute, the level's id, the map corners and the episode wrapper all
    // disappear from the saved text shown below. Options and bonuses are given out of order.
    Load("s.xml",
         "<levelset name=\"ignored\" last_uid=\"20\">"
         "<level id=\"9\" name=\"First\" uid=\"7\" revision=\"3\">"
         "<options><option name=\"map\" value=\"!2;1;11;12;00\"/>"
         "<option name=\"colors\" value=\"5\"/></options>"
         "<bonuses><bonus name=\"rc0\" prob=\"2\" delay=\"3\"/>"
         "<bonus name=\"bomb\" prob=\"1\"/></bonuses>"
         "<map_tc x0=\"1\" y0=\"1\" x1=\"1\" y1=\"1\" x2=\"1\" y2=\"1\" x3=\"1\" y3=\"1\"/>"
         "</level><episode id=\"4\"><level name=\"Bare\"/></episode></levelset>");
    LevelSet::Get().Save("out.xml");
    // Options and bonuses are written sorted by name, and a bonus's delay is always written, as 0
    // when it is missing. The uid-less level draws 21 from the file's last_uid of 20, which then
    // becomes the saved last_uid. Ids are renumbered from 0, and an empty level still gets empty
    // options and bonuses blocks.
    EXPECT_EQ(m_dir.Read("out.xml"), "<?xml version=\"1.0\"?>\n"
                                     "<levelset last_uid=\"21\">\n"
                                     "<level id=\"0\" name=\"First\" uid=\"7\" revision=\"3\">\n"
                                     "<options>\n"
                                     "<option name=\"colors\" value=\"5\"/>\n"
                                     "<option name=\"map\" value=\"!2;1;11;12;00\"/>\n"
                                     "</options>\n"
                                     "<bonuses>\n"
                                     "<bonus name=\"bomb\" prob=\"1\" delay=\"0\" />\n"
                                     "<bonus name=\"rc0\" prob=\"2\" delay=\"3\" />\n"
                                     "</bonuses>\n"
                                     "</level>\n"
                                     "<level id=\"1\" name=\"Bare\" uid=\"21\" revision=\"0\">\n"
                                     "<options>\n"
                                     "</options>\n"
                                     "<bonuses>\n"
                                     "</bonuses>\n"
                                     "</level>\n"
                                     "</levelset>\n");
}

// A save that fails keeps the old file and tells the player, once a run, where and why.
TEST_F(LevelSetTest, ASaveThatFailsIsToldWithItsReason)
{
    Load("s.xml", "<levelset><level name=\"Only\"/></levelset>");
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    // The second failed save shows no second notice.
    LevelSet::Get().Save("missing/out.xml");
    LevelSet::Get().Save("missing/out.xml");
    core::Notices::Get().SetShow(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests whether the text is a prefix of the notice.
    EXPECT_EQ(shown[0].rfind("missing/out.xml cannot be saved (No such file or directory)", 0), 0u)
        << shown[0];
    // The missing directory is not created by the save.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing")));
}

TEST_F(LevelSetTest, NamesThatNeedEscapingSurviveASaveAndALoad)
{
    const std::string title = "Tom & \"Jerry\" <3> 'x'";
    Load("q.xml", "<levelset><level name=\"Tom &amp; &quot;Jerry&quot; &lt;3&gt; 'x'\">"
                  "<options><option name=\"a&amp;b\" value=\"&quot;q&quot;\"/></options>"
                  "<bonuses><bonus name=\"b&quot;&lt;\" prob=\"3\"/></bonuses></level></levelset>");
    ASSERT_EQ(LevelSet::Get().GetLevel(0)->name, title);
    // The first load drew uid 2 for the level, and the save writes it out.
    LevelSet::Get().Save("first.xml");

    LevelSet::Destroy();
    LevelSet::Get().Load("first.xml");
    ASSERT_EQ(LevelSet::Get().LevelCount(), 1u) << m_dir.Read("first.xml");
    const core::ptr<Level> level = LevelSet::Get().GetLevel(0);
    EXPECT_EQ(level->name, title);
    EXPECT_EQ(level->options.Get("a&b").AsString(), "\"q\"");
    EXPECT_EQ(level->GetBonus("b\"<").GetProb(), 3);
    // After Destroy the saved uid 2 is read back rather than drawn anew.
    EXPECT_EQ(level->GetUid(), 2);
    LevelSet::Get().Save("second.xml");
    // Identical text from a second save shows that escaping neither loses characters nor adds to
    // them.
    EXPECT_EQ(m_dir.Read("second.xml"), m_dir.Read("first.xml"));
}

// In the game a level's name is bytes of the code page; in the file it is UTF-8, as the
// declaration says, whatever encoding the file read first was in. A letter before "&" neither
// ends the set nor makes the name grow at each save.
TEST_F(LevelSetTest, NamesPastAsciiSurviveSavesAsUtf8)
{
    const struct
    {
        const char* what;
        const char* file;
        const char* name;
    } cases[] = {
        {"UTF-8, declared",
         "<?xml version=\"1.0\"?><levelset><level name=\"Caf\xc3\xa9 &amp; \xe2\x82\xac 5\"/>"
         "</levelset>",
         "Caf\xe9 & \x80 5"},
        {"UTF-8, undeclared", "<levelset><level name=\"na\xc3\xafve&amp;\"/></levelset>",
         "na\xefve&"},
        {"the code page's bytes, declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><levelset>"
         "<level name=\"Caf\xe9&amp;Co\"/></levelset>",
         "Caf\xe9&Co"},
        {"the code page's bytes, undeclared", "<levelset><level name=\"Caf\xe9\"/></levelset>",
         "Caf\xe9"},
    };
    int file = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string number = std::to_string(++file);
        // Each case has its own file names, so the cache never answers.
        Load("in" + number + ".xml", c.file);
        ASSERT_EQ(LevelSet::Get().LevelCount(), 1u);
        EXPECT_EQ(LevelSet::Get().GetLevel(0)->name, c.name);
        LevelSet::Get().Save("first" + number + ".xml");
        const std::string first = m_dir.Read("first" + number + ".xml");
        // Whatever the input encoding was, the saved file is valid UTF-8.
        EXPECT_TRUE(platform::CodePage::IsUtf8(first)) << first;

        LevelSet::Destroy();
        LevelSet::Get().Load("first" + number + ".xml");
        ASSERT_EQ(LevelSet::Get().LevelCount(), 1u) << first;
        EXPECT_EQ(LevelSet::Get().GetLevel(0)->name, c.name);
        LevelSet::Get().Save("second" + number + ".xml");
        // The reloaded set saves byte for byte the same text, so the name does not grow from save
        // to save.
        EXPECT_EQ(m_dir.Read("second" + number + ".xml"), first);
    }
}

// Pages with combining marks hold letters back while converting; a set saved under one keeps its
// markup and every letter, and reads back the same.
TEST_F(LevelSetTest, SetsSavedUnderPagesWithCombiningMarksReadBack)
{
    const struct
    {
        const char* page;
        const char* utf8;
        const char* name;
    } cases[] = {
        {"CP1258", "Level one \xc3\xa0", "Level one \xe0"},
        {"CP1255", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "\xf9\xec\xe5\xed"},
        {"TCVN5712-1", "Vi\xe1\xbb\x87t", "Vi\xd6t"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // The code page is set before loading, so both reading and saving convert through it.
        settings::Config::Get().Set("codepage", core::Value(c.page));
        const std::string file = std::string(c.page) + ".xml";
        Load(file, std::string("<?xml version=\"1.0\"?><levelset><level name=\"") + c.utf8 +
                       "\"/></levelset>");
        ASSERT_EQ(LevelSet::Get().LevelCount(), 1u);
        EXPECT_EQ(LevelSet::Get().GetLevel(0)->name, c.name);
        LevelSet::Get().Save("saved" + file);
        // The original UTF-8 sequence appears whole in the saved file, so no letter held back by
        // the conversion was lost.
        EXPECT_NE(m_dir.Read("saved" + file).find(c.utf8), std::string::npos);

        LevelSet::Destroy();
        LevelSet::Get().Load("saved" + file);
        ASSERT_EQ(LevelSet::Get().LevelCount(), 1u) << m_dir.Read("saved" + file);
        EXPECT_EQ(LevelSet::Get().GetLevel(0)->name, c.name);
    }
}

TEST_F(LevelSetTest, NumbersBeyondTheSignedRangeSurviveASaveAndALoad)
{
    // Every value here is above the int32 maximum.
    Load("big.xml", "<levelset last_uid=\"4000000000\"><level uid=\"3000000000\" "
                    "revision=\"4294967295\"><bonuses><bonus name=\"bomb\" prob=\"2147483648\" "
                    "delay=\"4294967295\"/></bonuses></level></levelset>");
    const core::ptr<Level> level = LevelSet::Get().GetLevel(0);
    // 4294967295 has all 32 bits set, which reads as -1 when signed.
    EXPECT_EQ(level->GetRevision(), -1) << "kept as its 32 bits";
    LevelSet::Get().Save("first.xml");
    // The save writes these values back unsigned, as they appeared in the file.
    EXPECT_NE(m_dir.Read("first.xml")
                  .find("<level id=\"0\" name=\"\" uid=\"3000000000\" "
                        "revision=\"4294967295\">"),
              std::string::npos)
        << m_dir.Read("first.xml");

    LevelSet::Destroy();
    LevelSet::Get().Load("first.xml");
    // Both of these values are kept as their 32 bits.
    EXPECT_EQ(LevelSet::Get().GetLastUid(), static_cast<int32_t>(4000000000u));
    EXPECT_EQ(LevelSet::Get().GetLevel(0)->GetBonus("bomb").GetProb(),
              static_cast<int32_t>(2147483648u));
    LevelSet::Get().Save("second.xml");
    // The second save matching the first shows that the round trip is stable.
    EXPECT_EQ(m_dir.Read("second.xml"), m_dir.Read("first.xml"));
}

TEST_F(LevelSetTest, LoadFromStreamReadsTheBytesWithoutCacheOrLastUid)
{
    LevelSet& set = LevelSet::Get();
    // An empty stream adds no levels and writes nothing to the log.
    set.LoadFromStream({});
    EXPECT_EQ(set.LevelCount(), 0u);
    EXPECT_TRUE(m_log.Lines().empty());

    set.LoadFromStream(test::StreamOf("<levelset name=\"S\" last_uid=\"50\"><level/><episode>"
                                      "<level name=\"e\"/></episode></levelset>"));
    EXPECT_EQ(set.name, "S");
    EXPECT_EQ(Levels(), (std::vector<std::string>{":0", "e:1"}));
    // The first level drew 2 even though the stream gave 50, showing that last_uid is not read.
    EXPECT_EQ(Uids(), (std::vector<int32_t>{2, 3})) << "\"last_uid\" is not read";
    EXPECT_TRUE(m_log.Lines().empty()) << "no load line";

    TiXmlDocument broken;
    broken.Parse("<levelset><level>");
    // A stream error is logged with "levelset" in place of a file name.
    set.LoadFromStream(test::StreamOf("<levelset><level>"));
    EXPECT_EQ(m_log.Lines(),
              std::vector<std::string>{std::string("Error loading levelset: levelset : ") +
                                       broken.ErrorDesc()});
    // A stream with the wrong root and a stream with truncated text both leave the set as it was.
    set.LoadFromStream(test::StreamOf("<other/>"));
    set.LoadFromStream(test::StreamOf("<levelset name=\"\xC3"));
    EXPECT_EQ(set.name, "S");
    EXPECT_EQ(set.LevelCount(), 2u);
}
