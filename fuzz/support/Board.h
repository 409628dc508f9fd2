#pragma once

// Header only: the targets that include it link orl::vodad, the others need not.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "vesk/game/Sprite.h"
#include "vesk/render/RenderD3D8.h"
#include "vodad/Ball.h"
#include "vodad/BoardState.h"

#include <memory>

namespace fuzz
{

// An 18 by 12 board of 10-unit cells that knows every ball kind (with empty sprites) and plays
// silently, as a level start leaves it before its text is read.
inline std::unique_ptr<vodad::BoardState> MakeBoard()
{
    static_cast<void>(FakeRenderer()); // textures and draws need a device
    auto board = std::make_unique<vodad::BoardState>(18, 12);
    board->SetCellSize(10.0f, 10.0f);
    for (int32_t kind = 1; kind <= vodad::BallKind::LastKind; ++kind)
        board->SetBallKind(kind, core::make_ptr<game::Sprite>(), 50u, 0);
    board->ClearBalls();
    board->SetEffectsSilent(true);
    return board;
}

// Frames of 40 ms: the board's step and its drawing on the fake renderer.
inline void PlayFrames(vodad::BoardState& board, int frames)
{
    render::RenderD3D8& renderer = FakeRenderer();
    for (int i = 0; i < frames; ++i)
    {
        AdvanceTime(40);
        board.Update();
        renderer.BeginFrame();
        board.Draw();
        renderer.EndFrame();
        ForgetFakeDraws();
    }
}

} // namespace fuzz
