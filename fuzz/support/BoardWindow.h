#pragma once

// Header only: the targets that include it link orl::vodad, the others need not.

#include "fuzz/support/Check.h"
#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/GameData.h"
#include "vesk/render/RenderD3D8.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <tinyxml.h>

#include <string>

namespace fuzz
{

// A board window of 18 by 12 cells of 10 units from a "vodad_board" element with the attributes
// given, its balls and effects served by ServeGameData.
inline core::ptr<vodad::Game> MakeBoardWindow(const std::string& attributes)
{
    static_cast<void>(FakeRenderer());
    ServeGameData();
    TiXmlDocument document;
    document.Parse(
        ("<vodad_board left=\"0\" top=\"0\" right=\"180\" bottom=\"120\" " + attributes + "/>")
            .c_str());
    return core::make_ptr<vodad::Game>(document.RootElement());
}

// What a board keeps true whatever file it read: every ball stands on the cell that holds it, a
// pending ball stands on a cell of the board, and a selected or moving ball is a grown one.
inline void CheckBoard(const vodad::BoardState& board)
{
    for (int32_t y = 0; y < board.Height(); ++y)
        for (int32_t x = 0; x < board.Width(); ++x)
        {
            const core::ptr<vodad::Ball>& ball = board.BallAt(x, y);
            Check(!board.IsPending(x, y) || ball, "a pending cell holds a ball");
            if (!ball)
                continue;
            Check(ball->x == x && ball->y == y, "a ball stands where it is kept");
            Check(!board.IsPending(x, y) || board.CellAt(x, y).exists,
                  "a pending ball stands on a cell");
        }
    if (board.GetPhase() == vodad::Phase::Selected || board.GetPhase() == vodad::Phase::Moving)
    {
        const vodad::CellPos& selected = board.CurrentMove().selected;
        Check(board.Contains(selected.x, selected.y) && board.BallAt(selected.x, selected.y) &&
                  !board.IsPending(selected.x, selected.y),
              "the selected ball is a grown ball");
    }
}

// Frames of the window the given milliseconds apart, drawn on the fake renderer, with the board
// checked after each; stops early once the window has finished or `done` holds.
template <class Done>
void PlayWindowFrames(vodad::Game& window, int frames, uint32_t milliseconds, Done done)
{
    render::RenderD3D8& renderer = FakeRenderer();
    for (int i = 0; i < frames && !window.IsFinished() && !done(); ++i)
    {
        AdvanceTime(milliseconds);
        window.Update();
        renderer.BeginFrame();
        window.Draw();
        renderer.EndFrame();
        ForgetFakeDraws();
        CheckBoard(window.GetBoard());
    }
}

} // namespace fuzz
