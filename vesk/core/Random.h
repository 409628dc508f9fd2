#pragma once

#include "vesk/core/Singleton.h"

#include <cstdint>
#include <functional>

namespace core
{

// The one random source of the game, sprites and effects. Draws are 0 to 32767, as the effect
// maths assume, whatever the C library's rand() would give; seeded once from the time.
class Random : public Singleton<Random>
{
public:
    static constexpr int kMax = 32767;
    // Where Rand draws from instead of the generator; it answers 0 to kMax.
    using Source = std::function<int()>;

    Random();

    // Lets tests script the draws; an empty source restores the generator. Returns the previous
    // source.
    Source SetSource(Source source);

    // Restarts the sequence; the same seed gives the same draws.
    void Seed(uint64_t seed);
    // 0 to kMax.
    int Rand();
    // lo + Rand() % (hi - lo + 1): lo to hi, both included; a span wider than 32768 values
    // reaches only the first 32768. Reversed bounds are swapped.
    int RandomInt(int lo, int hi);
    // lo + (hi - lo) * Rand() / 32767: both ends reachable; reversed bounds work alike.
    float RandomFloat(float lo, float hi);

private:
    uint64_t m_state = 0;
    Source m_source;
};

} // namespace core
