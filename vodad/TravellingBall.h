#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Vec2.h"

namespace game
{
class Sprite;
}

namespace vodad
{

// The ball of a move under way, between the cells of its path: its kind's sprite and where its
// top-left corner stands, in board units. No sprite: no ball travels.
struct TravellingBall
{
    core::ptr<game::Sprite> sprite;
    math::Vec2 position;
};

} // namespace vodad
