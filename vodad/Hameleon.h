#pragma once

#include "vodad/Ball.h"

namespace vodad
{

// The joker: matches every ball, but never anchors a line of its own.
class Hameleon : public Ball
{
public:
    Hameleon(const core::ptr<game::Sprite>& sprite, float cellWidth, float cellHeight,
             int32_t kind);

    std::unique_ptr<Ball> Clone() const override;
    bool IsWildcard() const override { return true; }
    bool Matches(const core::ptr<Ball>& other) const override;

protected:
    friend class Ball; // its CloneAs copies
    Hameleon(const Hameleon& other) = default;
};

} // namespace vodad
