#pragma once

#include "vodad/Ball.h"

namespace vodad
{

// Removes every ball of its colour after the board's delay, when it arrives or is caught in a
// blast; it vanishes at once without scoring.
class RemoveColor : public Ball
{
public:
    RemoveColor(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight,
                int32_t kind, int32_t removedColor);

    std::unique_ptr<Ball> Clone() const override;
    bool OnArrive(BoardState& board) override;
    void OnBlast(BoardState& board) override;
    bool Matches(const core::ptr<Ball>& other) const override;

    int32_t color; // the colour kind it removes

protected:
    friend class Ball; // its CloneAs copies
    RemoveColor(const RemoveColor& other) = default;
};

} // namespace vodad
