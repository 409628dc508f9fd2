#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vodad
{

class BoardState;

// The demo playback of the board window: the recorded games it plays one after another, the
// pace of their records and the pause between one game's end and the next game's start.
class DemoPlayback
{
public:
    // The list file, or the one demo file, the window names.
    explicit DemoPlayback(std::string listPath = {});

    // Reads the demo names ("Loading demos..."): the lines of a list file (one whose second
    // "."-piece is "list"), else the path alone; then the first is the current demo.
    void ReadList();
    // Turns a fresh board into the replay of the current demo: its board and moves, silent.
    void Load(BoardState& board);
    // Plays the board's next record once a step is due, unless "demo_paused" holds it.
    void Step(BoardState& board, uint32_t now);
    // The replayed game has ended; the first call counts.
    void End(uint32_t now);
    // Moves on to the next demo once the pause after the end has passed; true when the window
    // has to start it. An empty list has nothing to move on to.
    bool Rotate(uint32_t now);

    const std::string& ListPath() const { return m_listPath; }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::string m_listPath;
    uint32_t m_stepTime = 0;
    std::vector<std::string> m_names;
    std::string m_currentDemo;
    uint32_t m_index = 0;
    uint32_t m_endTime = 0;
    bool m_ending = false;
};

} // namespace vodad
