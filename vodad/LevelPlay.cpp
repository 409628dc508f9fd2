#include "vodad/LevelPlay.h"

#include "vodad/BoardState.h"

namespace vodad
{

LevelPlay::LevelPlay(uint32_t suggestDelay) : m_suggestDelay(suggestDelay) {}

LevelPlay::LevelPlay(LevelPlay&&) noexcept = default;
LevelPlay& LevelPlay::operator=(LevelPlay&&) noexcept = default;
LevelPlay::~LevelPlay() = default;

BoardState& LevelPlay::Start(int32_t columns, int32_t rows)
{
    // The old board goes before the new one loads.
    m_board.reset();
    m_undo.reset();
    m_board = std::make_unique<BoardState>(columns, rows);
    m_offered = false;
    m_playTime = 0;
    m_clockStarted = false;
    m_paused = false;
    m_lastMovePlayTime = 0;
    return *m_board;
}

uint32_t LevelPlay::TotalScore() const
{
    return m_earlierScore + static_cast<uint32_t>(m_board->Counters().level_score);
}

void LevelPlay::KeepUndo(bool uncountMove)
{
    m_undo = m_board->Clone();
    if (uncountMove)
        m_undo->UncountMove();
}

void LevelPlay::Undo()
{
    if (m_undo)
        m_board = std::move(m_undo);
}

void LevelPlay::EndMove()
{
    m_board->EndMove();
    m_offered = false;
    m_lastMovePlayTime = m_playTime;
}

void LevelPlay::OfferSuggestion()
{
    // Measured with the play time counted up to the previous frame.
    if (m_board->GetPhase() != Phase::Idle || m_playTime - m_lastMovePlayTime <= m_suggestDelay ||
        m_paused || m_offered)
        return;
    m_board->UpdateSuggestion();
    m_offered = true;
}

void LevelPlay::Resume(uint32_t now)
{
    m_paused = false;
    m_lastTick = now;
}

bool LevelPlay::Tick(uint32_t now)
{
    if (m_paused)
        return false;
    // From the level's first frame: the time its screen took to load is no play.
    if (!m_clockStarted)
    {
        m_clockStarted = true;
        m_lastTick = now;
    }
    const uint32_t before = PlaySeconds();
    m_playTime += now - m_lastTick;
    m_lastTick = now;
    return PlaySeconds() != before;
}

} // namespace vodad
