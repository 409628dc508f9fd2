/*
 * Checks that the packed data file in RUN_FOLDER can open every data name the program's code
 * refers to by a fixed string. FixedNames builds the list from literal names, from numbered and
 * named ball sprites with their trace effects, and from the board's effect table. The test opens
 * each name through PakFileSource and reports every name that fails to open.
 */
#include "tests/data/DataTree.h"
#include "vesk/io/File.h"
#include "vesk/io/PakFileSource.h"
#include "vodad/BoardState.h"

#include <gmock/gmock.h>

namespace test
{
namespace
{

using DataPack = DataTree;

// Every data name the program's code fixes, beside the names of the board's effect table.
std::vector<std::string> FixedNames()
{
    std::vector<std::string> names = {
        "data/gui/logo.xml",
        "data/gui/logo_not_loaded.xml",
        "data/gui/logo_loaded.xml",
        "data/gui/splash/splash1.xml",
        "data/scripts/prelude.rb",
        "data/effects/end/default.xml",
        "data/sprites/pointer_yes.xml",
        "data/sprites/pointer_no.xml",
        "data/sprites/highlight.xml",
        "data/sprites/start_suggest.xml",
        "data/sprites/end_suggest.xml",
        "data/gfx/grid_block.png",
        "data/gfx/marker.png",
        "data/gfx/pointer_yes.png",
        "data/gfx/pointer_no.png",
        "data/gfx/lock.png",
        "data/gfx/backgrounds/grid_blocks.png",
        "data/gfx/backgrounds/selected_marker.png",
        "data/gfx/balls/ice_lock.png",
        "data/gfx/mouse/cursor1.png",
        "data/music/win.ogg",
        "data/music/lose.ogg",
        "data/demos/demo.list",
        "data/txpreload",
        "data/txprefetch",
        "data/txexceptions",
    };
    // Seven numbered balls, 0 to 6 inclusive, each with a sprite and a trace effect.
    for (int i = 0; i <= 6; ++i)
    {
        names.push_back("data/sprites/ball" + std::to_string(i) + ".xml");
        names.push_back("data/effects/trace" + std::to_string(i) + ".xml");
    }
    for (const std::string special : {"hameleon", "bomb", "bad", "freeze"})
    {
        names.push_back("data/sprites/" + special + ".xml");
        names.push_back("data/effects/trace_" + special + ".xml");
    }
    // Six rc kinds, 0 to 5 inclusive, again as a sprite and a trace effect each.
    for (int i = 0; i <= 5; ++i)
    {
        names.push_back("data/sprites/rc" + std::to_string(i) + ".xml");
        names.push_back("data/effects/trace_rc" + std::to_string(i) + ".xml");
    }
    for (const std::string& effect : vodad::BoardState::EffectNames())
        names.push_back("data/effects/" + effect + ".xml");
    return names;
}

TEST_F(DataPack, HoldsEveryNameTheCodeFixes)
{
    io::PakFileSource pack(
        core::make_ptr<io::File>(std::string(RUN_FOLDER) + "/data.pak", io::File::MODE_READ));
    std::vector<std::string> missing;
    for (const std::string& name : FixedNames())
    {
        const core::ptr<io::IStream> stream = pack.Open(name);
        // A null stream and a stream that did not open both count as missing.
        if (!stream || !stream->IsOpen())
            missing.push_back(name);
    }
    // Names are collected first, so a failure lists every missing one instead of stopping at the
    // first.
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

} // namespace
} // namespace test
