#pragma once

#include <cstdint>
#include <memory>

namespace vodad
{

class BoardState;

// A level in play: its board and the one undo copy, the play clock, the score of the levels
// before it and whether a suggestion was offered since the last move. The board window drives it
// frame by frame; undo brings back the board alone, since the clock and the offer belong to the
// time played, not to the board taken back.
class LevelPlay
{
public:
    // The delay (ms of play since the last move) after which an idle board shows a suggestion.
    explicit LevelPlay(uint32_t suggestDelay = 0);
    LevelPlay(LevelPlay&&) noexcept;
    LevelPlay& operator=(LevelPlay&&) noexcept;
    ~LevelPlay();

    // Throws the level away and starts a new board: the clock at 0, running from the first frame,
    // nothing offered and nothing to undo. The earlier levels' score stays.
    BoardState& Start(int32_t columns, int32_t rows);
    BoardState& Board() const { return *m_board; }

    void SetEarlierScore(uint32_t score) { m_earlierScore = score; }
    // The earlier levels' score and this level's.
    uint32_t TotalScore() const;

    // Keeps the board as it is now for undo; a move already counted is taken back in the copy,
    // since an undone move was never made.
    void KeepUndo(bool uncountMove);
    bool HasUndo() const { return m_undo != nullptr; }
    // The kept board comes back; once only.
    void Undo();

    // Ends the board's move: the play time from here on counts towards the next suggestion.
    void EndMove();
    // Shows a suggestion on an idle board once the delay has passed since the last move, once a
    // move, and not while paused.
    void OfferSuggestion();

    void Pause() { m_paused = true; }
    // The clock goes on from now (ms), not from where it stopped.
    void Resume(uint32_t now);
    bool IsPaused() const { return m_paused; }
    // Moves the clock on to now (ms) unless paused; true when a new whole second is reached.
    bool Tick(uint32_t now);
    uint32_t PlaySeconds() const { return m_playTime / 1000; }

private:
    std::unique_ptr<BoardState> m_board;
    std::unique_ptr<BoardState> m_undo;
    uint32_t m_earlierScore = 0;
    uint32_t m_suggestDelay = 0;
    bool m_offered = false;
    uint32_t m_playTime = 0;
    uint32_t m_lastTick = 0;
    bool m_clockStarted = false;
    bool m_paused = false;
    uint32_t m_lastMovePlayTime = 0;
};

} // namespace vodad
