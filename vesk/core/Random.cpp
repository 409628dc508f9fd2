#include "vesk/core/Random.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace core
{
namespace
{
uint64_t SeedFromTime()
{
    // The calendar second keeps runs in different seconds apart; the steady clock's nanoseconds
    // keep apart runs started within the same second too.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(std::time(nullptr)) * 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(ticks);
}

constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
} // namespace

Random::Random()
{
    Seed(SeedFromTime());
}

void Random::Seed(uint64_t seed)
{
    m_state = 0;
    Rand();
    m_state += seed;
    Rand();
}

Random::Source Random::SetSource(Source source)
{
    return std::exchange(m_source, std::move(source));
}

int Random::Rand()
{
    if (m_source)
        return m_source();
    // PCG32 (XSH RR): well mixed in every bit, so its top 15 bits are a fair 0..32767.
    const uint64_t old = m_state;
    m_state = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    const uint32_t out = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    return static_cast<int>(out >> 17u);
}

int Random::RandomInt(int lo, int hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    // In 64 bits: hi - lo + 1 overflows int for a range wider than half the int range.
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    return static_cast<int>(lo + Rand() % span);
}

float Random::RandomFloat(float lo, float hi)
{
    return static_cast<float>(lo + (hi - lo) * (Rand() / 32767.0));
}

} // namespace core
