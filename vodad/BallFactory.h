#pragma once

#include "vesk/core/ptr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace game
{
class Sprite;
}

namespace vodad
{

class Ball;

// Makes the balls of one board: the kinds a level allows, each with a weight and a first turn,
// and the bag of kinds for the current turn from which new balls are drawn with replacement.
// The bag holds each kind's share of the draws, not copies of it, so a level set's weights cost
// nothing in memory. Copied member by member with its board for undo.
class BallFactory
{
public:
    struct Kind
    {
        uint32_t delay = 0;  // first turn at which the kind may be drawn
        uint32_t weight = 0; // the kind's share of the draws from the bag
        core::ptr<game::Sprite> sprite;
    };

    BallFactory();

    // Enters the kind or replaces its entry; the bag shows it after the next rebuild.
    void SetKind(uint32_t kind, const core::ptr<game::Sprite>& sprite, uint32_t weight,
                 uint32_t delay);
    // A new ball of the kind on a clone of the kind's sprite, not placed yet; an empty handle for
    // a kind entered without a sprite (or not at all).
    core::ptr<Ball> Create(uint32_t kind) const;
    // A ball of a kind drawn from the bag; an empty handle when no kind can be drawn.
    core::ptr<Ball> CreateRandom();
    // The bag of the current turn: each kind whose delay has passed, weight times, in kind order.
    // A bag larger than kMaxBagSize is cut there (a draw reaches only its first 32768 anyway).
    void Rebuild();
    // One more turn, and its bag.
    void NextTurn();

    static constexpr uint32_t kMaxBagSize = 1u << 30;

    // Draws below `end` and at or past the previous share's end give `kind`.
    struct Share
    {
        uint32_t kind = 0;
        uint32_t end = 0;
        bool operator==(const Share& other) const { return kind == other.kind && end == other.end; }
    };

    std::map<uint32_t, Kind> kinds;
    std::vector<Share> bag;
    uint32_t turn = 0;
    float cell_width = 0.0f;
    float cell_height = 0.0f;
};

} // namespace vodad
