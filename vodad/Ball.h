#pragma once

#include "vesk/core/ptr.h"

#include <cstdint>
#include <memory>

namespace game
{
class Sprite;
}

namespace vodad
{

class BoardState;
struct CellPos;

// Ball kinds: 1 to 7 the plain colours, then the special balls; the numbers board texts and move
// logs store. Scoped by a struct, not an enum class: the rules count with kinds.
struct BallKind
{
    enum : int32_t
    {
        FirstColor = 1,
        LastColor = 7,
        Hameleon = 8,
        Bomb = 9,
        Bad = 10,
        Freeze = 11,
        FirstRemover = 12,
        LastKind = 17,
    };
};

// A piece on the lines board with its own sprite: the plain coloured ball and the base of the
// special balls. The board asks it whether it matches another ball and lets it act when it
// arrives at the end of a move or is caught in a blast. Placed balls are visible; a ball never
// placed draws nothing.
class Ball
{
public:
    Ball(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight, int32_t kind);
    virtual ~Ball();
    Ball& operator=(const Ball&) = delete;

    // Same class and fields on a sprite of its own, so the copy animates by itself.
    virtual std::unique_ptr<Ball> Clone() const;
    virtual bool IsWildcard() const { return false; }
    // Advances the sprite to the frame-clock time now (ms). The board's own update calls it, once
    // a frame, with the board the ball stands on.
    virtual void Update(BoardState& board, uint32_t now);
    virtual void Draw();
    // True when the ball has acted and the move ends with it: no lines, no spawn.
    virtual bool OnArrive(BoardState& board);
    virtual void OnBlast(BoardState& board);
    // A plain ball matches a ball of its own kind.
    virtual bool Matches(const core::ptr<Ball>& other) const;

    // Both make the ball visible on the cell, its sprite's top-left corner at the cell's.
    void SetPosition(const CellPos& cell);
    void MoveTo(int32_t column, int32_t row);

    void PlayCreate();
    void PlayNext();
    void PlayAmbient();
    void PlaySelected();

    bool visible = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t kind;
    core::ptr<game::Sprite> sprite;
    float cell_width;
    float cell_height;
    bool locked = false;
    bool scored = true; // removing it counts for the score

protected:
    Ball(const Ball& other) = default;
    // The body of every kind's Clone: a copy made by the kind's copy constructor, given its own
    // clone of the sprite.
    template <class Kind> std::unique_ptr<Ball> CloneAs() const
    {
        return WithOwnSprite(std::unique_ptr<Ball>(new Kind(static_cast<const Kind&>(*this))));
    }
    void SetSpriteState(const char* name);

private:
    std::unique_ptr<Ball> WithOwnSprite(std::unique_ptr<Ball> copy) const;
};

// The matching test of the rules: both handles hold balls and either matches the other.
bool BallsMatch(const core::ptr<Ball>& a, const core::ptr<Ball>& b);

} // namespace vodad
