#pragma once

#include "vodad/Ball.h"

namespace vodad
{

// Holds back the coming spawn when it arrives; it vanishes without scoring.
class Freeze : public Ball
{
public:
    Freeze(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight, int32_t kind);

    std::unique_ptr<Ball> Clone() const override;
    bool OnArrive(BoardState& board) override;
    bool Matches(const core::ptr<Ball>& other) const override;

protected:
    friend class Ball; // its CloneAs copies
    Freeze(const Freeze& other) = default;
};

} // namespace vodad
