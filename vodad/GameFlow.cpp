#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/SaveFolder.h"
#include "vesk/settings/Config.h"
#include "vodad/Ball.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <cmath>

namespace vodad
{
namespace
{
constexpr const char* kMoveLog = "last_game.th";

bool ContextFlag(const char* key)
{
    return core::Context::Get().Get(key).AsBool();
}

// The handler that announces a newly appeared ball; null for plain colours.
const char* AnnouncementOf(const Ball& ball)
{
    if (ball.locked)
        return "locked_appear";
    switch (ball.kind)
    {
    case BallKind::Hameleon:
        return "hameleon_appear";
    case BallKind::Bomb:
        return "bomb_appear";
    case BallKind::Bad:
        return "bad_appear";
    case BallKind::Freeze:
        return "freeze_appear";
    default:
        return ball.kind > BallKind::Freeze ? "rc_appear" : nullptr;
    }
}
} // namespace

void Game::Update()
{
    m_effects.Update();
    // The drawing only places the pointer: its animation moves on here, once a frame.
    if (game::Sprite* pointer = ShownPointer())
        pointer->Update();
    if (m_finished)
    {
        // The finished board stays under the dialog: what it started plays to its end, not frozen
        // (balls, highlights, effects). Won or lost, it removes no queued colours.
        GetBoard().Update();
        return;
    }
    const uint32_t now = core::Clock::Get().Now();
    if (m_demo)
        m_playback.Step(GetBoard(), now);
    GetBoard().Update();
    OfferUndo();
    m_fastMoves = ContextFlag("fast_moves");
    const Phase phase = GetBoard().GetPhase();
    if (!m_demo)
        m_play.OfferSuggestion();
    if (phase == Phase::Moving)
        AnimateMove(now);
    else if (phase == Phase::Won || phase == Phase::Lost)
        RunEndSequence(now, phase);
    else
        PlayBookkeeping(now);
}

void Game::AnimateMove(uint32_t now)
{
    if (!m_moveShown)
        TakeOverBoardMove(now);
    const std::vector<CellPos>& path = GetBoard().CurrentMove().path;
    const auto steps = static_cast<uint32_t>(path.empty() ? 0 : path.size() - 1);
    const uint32_t total = steps * m_stepTime;
    const uint32_t elapsed = now - m_moveStart;
    // Path points passed, from the time spent at the step time: exact at every point, and a path
    // without steps is at its end at once.
    const float p = elapsed >= total ? static_cast<float>(steps)
                                     : static_cast<float>(elapsed) / static_cast<float>(m_stepTime);
    const float index = std::floor(p);
    m_pathIndex = static_cast<uint32_t>(index);
    const float f = p - index;
    const float w = CellWidth();
    if (m_pathIndex < steps)
    {
        const CellPos& a = path[m_pathIndex];
        const CellPos& b = path[m_pathIndex + 1];
        // The cell width serves both axes, as in the drawing of the moving ball.
        m_moveOffset = {static_cast<float>(b.x - a.x) * f * w,
                        static_cast<float>(b.y - a.y) * f * w};
        effects::SetEffectPosition(m_traceEffect,
                                   {static_cast<float>(a.x) * w + m_moveOffset.x + w / 2.0f,
                                    static_cast<float>(a.y) * w + m_moveOffset.y + w / 2.0f});
    }
    else
        m_moveOffset = {0.0f, 0.0f};
    if (elapsed < total)
        return;
    EndMove(now);
}

// A move that the board began by itself (demo playback): the window takes over its path.
void Game::TakeOverBoardMove(uint32_t now)
{
    m_moveStart = now;
    m_pathIndex = 0;
    if (GetBoard().CurrentMove().path.empty())
        return;
    m_moveShown = true;
    const CellPos first = GetBoard().CurrentMove().path.front();
    const int32_t kind = KindAt(first);
    m_movingSprite = BallSprite(kind);
    StartTrace(kind, first);
}

void Game::EndMove(uint32_t now)
{
    effects::StopEffect(m_traceEffect);
    m_play.EndMove();
    GetBoard().SaveGameLog(io::SaveFolder::PathOf(kMoveLog));
    m_moveShown = false;
    if (!GetBoard().IsGameOver())
        return;
    if (m_demo)
    {
        m_playback.End(now);
        return;
    }
    // The bookkeeping of play runs no more for an ended game: the figures shown over it, and
    // entered, take in the move that ended it and the time up to its end.
    AdvancePlayClock(now);
    PublishFigures();
    EnterScore();
    GetBoard().SaveGameLog(io::SaveFolder::PathOf(kMoveLog));
    m_end.Start(GetBoard(), false, now);
}

void Game::RunEndSequence(uint32_t now, Phase phase)
{
    if (!m_end.Run(GetBoard(), now))
        return;
    m_finished = true;
    // The handlers may restart the level or release this window: nothing follows them.
    if (phase == Phase::Won)
        AdvanceLevel();
    else
        FireHandler("on_lose");
}

void Game::PlayBookkeeping(uint32_t now)
{
    RotateDemo(now);
    PublishFigures();
    AdvancePlayClock(now);
    if (!UpdateProgress(now))
        return;
    if (!m_play.IsPaused())
        AnnounceBall();
}

void Game::RotateDemo(uint32_t now)
{
    // An empty list has nothing to rotate to: the window idles on its empty board.
    if (m_demo && m_playback.Rotate(now))
        StartLevel();
}

void Game::PublishFigures()
{
    core::Context& context = core::Context::Get();
    context.Set("vodad_score", core::IntToString(m_play.TotalScore()));
    context.Set("vodad_level_score", core::IntToString(GetBoard().Counters().level_score));
    context.Set("vodad_movecount", core::IntToString(GetBoard().Counters().move_count));
    context.Set("vodad_level", m_levelTitle);
}

void Game::OfferUndo()
{
    const int32_t offered = CanUndo() ? 1 : 0;
    if (offered == m_undoOffered)
        return;
    m_undoOffered = offered;
    FireHandler("on_undo_change", offered);
}

void Game::AdvancePlayClock(uint32_t now)
{
    if (m_play.Tick(now) && !m_demo)
        core::Context::Get().Set("play_time", core::FormatTime(m_play.PlaySeconds()));
}

bool Game::UpdateProgress(uint32_t now)
{
    float progress = 0.0f;
    if (GetBoard().CellsToClearAtStart() > 0)
    {
        // The share of the cells this level asked to clear: empty at the start, full at the win.
        const uint32_t left = GetBoard().CountCellsToClear();
        const auto total = static_cast<uint32_t>(GetBoard().CellsToClearAtStart());
        progress =
            left >= total ? 0.0f : static_cast<float>(total - left) / static_cast<float>(total);
        if (left <= settings::Config::Get().Get("highlight_threshold").AsUInt())
            GetBoard().Graphics().HighlightCells();
    }
    core::Context::Get().Set("vodad_progress", core::Value(progress));
    // Not reached by NaN.
    if (!(progress >= 1.0f))
        return true;
    if (m_demo)
        return false;
    EnterScore();
    AppendStatistics();
    // Nothing is left to hint at.
    GetBoard().HideSuggestion();
    m_end.Start(GetBoard(), true, now);
    return false;
}

void Game::AnnounceBall()
{
    const core::ptr<Ball> ball = GetBoard().TakeNextBall();
    if (!ball)
        return;
    if (const char* handler = AnnouncementOf(*ball))
        FireHandler(handler);
}

} // namespace vodad
