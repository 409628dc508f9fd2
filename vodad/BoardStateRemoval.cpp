/*
 * Ends a move and removes balls. EndMove lands the selected ball on the target, logs the move
 * unless in demo, and lets the arrived ball act. It then removes lines, puts back a pending ball
 * the mover displaced, and spawns only when nothing was removed and no freeze is active. Every
 * removal marks cells in the marks grid and calls RemoveMarked, which clears each marked cell
 * through RemoveOne. RemoveMarked scores counted balls times the cascade multiplier, raises the
 * multiplier after any scoring pass and rebuilds the cell sprites. A move that removes nothing
 * sets the multiplier back to 1.
 */
#include "vesk/core/Clock.h"
#include "vesk/core/Random.h"
#include "vodad/BoardState.h"
#include "vodad/LineRules.h"
#include "vodad/RemovalRules.h"
#include "vodad/SpawnRules.h"

#include <algorithm>

namespace vodad
{
namespace
{

// The effect of a removed ball, by kind; empty for a kind without one.
std::string RemovalEffect(int32_t kind)
{
    // Colour kinds map by their offset from FirstColor, so the first colour plays remove_ball0. A
    // name the table lacks is ignored by PlayEffect.
    if (kind >= BallKind::FirstColor && kind <= BallKind::LastColor)
        return "remove_ball" + std::to_string(kind - BallKind::FirstColor);
    switch (kind)
    {
    case BallKind::Hameleon:
        return "remove_hameleon";
    case BallKind::Bomb:
        return "remove_bomb";
    case BallKind::Bad:
        return "remove_bad";
    case BallKind::Freeze:
        return "remove_freeze";
    default:
        // Remover kinds use the same offset scheme from FirstRemover, into the remove_rc names.
        if (kind >= BallKind::FirstRemover && kind <= BallKind::LastKind)
            return "remove_rc" + std::to_string(kind - BallKind::FirstRemover);
        return {};
    }
}

// The points shown for a counted ball at the multiplier.
std::string PointsEffect(int32_t cascade)
{
    // Cascade 1 to 4 gives 10 to 40, so cascade 3 shows 30. Any value of 5 or more, or below 1,
    // shows 50.
    return cascade >= 1 && cascade <= 4 ? std::to_string(cascade * 10) : "50";
}

// The praise of "remove_big" is kept for more balls than one ordinary line holds.
std::string SummaryEffect(int32_t cascade, int32_t count, int32_t lineLength)
{
    // At the first multiplier the count decides: with line length 5, five balls play remove and
    // six play remove_big. Later passes play remove_cascade, where cascade 2 gives remove_cascade1
    // and anything from 6 up is capped at remove_cascade5.
    if (cascade <= 1)
        return count <= lineLength ? "remove" : "remove_big";
    return "remove_cascade" + std::to_string(std::min(cascade - 1, 5));
}

} // namespace

void DecrementCell(game::Board<BoardCell>& cells, int32_t x, int32_t y)
{
    BoardCell& cell = cells.At(x, y);
    // Counters 0 and 1 are left alone; 3 becomes 2 and 2 becomes 1.
    if (cell.counter >= 2)
        --cell.counter;
}

void BoardState::EndMove()
{
    // Only Moving returns to Idle here; any other phase set meanwhile is left as it is.
    if (m_move.phase == Phase::Moving)
        m_move.phase = Phase::Idle;
    PlayEffectOnCell("move_end", m_move.target.x, m_move.target.y);
    core::ptr<Ball> displaced;
    // The pending ball on the target is held in displaced before the moved ball overwrites that
    // grid cell. Its flag is cleared so the line pass treats the target as an ordinary cell.
    if (m_grids.pending.At(m_move.target.x, m_move.target.y))
    {
        displaced = m_grids.balls.At(m_move.target.x, m_move.target.y);
        m_grids.pending.At(m_move.target.x, m_move.target.y) = false;
    }
    m_factory.NextTurn();
    // When source and target are the same cell, copying then resetting would erase the ball, so
    // nothing moves.
    if (m_move.selected.x != m_move.target.x || m_move.selected.y != m_move.target.y)
    {
        m_grids.balls.At(m_move.target.x, m_move.target.y) =
            m_grids.balls.At(m_move.selected.x, m_move.selected.y);
        m_grids.balls.At(m_move.selected.x, m_move.selected.y).Reset();
        if (const core::ptr<Ball>& moved = m_grids.balls.At(m_move.target.x, m_move.target.y))
        {
            moved->MoveTo(m_move.target.x, m_move.target.y);
            moved->PlayAmbient();
        }
    }
    if (!m_log.demo)
    {
        // Each move logs two records, a select then a move, with ball kind 0. Demo playback
        // already holds these records, so nothing is appended.
        m_log.moves.push_back({MoveRecord::Select, m_move.selected.x, m_move.selected.y, 0});
        m_log.moves.push_back({MoveRecord::Move, m_move.target.x, m_move.target.y, 0});
    }
    // Held here: the ball's own action may remove it from the board.
    const core::ptr<Ball> arrived = m_grids.balls.At(m_move.target.x, m_move.target.y);
    // A true return ends the turn here, with no line removal, displaced-ball replacement, spawn or
    // freeze countdown.
    if (arrived && arrived->OnArrive(*this))
        return;
    const int32_t removed = RemoveLines();
    // This runs after line removal: if the moved ball went in a line, the target is empty again
    // and the displaced ball returns to it.
    if (displaced)
        ReplaceDisplaced(displaced);
    if (removed == 0)
    {
        // A turn without removal resets the multiplier. Spawning happens only when no freeze turns
        // remain.
        m_counters.cascade = 1;
        if (m_counters.freeze_turns == 0)
        {
            UpdateBallStates();
            // A negative balls_per_turn is clamped to 0, so nothing spawns.
            SpawnBalls(static_cast<uint32_t>(std::max(m_rules.balls_per_turn, 0)));
        }
    }
    // This pass runs whether or not the first one scored, so lines formed since then are removed
    // before the turn ends. Its count is not used.
    RemoveLines();
    // Each completed move uses one freeze turn, including moves that removed lines.
    if (m_counters.freeze_turns > 0)
        --m_counters.freeze_turns;
}

// Back to the target when the moved ball vanished there, else to a free cell drawn at random,
// else gone. It stays pending and keeps its look. The drawn cell goes into the log as a new-ball
// record, and playback takes the cell from there, so a recorded game replays to its end.
void BoardState::ReplaceDisplaced(const core::ptr<Ball>& displaced)
{
    // The displaced ball still holds the target it stood on, so an emptied target takes it
    // straight back.
    CellPos cell{displaced->x, displaced->y};
    if (m_grids.balls.At(cell.x, cell.y))
    {
        const std::vector<CellPos> free = GetFreeCells();
        if (free.empty())
            return;
        // In playback, a new-ball record of the same kind on a free cell fixes the cell and is
        // consumed, so the recorded draw repeats. Otherwise the cell is drawn at random.
        const MoveRecord* next = m_log.demo && m_log.playback_index < m_log.moves.size()
                                     ? &m_log.moves[m_log.playback_index]
                                     : nullptr;
        if (next && next->kind == MoveRecord::NewBall && next->ball_kind == displaced->kind &&
            std::find(free.begin(), free.end(), CellPos{next->x, next->y}) != free.end())
        {
            cell = {next->x, next->y};
            ++m_log.playback_index;
        }
        else
            cell = vodad::PickCell(free, [] { return core::Random::Get().Rand(); });
        if (!m_log.demo)
            m_log.moves.push_back({MoveRecord::NewBall, cell.x, cell.y, displaced->kind});
    }
    displaced->SetPosition(cell);
    m_grids.balls.At(cell.x, cell.y) = displaced;
    m_grids.pending.At(cell.x, cell.y) = true;
}

int32_t BoardState::RemoveLines()
{
    // Marks start cleared, so only lines found in this pass are removed.
    m_grids.marks.Fill(false);
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            for (const auto& d : vodad::kDirections)
                MarkLine(x, y, d[0], d[1]);
    return RemoveMarked();
}

int32_t BoardState::RemoveSquares()
{
    m_grids.marks.Fill(false);
    // Each square is anchored at its top-left cell, so the last row and column cannot start one.
    for (int32_t y = 0; y + 1 < Height(); ++y)
        for (int32_t x = 0; x + 1 < Width(); ++x)
            MarkSquare(x, y);
    return RemoveMarked();
}

int32_t BoardState::RemoveMarked()
{
    int32_t count = 0;
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            if (m_grids.marks.At(x, y))
                RemoveOne(x, y, count);
    // No summary is played while explosion_chain is nonzero, which covers the removal Explode
    // performs before it resets the chain.
    if (count >= 1 && m_move.explosion_chain == 0)
        PlaySummary(count);
    // The multiplier is read before this pass raises it: 5 counted balls at cascade 2 add 5*2*10 =
    // 100.
    m_counters.level_score += count * m_counters.cascade * 10;
    if (count > 0)
    {
        ++m_counters.cascade;
        if (HasNoFreeBall())
            UpdateBallStates();
    }
    RebuildCellSprites();
    return count;
}

// A locked ball is unlocked and stays; any other goes, lowering its cell's counter. A pending
// ball's cell is free again afterwards.
void BoardState::RemoveOne(int32_t x, int32_t y, int32_t& count)
{
    // The mark is cleared first, so an unlocked ball survives unmarked and needs a new mark to be
    // removed.
    m_grids.marks.At(x, y) = false;
    const core::ptr<Ball> ball = m_grids.balls.At(x, y);
    if (ball && ball->locked)
    {
        PlayEffectOnCell("unlock", x, y);
        ball->locked = false;
        return;
    }
    const int32_t kind = ball ? ball->kind : 0;
    // Balls not flagged scored, and every removal made while m_inPlay is false (as in ClearOnWin),
    // add no points and no count.
    const bool counts = ball && m_inPlay && ball->scored;
    m_grids.balls.At(x, y).Reset();
    m_grids.pending.At(x, y) = false;
    const int32_t counter = m_grids.cells.At(x, y).counter;
    // The swap effect uses the counter before it is lowered: 2 plays cell_swap and 3 plays
    // cell_swap2.
    if (counter == 2 || counter == 3)
        PlayEffectOnCell(counter == 2 ? "cell_swap" : "cell_swap2", x, y);
    DecrementCell(m_grids.cells, x, y);
    if (counts)
        PlayEffectOnCell(PointsEffect(m_counters.cascade), x, y);
    const std::string removal = RemovalEffect(kind);
    if (!removal.empty())
        PlayEffectOnCell(removal, x, y);
    if (counts)
        ++count;
}

void BoardState::PlaySummary(int32_t count)
{
    // The multiplier here is the one the current pass scored with, because RemoveMarked raises it
    // only after this call.
    PlayEffect(SummaryEffect(m_counters.cascade, count, m_rules.line_length),
               {static_cast<float>(Width()) * m_cellWidth * 0.5f + m_cellWidth * 0.5f,
                static_cast<float>(Height()) * m_cellHeight * 0.5f + m_cellHeight * 0.5f});
}

int32_t BoardState::RemoveQueuedColors()
{
    // MarkColors adds to whatever is already marked. The queue is emptied whatever is removed.
    vodad::MarkColors(m_grids.marks, Kinds(), m_move.colors_to_remove);
    m_move.colors_to_remove.clear();
    return RemoveMarked();
}

void BoardState::Update()
{
    const uint32_t now = core::Clock::Get().Now();
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            // Held here: a fired bomb removes itself while it updates.
            const core::ptr<Ball> ball = m_grids.balls.At(x, y);
            if (ball)
                ball->Update(*this, now);
        }
    m_graphics.Update(now);
    // Queued colours wait until more than color_removal_delay has passed since the last colour
    // remover restarted the timer.
    if (m_move.phase == Phase::ColorRemoval &&
        now - m_move.color_removal_start > m_rules.color_removal_delay)
    {
        RemoveQueuedColors();
        m_move.phase = Phase::Idle;
    }
    UpdateEffects();
}

} // namespace vodad
