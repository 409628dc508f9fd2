#include "vodad/EndSequence.h"

#include "vodad/BoardState.h"

namespace vodad
{

void EndSequence::Start(BoardState& board, bool won, uint32_t now)
{
    m_startTime = now;
    if (won)
    {
        board.phase = BoardState::kPhaseWon;
        board.PlayWinSequence();
    }
    else
    {
        board.phase = BoardState::kPhaseLost;
        board.PlayLoseSequence();
    }
    m_secondStage = false;
}

bool EndSequence::Run(BoardState& board, uint32_t now)
{
    const bool won = board.phase == BoardState::kPhaseWon;
    const uint32_t first = won ? win_anim_len1 : lose_anim_len1;
    const uint32_t second = won ? win_anim_len2 : lose_anim_len2;
    const uint32_t elapsed = now - m_startTime;
    if (won && elapsed > first)
        return true;
    if (elapsed > first && !m_secondStage)
    {
        board.ClearOnWin();
        m_secondStage = true;
    }
    return elapsed > second && m_secondStage;
}

} // namespace vodad
