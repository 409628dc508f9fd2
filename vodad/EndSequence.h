#pragma once

#include <cstdint>

namespace vodad
{

class BoardState;

// The end of a level on the board window: the win or lose effect and its music play over the
// final position, and the level ends after the first stage. Won or lost, the board stays under the
// dialog, so that the player sees how the level ended: the next level replaces it.
class EndSequence
{
public:
    // Puts the board into its won or lost phase and starts the sequence at now (ms).
    void Start(BoardState& board, bool won, uint32_t now);
    // One frame of the sequence of the board's phase; true once the level is over.
    bool Run(const BoardState& board, uint32_t now) const;

    // The stages of the win and of the lose sequence (ms); the second stages are read from the
    // window's element but no longer run.
    uint32_t win_anim_len1 = 2000;
    uint32_t win_anim_len2 = 4000;
    uint32_t lose_anim_len1 = 2000;
    uint32_t lose_anim_len2 = 4000;

private:
    uint32_t m_startTime = 0;
};

} // namespace vodad
