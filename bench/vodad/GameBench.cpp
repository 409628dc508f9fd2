#include "players/LevelSet.h"
#include "tests/support/ImageOf.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/gui/Event.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

const char* const kBallSprite = R"(<sprite w="40" h="40">
  <animation name="ambient" default="1" loop="1"><frame texture="data/gfx/balls.png" length="100"/><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="selected" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="create"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="next" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
</sprite>)";

const char* const kPlainSprite = R"(<sprite w="40" h="40">
  <animation name="def" default="1" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
</sprite>)";

// A looping pulse of one picture: it runs for as long as the benchmark.
const char* const kRunningEffect = R"(<effect><affine loop="yes">
  <key tm="0"><scale x="1" y="1"/></key><key tm="500"><scale x="2" y="2"/></key>
  <image w="40" h="40" texture="data/gfx/fx.png"/></affine></effect>)";

// The data a board window loads, written into the working directory.
void WriteData(const test::TempDir& dir)
{
    for (const char* texture :
         {"data/gfx/balls.png", "data/gfx/fx.png", "data/gfx/backgrounds/grid_blocks.png",
          "data/gfx/balls/ice_lock.png", "data/gfx/backgrounds/selected_marker.png",
          "data/gfx/mouse/cursor1.png", "data/gfx/grid_block.png", "data/gfx/marker.png",
          "data/gfx/pointer_yes.png", "data/gfx/pointer_no.png", "data/gfx/lock.png"})
        dir.Write(texture, test::PngOf(8, 8));
    for (const std::string& name : vodad::BoardState::EffectNames())
        dir.Write("data/effects/" + name + ".xml", kRunningEffect);
    dir.Write("data/effects/end/default.xml", "<animation><key tm=\"0\"/></animation>");
    for (const char* sprite :
         {"start_suggest", "end_suggest", "highlight", "pointer_yes", "pointer_no"})
        dir.Write(std::string("data/sprites/") + sprite + ".xml", kPlainSprite);
    std::vector<std::pair<std::string, std::string>> balls; // sprite stem, trace stem
    for (int i = 0; i <= 6; ++i)
        balls.emplace_back("ball" + std::to_string(i), "trace" + std::to_string(i));
    for (const char* stem :
         {"hameleon", "bomb", "bad", "freeze", "rc0", "rc1", "rc2", "rc3", "rc4", "rc5"})
        balls.emplace_back(stem, std::string("trace_") + stem);
    for (const auto& [sprite, trace] : balls)
    {
        dir.Write("data/sprites/" + sprite + ".xml", kBallSprite);
        dir.Write("data/effects/" + trace + ".xml", kRunningEffect);
    }
    // Every other cell still to clear, so that half the board carries a highlight.
    std::string cells;
    for (int i = 0; i < 216; ++i)
        cells += i % 2 == 0 ? '2' : '1';
    dir.Write("levels.xml", "<levelset name=\"bench\"><level name=\"one\"><options>"
                            "<option name=\"colors\" value=\"7\"/>"
                            "<option name=\"line_length\" value=\"5\"/>"
                            "<option name=\"map\" value=\"!18;12;" +
                                cells + ";" + std::string(216, '0') + ";" + std::string(216, '0') +
                                "\"/></options></level></levelset>");
}

// One frame of a board window on a nearly full board: its update, then its drawing, with the
// cell highlights shown, a ball selected, the suggestion up and twenty effects running.
void BoardWindowFrame(benchmark::State& state)
{
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    test::RecordingRender render;
    WriteData(dir);
    effects::RegisterEffects();
    players::LevelSet::Get().Load("levels.xml");
    TiXmlDocument document;
    document.Parse(R"(<vodad_board x="40" y="40" w="720" h="480"/>)");
    const auto window = core::make_ptr<vodad::Game>(document.RootElement());
    vodad::BoardState& board = window->GetBoard();
    // No two neighbours alike in any direction: no line forms; ten cells stay free.
    const auto fill = [&board]
    {
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 18; ++x)
                if (x + 18 * y >= 10 && !board.BallAt(x, y))
                {
                    core::ptr<vodad::Ball> ball =
                        board.Factory().Create(static_cast<uint32_t>(1 + (x + 2 * y) % 7));
                    ball->MoveTo(x, y);
                    board.PlaceBall(x, y, ball);
                }
    };
    fill();
    // Two blasts start the removal effects of 18 balls; their cells are filled again.
    board.Explode(4, 4);
    board.Explode(12, 8);
    fill();
    board.Graphics().HighlightCells();
    window->OnEvent(gui::Event(gui::Event::ButtonDown, 0,
                               math::Vec2{40.0f + 5 * 40.0f + 20.0f, 40.0f + 5 * 40.0f + 20.0f}));
    board.UpdateSuggestion();
    for (auto _ : state)
    {
        core::Clock::Get().Update();
        window->Update();
        window->Draw();
        render.ClearCalls();
    }
    state.counters["balls"] = 206;
    state.counters["effects"] = static_cast<double>(board.Effects().GetEffects().size());
    vodad::BoardState::ReleaseEffects();
    vodad::Game::ReleaseBallResources();
}
BENCHMARK(BoardWindowFrame)->Unit(benchmark::kMicrosecond);

} // namespace
