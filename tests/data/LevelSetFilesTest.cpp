/*
 * Loads every level set under data/levels and checks that each level has a name, a well-formed
 * board text and option values within range, then checks that the campaign draws every special
 * ball, shows locks and has cells to clear. MapFaults reads a level's "map" option and lists what
 * is wrong with it. The fixture's Problems() is checked at the end, so a level set that loads with
 * logged warnings also fails.
 */
#include "players/Level.h"
#include "players/LevelSet.h"
#include "tests/data/DataTree.h"
#include "vesk/core/Convert.h"

#include <gmock/gmock.h>

#include <set>

namespace test
{
namespace
{

using LevelSetFiles = DataTree;

// The special balls asked of each campaign level through GetBonus; every one of them must have a
// positive probability in at least one level.
const char* const kBonusNames[] = {"hameleon", "bomb", "bad", "freeze", "rc0",
                                   "rc1",      "rc2",  "rc3", "rc4",    "rc5"};

// The reasons a level's board text is not an 18 by 12 board of five pieces with a cell, a ball
// and a lock layer of one key per cell; empty when it is one.
std::vector<std::string> MapFaults(const std::string& map)
{
    // The map text reads as "!18;12;cell keys;ball keys;lock keys".
    const std::vector<std::string> pieces = core::Split(map, ";");
    // This returns early, since the checks below index all five pieces.
    if (pieces.size() != 5)
        return {"not five pieces"};
    std::vector<std::string> faults;
    // The width is written with a leading '!' and the height without one.
    if (pieces[0] != "!18" || pieces[1] != "12")
        faults.push_back("size " + pieces[0] + ";" + pieces[1]);
    // Checks that a layer has one key per cell (18 * 12 = 216) and only allowed keys; a layer can
    // report both faults.
    const auto layer = [&](size_t index, const std::string& keys, const char* what)
    {
        if (pieces[index].size() != 18 * 12)
            faults.push_back(std::string(what) + " layer of " +
                             std::to_string(pieces[index].size()) + " keys");
        if (pieces[index].find_first_not_of(keys) != std::string::npos)
            faults.push_back(std::string("unknown key in the ") + what + " layer");
    };
    layer(2, "0123", "cell");
    layer(3, "0123456789abcdefgh", "ball");
    layer(4, "01", "lock");
    // The per-cell checks below index each layer from 0 to 215, so they run only when every layer
    // has exactly 216 keys.
    if (!faults.empty())
        return faults;
    for (size_t i = 0; i < 18 * 12; ++i)
    {
        // Lock key '1' needs a ball there, and any ball key other than '0' needs a cell key other
        // than '0', which is a hole.
        if (pieces[4][i] == '1' && pieces[3][i] == '0')
            faults.push_back("a lock without a ball at " + std::to_string(i));
        if (pieces[3][i] != '0' && pieces[2][i] == '0')
            faults.push_back("a ball on a hole at " + std::to_string(i));
    }
    return faults;
}

// Every level of every set must be a legal 18 by 12 board with 4 to 7 colours, lines of at least
// 4, and at least one ball per turn and at the start.
TEST_F(LevelSetFiles, EveryLevelIsAPlayableBoard)
{
    const std::vector<std::string> files = Files("data/levels", ".xml");
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        players::LevelSet set;
        set.Load(file);
        ASSERT_GT(set.LevelCount(), 0u);
        EXPECT_FALSE(set.name.empty());
        for (uint32_t i = 0; i < set.LevelCount(); ++i)
        {
            const core::ptr<players::Level> level = set.GetLevel(i);
            SCOPED_TRACE(level->name);
            EXPECT_FALSE(level->name.empty());
            EXPECT_THAT(MapFaults(level->options.Get("map").AsString()), ::testing::IsEmpty());
            const uint32_t colors = level->options.Get("colors").AsUInt();
            EXPECT_GE(colors, 4u);
            EXPECT_LE(colors, 7u);
            EXPECT_GE(level->options.Get("line_length").AsUInt(), 4u);
            EXPECT_GE(level->options.Get("balls").AsUInt(), 1u);
            EXPECT_GE(level->options.Get("initial_balls").AsUInt(), 1u);
        }
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// The campaign is won by clearing cells, level after level, and between its levels draws every
// special ball and shows locks.
TEST_F(LevelSetFiles, TheCampaignUsesEverySpecialBallLocksAndCellsToClear)
{
    players::LevelSet set;
    set.Load("data/levels/campaign.xml");
    ASSERT_GE(set.LevelCount(), 3u);
    std::set<std::string> drawn;
    bool locks = false;
    for (uint32_t i = 0; i < set.LevelCount(); ++i)
    {
        const core::ptr<players::Level> level = set.GetLevel(i);
        const std::vector<std::string> pieces =
            core::Split(level->options.Get("map").AsString(), ";");
        ASSERT_EQ(pieces.size(), 5u);
        // Each campaign level needs a cell of key 2 or 3, the cells to clear.
        EXPECT_NE(pieces[2].find_first_of("23"), std::string::npos) << level->name;
        // A lock in any single level is enough.
        locks = locks || pieces[4].find('1') != std::string::npos;
        for (const char* bonus : kBonusNames)
            if (level->GetBonus(bonus).GetProb() > 0)
                drawn.insert(bonus);
    }
    EXPECT_TRUE(locks);
    // The names are held in a set, so each bonus counts once, and equality means all ten were
    // drawn.
    EXPECT_EQ(drawn.size(), std::size(kBonusNames));
}

} // namespace
} // namespace test
