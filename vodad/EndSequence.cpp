/*
 * Starts a level's end by ending the board's level and playing its win or lose sequence. It then
 * reports, from the board's phase, when the first-stage length has passed.
 */
#include "vodad/EndSequence.h"

#include "vodad/BoardState.h"

namespace vodad
{

void EndSequence::Start(BoardState& board, bool won, uint32_t now)
{
    m_startTime = now;
    if (won)
    {
        board.EndLevel(true);
        board.PlayWinSequence();
    }
    else
    {
        board.EndLevel(false);
        board.PlayLoseSequence();
    }
}

bool EndSequence::Run(const BoardState& board, uint32_t now) const
{
    const bool won = board.GetPhase() == Phase::Won;
    // Any phase other than Won uses the lose length. Started at 5000 with 2000 ms, it returns true
    // from 7001.
    return now - m_startTime > (won ? win_anim_len1 : lose_anim_len1);
}

} // namespace vodad
