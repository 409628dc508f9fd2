#pragma once

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/FakeCalendar.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/core/Value.h"
#include "vesk/core/ptr.h"
#include "vodad/Game.h"

#include <string>
#include <vector>

namespace players
{
class User;
}

namespace test
{

// The board fixture with what a board window needs besides: the ball sprites and traces (each a
// picture of "data/gfx/marker.png") under their game names, the window's pictures and music, a fake
// platform whose user-data folder lies in the working directory, a fake sound device, a recording
// script engine, a fixed calendar and fresh stores of players, level sets, settings, context values
// and commands. The level set "S" holds three levels of three colours each.
class GameFixture : public BoardFixture
{
public:
    GameFixture();
    ~GameFixture() override;

    // A window from a "vodad_board" element with the attributes given, on the rect: cells of 10
    // by 10 by default.
    static core::ptr<vodad::Game> MakeGame(const std::string& attributes = "",
                                           const math::Rect& rect = {0.0f, 0.0f, 180.0f, 120.0f});
    // Replaces the level set by the text of a level-set file.
    void LoadLevels(const std::string& xml);
    // Forgets every player, in memory and on file.
    static void RemovePlayers();
    // Adds a player (selected) with the options given as name and value.
    core::ptr<players::User>
    AddPlayer(const std::string& name,
              const std::vector<std::pair<std::string, uint32_t>>& options = {});
    // Moves the frame clock on and runs one frame of the window.
    void Frame(vodad::Game& game, uint32_t milliseconds);
    // The centre of a cell of the window, in its parent's coordinates.
    static math::Vec2 CellCentre(const vodad::Game& game, int32_t x, int32_t y);
    // Button 0 goes down or up, or the pointer moves, over the centre of a cell.
    static void Press(vodad::Game& game, int32_t x, int32_t y);
    static void Release(vodad::Game& game, int32_t x, int32_t y);
    static void MoveOver(vodad::Game& game, int32_t x, int32_t y);
    static core::Value ContextValue(const std::string& key);
    // The pointer the window draws over its hover cell: "yes" (reachable) or "no", and the cell;
    // "" and (-1, -1) when it draws none. Cells of 10 by 10 units.
    struct ShownPointer
    {
        std::string kind;
        vodad::CellPos cell{-1, -1};
        bool operator==(const ShownPointer& o) const { return kind == o.kind && cell == o.cell; }
    };
    ShownPointer PointerOf(vodad::Game& game);
    // The centres of the traces the window draws: every trace is a picture 4 units square.
    std::vector<math::Vec2> TracesOf(vodad::Game& game);
    // The sprite and trace effect files of the ball kinds, in kind order.
    static std::vector<std::string> BallResourceNames();

    ScopedFakePlatform m_platform;
    ScopedFakeAudioDevice m_audio;
    RecordingScriptEngine m_script;
    FakeCalendar m_calendar{1700000000};
};

} // namespace test
