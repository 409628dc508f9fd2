#pragma once

#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/math/Vec2.h"
#include "vodad/BoardState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace test
{

// A data folder written by the test (textures, every board effect, a ball sprite with the states
// the rules play, the board's own sprites), the recording renderer, a fake clock and a fresh
// shared effect table. Boards are 18 by 12 with cells of 10 by 10 units, every ball kind entered
// with its own sprite file; every named effect a board starts is journalled.
class BoardFixture : public ::testing::Test
{
public:
    struct Started
    {
        std::string name;
        math::Vec2 at;
        bool operator==(const Started& o) const { return name == o.name && at == o.at; }
    };

    BoardFixture();
    ~BoardFixture() override;

    // A board as the level start leaves it before the text is read: kinds 1 to 7 at weight 50
    // (colours up to `colors`), the special kinds at weight 0; nothing placed.
    std::unique_ptr<vodad::BoardState> MakeBoard(int colors = 5);
    // The same board in play (scoring) that spawns nothing unless a test asks for it.
    std::unique_ptr<vodad::BoardState> MakePlayingBoard();
    static int32_t CountBalls(const vodad::BoardState& board);
    // Selects the ball, moves it to the target and ends the move, as the board window does once
    // the ball has travelled.
    static void PlayMove(vodad::BoardState& board, int32_t fx, int32_t fy, int32_t tx, int32_t ty);
    // Puts a new ball of the kind on the cell (pending or grown) and returns it.
    core::ptr<vodad::Ball> Put(vodad::BoardState& board, int32_t kind, int32_t x, int32_t y,
                               bool pending = false);
    // Shapes the cells from a picture of the board's top rows, a string a row: '-' for a hole, '.'
    // for a cleared cell, '2' to '9' for a cell with that counter; every other cell is a cleared
    // one. Read as a board text, so it empties the board: shape first, then put the balls.
    static void Shape(vodad::BoardState& board, const std::vector<std::string>& rows);
    // The effects started on the board since the last call; the journal is then emptied.
    std::vector<Started> TakeEffects();
    std::vector<std::string> TakeEffectNames();
    // The point at the centre of a cell of the fixture's boards.
    static math::Vec2 Centre(int32_t x, int32_t y)
    {
        return {static_cast<float>(x) * 10.0f + 5.0f, static_cast<float>(y) * 10.0f + 5.0f};
    }
    void Advance(uint32_t milliseconds);

    FakeClock m_clock{1000000};
    LogCapture m_log;
    TempDir m_dir{TempDir::Enter::AsWorkingDirectory};
    RecordingRender m_render;
    std::vector<Started> m_started;

    // Plays the moves on a board in play, each completing a line of kind 7 in the last five cells
    // of the bottom row (left empty again): every move raises the multiplier by one.
    void ScoreLines(vodad::BoardState& board, int32_t moves);
};

// Changes one of the board's rule settings.
template <class T>
void SetRule(vodad::BoardState& board, T vodad::RuleSettings::*setting,
             typename std::common_type<T>::type value)
{
    vodad::RuleSettings rules = board.Rules();
    rules.*setting = value;
    board.SetRules(rules);
}

// The sprite file of ball kind k.
std::string BallSpriteName(int32_t kind);

} // namespace test
