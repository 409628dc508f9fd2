#pragma once

#include "vodad/Ball.h"

namespace vodad
{

// The blocker: matches nothing but the joker.
class Bad : public Ball
{
public:
    Bad(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight, int32_t kind);

    std::unique_ptr<Ball> Clone() const override;
    bool Matches(const core::ptr<Ball>& other) const override;

protected:
    friend class Ball; // its CloneAs copies
    Bad(const Bad& other) = default;
};

} // namespace vodad
