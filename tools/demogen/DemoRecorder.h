#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vodad
{
class BoardState;
}

namespace demogen
{

// Plays one seeded game on the game's own board rules and writes its move log as a demo. The
// player is scripted: it takes the board's own suggestion when one scores, else the move that
// lines up the most balls of a kind, ties broken by the seeded random source.
class DemoRecorder
{
public:
    struct Setup
    {
        uint64_t seed = 1;
        std::string board_text;  // the level's board
        uint32_t colors = 5;     // plain colours in play
        uint32_t special = 0;    // weight of the joker and the bomb (0: none)
        uint32_t max_moves = 40; // the game stops here if the board is not full before
    };

    explicit DemoRecorder(const Setup& setup);
    ~DemoRecorder();
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    // Plays the game to its end; returns the number of moves made.
    uint32_t Play();
    // Writes the move log; false when the file cannot be written.
    bool Save(const std::string& fileName) const;

private:
    struct Move
    {
        int32_t from_x, from_y, to_x, to_y;
        uint32_t value;
    };

    bool ChooseMove(Move& move) const;
    void MakeMove(const Move& move);
    // Lets the frame clock run until a fired bomb or a colour removal has ended.
    void Settle();

    Setup m_setup;
    std::unique_ptr<vodad::BoardState> m_board;
};

} // namespace demogen
