#pragma once

#include "vodad/Ball.h"

namespace vodad
{

// Clears the three-by-three square around it. A move fires it (its fuse is the sprite's "fire"
// state); a blast sets it off at once.
class Bomb : public Ball
{
public:
    Bomb(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight, int32_t kind);

    std::unique_ptr<Ball> Clone() const override;
    // Explodes once the fuse has burnt; the blast removes the bomb itself.
    void Update(BoardState& board, uint32_t now) override;
    bool OnArrive(BoardState& board) override;
    void OnBlast(BoardState& board) override;
    bool Matches(const core::ptr<Ball>& other) const override;

    // Fired by a move or caught in a blast: its update sets it off once the fuse has burnt.
    bool armed = false;

protected:
    friend class Ball; // its CloneAs copies
    Bomb(const Bomb& other) = default;
};

} // namespace vodad
