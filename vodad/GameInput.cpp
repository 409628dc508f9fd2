#include "vesk/core/Clock.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/Render.h"
#include "vodad/Ball.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <cmath>

namespace vodad
{
namespace
{
// A second press on the selected ball within this time (system ms) fires it where it stands.
constexpr uint32_t kDoublePressTime = 499;

// Bombs, freeze balls and colour removers act where they stand.
bool ActsInPlace(int32_t kind)
{
    return kind == BallKind::Bomb || kind > BallKind::Bad;
}

// The index of the cell a grid coordinate lies in, kept within one step off each end so that
// far points and NaN stay representable.
int32_t IndexOf(float coordinate, int32_t count)
{
    const float index = std::floor(coordinate);
    if (!(index >= 0.0f))
        return -1;
    return index < static_cast<float>(count) ? static_cast<int32_t>(index) : count;
}
} // namespace

float Game::CellWidth() const
{
    return GetRect().Width() / static_cast<float>(kColumns);
}

float Game::CellHeight() const
{
    return GetRect().Height() / static_cast<float>(kRows);
}

CellPos Game::CellAt(const math::Vec2& point) const
{
    return {IndexOf((point.x - GetRect().left) / CellWidth(), kColumns),
            IndexOf((point.y - GetRect().top) / CellHeight(), kRows)};
}

bool Game::OnGrid(const CellPos& cell)
{
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && cell.y < kRows;
}

int32_t Game::KindAt(const CellPos& cell) const
{
    const core::ptr<Ball>& ball = GetBoard().BallAt(cell.x, cell.y);
    return ball ? ball->kind : 0;
}

void Game::OnEvent(const gui::Event& event)
{
    // A paused board stands still: a click would move and spawn while the clock does not run.
    if (m_demo || m_finished || m_play.IsPaused())
        return;
    switch (event.type)
    {
    case gui::Event::ButtonDown:
        if (event.code == 0)
            OnMouseDown(event.Position());
        return;
    case gui::Event::ButtonUp:
        if (event.code == 0)
            OnMouseUp(event.Position());
        return;
    case gui::Event::Move:
        OnPointerMove(event.Position());
        return;
    default:
        return;
    }
}

void Game::OnPointerMove(const math::Vec2& position)
{
    if (GetBoard().GetPhase() != Phase::Selected)
        return;
    const CellPos cell = CellAt(position);
    if (!OnGrid(cell))
        return;
    if (!GetBoard().GetCellState(cell.x, cell.y))
    {
        m_pointerState = PointerState::None;
        return;
    }
    m_hover = cell;
    m_pointerState =
        GetBoard().HasPath(cell.x, cell.y) ? PointerState::Reachable : PointerState::Unreachable;
}

void Game::OnMouseDown(const math::Vec2& position)
{
    if (GetBoard().GetPhase() == Phase::Moving)
        return;
    const CellPos cell = CellAt(position);
    if (!OnGrid(cell))
        return;
    Press(cell);
    m_lastPressTime = core::Clock::SystemTime();
}

void Game::Press(const CellPos& cell)
{
    const Phase phase = GetBoard().GetPhase();
    if (phase == Phase::Idle)
    {
        GetBoard().SelectBall(cell.x, cell.y);
        return;
    }
    if (phase != Phase::Selected)
        return;
    if (GetBoard().GetCellState(cell.x, cell.y))
    {
        if (!m_fastMoves)
            OrderMove(cell);
        return;
    }
    if (cell != GetBoard().CurrentMove().selected)
    {
        GetBoard().SelectBall(cell.x, cell.y);
        return;
    }
    if (core::Clock::SystemTime() - m_lastPressTime <= kDoublePressTime &&
        ActsInPlace(KindAt(cell)))
        ActivateInPlace(cell);
}

void Game::OnMouseUp(const math::Vec2& position)
{
    if (!m_fastMoves || GetBoard().GetPhase() == Phase::Moving)
        return;
    const CellPos cell = CellAt(position);
    if (!OnGrid(cell) || GetBoard().GetPhase() != Phase::Selected)
        return;
    if (GetBoard().GetCellState(cell.x, cell.y))
        OrderMove(cell);
}

void Game::OrderMove(const CellPos& cell)
{
    if (GetBoard().MoveSelected(cell.x, cell.y))
        StartMove(cell);
}

// The board has found the path, counted the move and entered its moving phase; the snapshot takes
// the count back, since an undone move was never made.
void Game::StartMove(const CellPos& cell)
{
    m_moveStart = core::Clock::Get().Now();
    const int32_t kind = KindAt(GetBoard().CurrentMove().selected);
    m_movingSprite = BallSprite(kind);
    m_moveShown = true;
    m_pathIndex = 0;
    m_play.KeepUndo(true);
    m_pointerState = PointerState::None;
    StartTrace(kind, cell);
}

// A clone of the kind's trace on the cell's centre takes over from the previous trace.
void Game::StartTrace(int32_t kind, const CellPos& cell)
{
    core::ptr<effects::Effect> trace;
    if (const core::ptr<effects::Effect> prototype = TraceTemplate(kind))
    {
        trace = prototype->Clone();
        trace->SetPosition({(static_cast<float>(cell.x) + 0.5f) * CellWidth(),
                            (static_cast<float>(cell.y) + 0.5f) * CellHeight()});
    }
    effects::StopEffect(m_traceEffect);
    m_traceEffect = m_effects.PlayAndKeep(trace);
}

// The snapshot is taken before the board sees the move.
void Game::ActivateInPlace(const CellPos& cell)
{
    m_play.KeepUndo(false);
    GetBoard().MoveSelected(cell.x, cell.y);
    GetBoard().EndMove();
}

game::Sprite* Game::ShownPointer() const
{
    switch (m_pointerState)
    {
    case PointerState::Reachable:
        return m_pointerYes.Get();
    case PointerState::Unreachable:
        return m_pointerNo.Get();
    default:
        return nullptr;
    }
}

TravellingBall Game::Travelling() const
{
    const std::vector<CellPos>& path = GetBoard().CurrentMove().path;
    if (GetBoard().GetPhase() != Phase::Moving || !m_moveShown || m_pathIndex >= path.size())
        return {};
    // Rows are placed with the cell width too: the window is meant to be 18 by 12 square cells.
    const float w = CellWidth();
    const CellPos& at = path[m_pathIndex];
    return {m_movingSprite,
            {static_cast<float>(at.x) * w + m_moveOffset.x,
             static_cast<float>(at.y) * w + m_moveOffset.y}};
}

void Game::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = render::Render::Get().GetImplementation();
    renderer.PushWorldMatrix();
    renderer.MultiplyWorldMatrix(math::Matrix4::Translation(GetRect().left, GetRect().top, 0.0f));
    const float w = CellWidth();
    GetBoard().Draw(Travelling());
    if (game::Sprite* pointer = ShownPointer())
    {
        pointer->SetPosition(static_cast<float>(m_hover.x) * w, static_cast<float>(m_hover.y) * w);
        pointer->Draw();
    }
    renderer.ResetColorOverride();
    m_effects.Draw();
    renderer.PopWorldMatrix();
    EndDraw();
}

} // namespace vodad
