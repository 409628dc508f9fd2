#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/game/Board.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/Tile.h"
#include "vodad/Ball.h"
#include "vodad/BallFactory.h"
#include "vodad/BoardCell.h"
#include "vodad/BoardSpots.h"
#include "vodad/CellPos.h"
#include "vodad/MoveRecord.h"
#include "vodad/Phase.h"
#include "vodad/Suggestion.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace effects
{
class AffineAnimation;
}

namespace game
{
class Sprite;
}

namespace render
{
class IRender;
class IVertexBuffer;
} // namespace render

namespace vodad
{

// The state and rules of one lines board in play: the grids of balls, cells, pending new balls
// and removal marks, the ball factory, the counters of the rules, the play phase, the move in
// progress, the move log, the suggestion, the running effects and the graphics the board draws
// with. The board window owns it and one undo copy; their fields are read and written directly.
class BoardState
{
public:
    // Sees every named effect the board starts, with the point it starts at.
    using EffectObserver = std::function<void(const std::string& name, const math::Vec2& point)>;

    BoardState(int32_t width, int32_t height);
    explicit BoardState(int32_t size);
    ~BoardState();
    BoardState& operator=(const BoardState&) = delete;

    // The undo copy: idle, every ball cloned (full balls back to their ambient look); the
    // sprites, tiles, mesh, running effects and the queue of appeared balls stay shared.
    std::unique_ptr<BoardState> Clone() const;

    // Cell queries and selection.
    // 0 for a cell that does not exist, 1 for an empty one, else the cell's pending flag; a cell
    // off the board throws.
    uint8_t GetCellState(int32_t x, int32_t y) const;
    // Existing empty cells that are not pending, x outer and y inner.
    std::vector<CellPos> GetFreeCells() const;
    bool SelectBall(int32_t x, int32_t y);
    bool HasNoFreeBall() const;
    // Cleared cells over existing cells; 0 on a board without existing cells.
    float GetClearedShare() const;
    uint32_t CountCellsToClear() const;
    void ClearBalls();
    void SetBallKind(int32_t kind, const core::ptr<game::Sprite>& sprite, uint32_t weight,
                     uint32_t delay);

    // Lines and squares.
    // Balls matching the ball beyond (x, y) in one direction, as if the ball stood on (x, y).
    uint32_t RunLength(const core::ptr<Ball>& ball, int32_t x, int32_t y, int32_t dx,
                       int32_t dy) const;
    // The size of the lines the ball would complete on (x, y); 0 when none.
    uint32_t LineScore(const core::ptr<Ball>& ball, int32_t x, int32_t y) const;
    void MarkLine(int32_t x, int32_t y, int32_t dx, int32_t dy);
    void MarkSquare(int32_t x, int32_t y);
    // Removes the lines of grown balls on the board; the count of those that score.
    int32_t RemoveLines();
    int32_t RemoveSquares();
    // Removes the marked balls (locked ones are unlocked instead) and scores those that count.
    int32_t RemoveMarked();
    int32_t RemoveQueuedColors();

    // Moves.
    // The path from one cell to another, both included; empty when the target is out of reach.
    std::vector<CellPos> FindPath(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y) const;
    bool HasPath(int32_t x, int32_t y) const;
    bool MoveSelected(int32_t x, int32_t y);
    Suggestion FindSuggestion() const;
    void UpdateSuggestion();
    void EndMove();
    // The per-frame step: balls, the delayed colour removal, the effects.
    void Update();

    // Special balls.
    void RemoveColor(int32_t x, int32_t y, int32_t color);
    int32_t Freeze(int32_t x, int32_t y, int32_t turns);
    void Explode(int32_t x, int32_t y);
    void ClearOnWin();

    // Spawning and the new game.
    void SpawnBalls(uint32_t count);
    void UpdateBallStates();
    void NewGame();
    // The oldest ball of the queue of appeared balls; an empty handle when there is none.
    core::ptr<Ball> TakeNextBall();

    // Board text, move log and demo playback.
    void ParseBoardText(const std::string& text);
    void SaveGameLog(const std::string& fileName) const;
    void LoadGameLog(const std::string& fileName);
    void DemoStep();
    bool IsGameOver() const;

    // Resources and effects.
    void LoadGraphics();
    // Loads the shared table of named board effects on its first call only.
    static void LoadEffects();
    // Empties the shared table, so that the next LoadEffects reads the files again.
    static void ReleaseEffects();
    // The handles of the shared table, in loading order.
    static std::vector<std::string> EffectNames();
    // Starts "start_bomb" at the cell's top-left corner.
    void PlayEffectAt(int32_t x, int32_t y);
    // Starts a clone of the named template at the point plus the origin; an empty template is
    // skipped. Every named effect of the board starts here.
    void PlayEffect(const std::string& name, const math::Vec2& point);
    // The same at the centre of the cell.
    void PlayEffectOnCell(const std::string& name, int32_t x, int32_t y);
    void RebuildCellSprites();
    void UpdateCellHighlights();

