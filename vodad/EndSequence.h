#pragma once

#include <cstdint>

namespace vodad
{

class BoardState;

// The end of a level on the board window, in two stages: the win or lose effect and its music,
// then the board cleared away, then the end. A won level ends after the first stage and keeps its
// board under the dialog: the next level replaces it.
class EndSequence
{
public:
    // Puts the board into its won or lost phase and starts the sequence at now (ms).
    void Start(BoardState& board, bool won, uint32_t now);
    // One frame of the sequence of the board's phase; true once the level is over.
    bool Run(BoardState& board, uint32_t now);

    // The stages of the win and of the lose sequence (ms).
    uint32_t win_anim_len1 = 2000;
    uint32_t win_anim_len2 = 4000;
    uint32_t lose_anim_len1 = 2000;
    uint32_t lose_anim_len2 = 4000;

private:
    uint32_t m_startTime = 0;
    bool m_secondStage = false;
};

} // namespace vodad
