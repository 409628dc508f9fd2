#include "vodad/EndSequence.h"

#include "vodad/BoardState.h"

namespace vodad
{

void EndSequence::Start(BoardState& board, bool won, uint32_t now)
{
    m_startTime = now;
    if (won)
    {
        board.phase = Phase::Won;
        board.PlayWinSequence();
    }
    else
    {
        board.phase = Phase::Lost;
        board.PlayLoseSequence();
    }
}

bool EndSequence::Run(const BoardState& board, uint32_t now) const
{
    const bool won = board.phase == Phase::Won;
    return now - m_startTime > (won ? win_anim_len1 : lose_anim_len1);
}

} // namespace vodad
