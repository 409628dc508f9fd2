#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/game/Board.h"
#include "vesk/math/Vec2.h"
#include "vodad/Ball.h"
#include "vodad/BallFactory.h"
#include "vodad/BoardCell.h"
#include "vodad/BoardGraphics.h"
#include "vodad/BoardGrids.h"
#include "vodad/BoardSpots.h"
#include "vodad/CellPos.h"
#include "vodad/MoveInProgress.h"
#include "vodad/MoveLog.h"
#include "vodad/MoveRecord.h"
#include "vodad/Phase.h"
#include "vodad/PlayCounters.h"
#include "vodad/RuleSettings.h"
#include "vodad/ShownSuggestion.h"
#include "vodad/Suggestion.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vodad
{

// The state and rules of one lines board in play: the grids, the ball factory, the rules'
// settings and counters, the move in progress, the move log, the suggestion and the running
// effects, and the graphics that draw them. LevelPlay owns it and one undo copy.
class BoardState
{
public:
    // Sees every named effect the board starts, with the point it starts at.
    using EffectObserver = std::function<void(const std::string& name, const math::Vec2& point)>;

    // Loads the shared effect table and the board's graphics.
    BoardState(int32_t width, int32_t height);
    // A square board, size by size; the game does not call it, its boards come from board texts.
    explicit BoardState(int32_t size);
    ~BoardState();
    BoardState& operator=(const BoardState&) = delete;

    // The undo copy: idle, every ball cloned (full balls back to their ambient look); the
    // sprites, tiles, mesh, running effects and the queue of appeared balls stay shared.
    std::unique_ptr<BoardState> Clone() const;

    // Size, geometry and settings.
    int32_t Width() const { return static_cast<int32_t>(m_grids.balls.width); }
    int32_t Height() const { return static_cast<int32_t>(m_grids.balls.height); }
    float CellWidth() const { return m_cellWidth; }
    float CellHeight() const { return m_cellHeight; }
    // In board units; balls made from the next ClearBalls or NewGame on take it.
    void SetCellSize(float width, float height);
    // Where the board's top-left corner lies for the effects it starts, which take it as their
    // offset; the game does not call it and leaves the corner at (0, 0).
    void SetOrigin(const math::Vec2& origin) { m_origin = origin; }
    const RuleSettings& Rules() const { return m_rules; }
    void SetRules(const RuleSettings& rules) { m_rules = rules; }

    // Cells and balls. A cell off the board throws.
    bool Contains(int32_t x, int32_t y) const { return m_grids.balls.Contains(x, y); }
    const core::ptr<Ball>& BallAt(int32_t x, int32_t y) const { return m_grids.balls.At(x, y); }
    bool IsPending(int32_t x, int32_t y) const { return m_grids.pending.At(x, y); }
    const BoardCell& CellAt(int32_t x, int32_t y) const { return m_grids.cells.At(x, y); }
    bool IsMarked(int32_t x, int32_t y) const { return m_grids.marks.At(x, y); }
    // Puts the ball, or nothing, on the cell, pending or grown; the ball keeps its own place.
    void PlaceBall(int32_t x, int32_t y, const core::ptr<Ball>& ball, bool pending = false);
    const BallFactory& Factory() const { return m_factory; }
    // Cells of the playing area, and of them those with a counter to clear, as the board text
    // gave them.
    int32_t CellTotal() const { return m_grids.cell_total; }
    int32_t CellsToClearAtStart() const { return m_grids.cells_to_clear; }
    // 0 for a cell that does not exist, 1 for an empty one, else the cell's pending flag; a cell
    // off the board throws.
    uint8_t GetCellState(int32_t x, int32_t y) const;
    // Existing empty cells that are not pending, x outer and y inner.
    std::vector<CellPos> GetFreeCells() const;
    bool HasNoFreeBall() const;
    // Cleared cells over existing cells; 0 on a board without existing cells. The game does not
    // call it: it measures its progress with CountCellsToClear.
    float GetClearedShare() const;
    uint32_t CountCellsToClear() const;
    void ClearBalls();
    void SetBallKind(int32_t kind, const core::ptr<game::Sprite>& sprite, uint32_t weight,
                     uint32_t delay);

    // The play: its phase, the move under way and the counters.
    Phase GetPhase() const { return m_move.phase; }
    void SetPhase(Phase phase) { m_move.phase = phase; }
    // The end of the level: won or lost.
    void EndLevel(bool won) { m_move.phase = won ? Phase::Won : Phase::Lost; }
    // The selected ball, the move's target and path, and what its special balls still do.
    const MoveInProgress& CurrentMove() const { return m_move; }
    // The level score, the moves, the multiplier and the turns without new balls.
    const PlayCounters& Counters() const { return m_counters; }
    // Takes back the count of the move under way: the undo copy's move was never made.
    void UncountMove() { --m_counters.move_count; }
    // A board in play scores its removals and draws its grid flat; out of play the end
    // animation turns it.
    bool IsInPlay() const { return m_inPlay; }
    void SetInPlay(bool inPlay) { m_inPlay = inPlay; }

    // Lines and squares.
    // Balls matching the ball beyond (x, y) in one direction, as if the ball stood on (x, y).
    uint32_t RunLength(const core::ptr<Ball>& ball, int32_t x, int32_t y, int32_t dx,
                       int32_t dy) const;
    // The size of the lines the ball would complete on (x, y); 0 when none.
    uint32_t LineScore(const core::ptr<Ball>& ball, int32_t x, int32_t y) const;
    void MarkLine(int32_t x, int32_t y, int32_t dx, int32_t dy);
    void MarkSquare(int32_t x, int32_t y);
    // Removes and scores every two-by-two square of matching grown balls, as the lines'
    // removal does lines, and returns the count removed; the game does not call it, as its rules
    // remove lines only.
    int32_t RemoveSquares();

    // Moves.
    bool SelectBall(int32_t x, int32_t y);
    // The path from one cell to another, both included; empty when the target is out of reach.
    std::vector<CellPos> FindPath(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y) const;
    bool HasPath(int32_t x, int32_t y) const;
    bool MoveSelected(int32_t x, int32_t y);
    void EndMove();
    // The per-frame step: balls, the cell highlights, the delayed colour removal, the effects.
    void Update();

    // The suggestion.
    Suggestion FindSuggestion() const;
    // Finds the suggestion and shows its rings.
    void UpdateSuggestion();
    const Suggestion& GetSuggestion() const { return m_suggestion.move; }
    bool IsSuggestionShown() const { return m_suggestion.shown; }
    void HideSuggestion() { m_suggestion.shown = false; }

    // Special balls.
    void RemoveColor(int32_t x, int32_t y, int32_t color);
    int32_t Freeze(int32_t x, int32_t y, int32_t turns);
    void Explode(int32_t x, int32_t y);
    // Unlocks, then removes every ball without scoring, to empty a won board; the game does not
    // call it.
    void ClearOnWin();

    // Spawning and the new game.
    void NewGame();
    // The balls that appeared and are still to be announced, oldest first.
    const std::deque<core::ptr<Ball>>& AppearedBalls() const { return m_appearedBalls; }
    // The oldest ball of the queue of appeared balls; an empty handle when there is none.
    core::ptr<Ball> TakeNextBall();

    // Board text, move log and demo playback.
    void ParseBoardText(const std::string& text);
    // The board text and moves of the game, how far a replay of them has come, and whether the
    // board replays them.
    const MoveLog& GameLog() const { return m_log; }
    // Replaces the file whole; one the player may not read, or anything but a plain file, is
    // left alone (and the player told once a run), without waiting on it.
    void SaveGameLog(const std::string& fileName) const;
    void LoadGameLog(const std::string& fileName);
    // A demo board replays its log: it spawns nothing itself and records nothing.
    void SetDemo(bool demo) { m_log.demo = demo; }
    void DemoStep();
    bool IsGameOver() const;
    // The board's shape as text: "1" for a cell, "-" for a hole, a line per row, ".\n" last.
    void WriteCellMap(const std::string& fileName) const;
    // Empties the ball slots that a cell map names ("0" or "1") up to its first ".", such as the
    // places of a shape WriteCellMap wrote; the game calls neither cell map function.
    void ReadCellMap(const std::string& name);

    // Effects.
    // Loads the shared table of named board effects on its first call only.
    static void LoadEffects();
    // Empties the shared table, so that the next LoadEffects reads the files again.
    static void ReleaseEffects();
    // The handles of the shared table, in loading order.
    static std::vector<std::string> EffectNames();
    // Starts "start_bomb" at the cell's top-left corner.
    void PlayEffectAt(int32_t x, int32_t y);
    // The win or lose effect half a cell right of and below the board's centre, and its music.
    void PlayWinSequence();
    void PlayLoseSequence();
    const effects::EffectPlayer& Effects() const { return m_effects; }
    void SetEffectsSilent(bool silent) { m_effects.SetSilent(silent); }
    // A seam for tests, which journal the effects; the game sets none. Copied with the board.
    void SetEffectObserver(EffectObserver observer) { m_effectObserver = std::move(observer); }

    // Graphics.
    BoardGraphics& Graphics() { return m_graphics; }
    const BoardGraphics& Graphics() const { return m_graphics; }
    // Writes the cell mesh and the highlights from the cells as they are now.
    void RebuildCellSprites();
    // Draws the frame without changing the board; the travelling ball over the rest.
    void Draw(const TravellingBall& travelling = {}) const { m_graphics.Draw(*this, travelling); }

private:
    BoardState(const BoardState& other);

    math::Vec2 CellCentre(int32_t x, int32_t y) const;
    // Starts a clone of the named template at the point plus the origin; an empty template is
    // skipped. Every named effect of the board starts here.
    void PlayEffect(const std::string& name, const math::Vec2& point);
    // Starts the named effect at the centre of the cell.
    void PlayEffectOnCell(const std::string& name, int32_t x, int32_t y);
    // The colours the delayed removal queued, once its delay is over.
    int32_t RemoveQueuedColors();
    // Removes every line of grown balls; the count of removed balls that score.
    int32_t RemoveLines();
    // Removes the marked balls (locked ones are unlocked instead) and scores those that count.
    int32_t RemoveMarked();
    // Places up to count new pending balls on free cells.
    void SpawnBalls(uint32_t count);
    // Grows every pending ball.
    void UpdateBallStates();
    // Shows the rings of the suggestion.
    void ShowSuggestion(const Suggestion& suggestion);
    // What the rules of paths, spawning and the end of a game see of the board.
    game::Board<vodad::Spot> Spots() const;
    // The kind of every ball, pending or not; 0 where there is none.
    game::Board<int32_t> Kinds() const;
    // After the moved ball's lines: the pending ball its target held finds a cell again.
    void ReplaceDisplaced(const core::ptr<Ball>& displaced);
    void RemoveOne(int32_t x, int32_t y, int32_t& count);
    void PlaySummary(int32_t count);
    void MarkEveryBall();
    bool PlayRecord(const MoveRecord& record);
    void PlaceRecordedBall(const MoveRecord& record);
    void PlayEndSequence(const std::string& effect, const std::string& music);
    // Moves the running effects on to the frame clock.
    void UpdateEffects() { m_effects.Update(); }

    BoardGrids m_grids;
    BallFactory m_factory;
    RuleSettings m_rules;
    float m_cellWidth = 0.0f;
    float m_cellHeight = 0.0f;
    math::Vec2 m_origin;
    MoveInProgress m_move;
    PlayCounters m_counters;
    bool m_inPlay = false;
    MoveLog m_log;
    ShownSuggestion m_suggestion;
    std::deque<core::ptr<Ball>> m_appearedBalls;
    effects::EffectPlayer m_effects;
    EffectObserver m_effectObserver;
    BoardGraphics m_graphics;
};

// Lowers the cell's counter by one while it is 2 or more.
void DecrementCell(game::Board<BoardCell>& cells, int32_t x, int32_t y);
// Fills the grid from a cell layer laid out as wide as the grid; cells past the layer's end keep
// their state.
void LoadCells(game::Board<BoardCell>& cells, const std::string& layer);

} // namespace vodad