    // Drawing and the end sequences.
    // Draws the board for the frame: grid, highlights, marker, balls with their overlays,
    // suggestion and effects, turned by the end animation once the board is no longer in play,
    // then the demo cursor.
    void Draw();
    // The win or lose effect half a cell right of and below the board's centre, and its music.
    void PlayWinSequence();
    void PlayLoseSequence();
    // The board's shape as text: "1" for a cell, "-" for a hole, a line per row, ".\n" last.
    void WriteCellMap(const std::string& fileName) const;
    // Empties the ball slots that a cell map names ("0" or "1") up to its first ".".
    void ReadCellMap(const std::string& name);

    int32_t Width() const { return static_cast<int32_t>(balls.width); }
    int32_t Height() const { return static_cast<int32_t>(balls.height); }

    game::Board<core::ptr<Ball>> balls;
    game::Board<BoardCell> cells;
    float origin_x = 0.0f;
    float origin_y = 0.0f;
    BallFactory factory;
    game::Board<bool> pending;
    game::Board<bool> marks;
    int32_t level_score = 0;
    int32_t move_count = 0;
    int32_t line_length = 5;
    int32_t balls_per_turn = 5;
    int32_t initial_balls = 5;
    Phase phase = Phase::Idle;
    int32_t selected_x = -1;
    int32_t selected_y = -1;
    int32_t target_x = 0;
    int32_t target_y = 0;
    std::vector<CellPos> path;
    float cell_width = 0.0f;
    float cell_height = 0.0f;
    int32_t cascade = 1;
    std::vector<MoveRecord> moves;
    uint32_t playback_index = 0;
    core::ptr<render::Tile> lock_tile;
    core::ptr<render::Tile> ice_tile;
    core::ptr<render::Tile> selection_tile;
    int32_t explosion_chain = 0;
    int32_t freeze_turns = 0;
    uint32_t color_removal_start = 0;
    std::vector<int32_t> colors_to_remove;
    bool demo = false;
    bool demo_first_select = true;
    bool board_shown = false;
    render::Tile cell_tile;
    core::ptr<render::IVertexBuffer> cell_mesh;
    int32_t cell_total = 0;
    int32_t cells_to_clear = 0;
    std::string board_text;
    effects::EffectPlayer effects;
    Suggestion suggestion;
    bool suggestion_shown = false;
    core::ptr<game::Sprite> suggest_start_sprite;
    core::ptr<game::Sprite> suggest_end_sprite;
    core::ptr<game::Sprite> highlight_sprite;
    game::Board<core::ptr<game::Sprite>> cell_sprites;
    render::Tile demo_cursor;
    float demo_cursor_x = 0.0f;
    float demo_cursor_y = 0.0f;
    std::deque<core::ptr<Ball>> appeared_balls;
    bool highlight_cells = false;
    uint32_t color_removal_delay = 2000;
    core::ptr<effects::AffineAnimation> end_animation;
    uint32_t end_animation_start = 0;
    // A seam for the board window and tests; copied with the board.
    EffectObserver effect_observer;

private:
    BoardState(const BoardState& other);

    math::Vec2 CellCentre(int32_t x, int32_t y) const;
    // What the rules of paths, spawning and the end of a game see of the board.
    game::Board<rules::Spot> Spots() const;
    // The kind of every ball, pending or not; 0 where there is none.
    game::Board<int32_t> Kinds() const;
    // After the moved ball's lines: the pending ball its target held finds a cell again.
    void ReplaceDisplaced(const core::ptr<Ball>& displaced);
    void WriteCellMesh();
    void RemoveOne(int32_t x, int32_t y, int32_t& count);
    void PlaySummary(int32_t count);
    void MarkEveryBall();
    bool PlayRecord(const MoveRecord& record);
    void PlaceRecordedBall(const MoveRecord& record);
    void DrawCell(render::IRender& renderer, int32_t x, int32_t y, uint32_t now);
    void DrawSuggestion();
    math::Rect CellRect(int32_t x, int32_t y, float grow) const;
    void PlayEndSequence(const std::string& effect, const std::string& music);
};

// Lowers the cell's counter by one while it is 2 or more.
void DecrementCell(game::Board<BoardCell>& cells, int32_t x, int32_t y);
// Fills the grid from a cell layer laid out as wide as the grid; cells past the layer's end keep
// their state.
void LoadCells(game::Board<BoardCell>& cells, const std::string& layer);

} // namespace vodad
