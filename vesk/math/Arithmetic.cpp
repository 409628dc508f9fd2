#include "vesk/math/Arithmetic.h"

#include <cmath>

namespace math
{

int NextPowerOfTwo(int n)
{
    // Past 2^30 the next power does not fit an int: stop there rather than overflow.
    int power = 1;
    while (power < n && power < (1 << 30))
        power *= 2;
    return power;
}

float RoundHalfUp(float x)
{
    const float whole = std::floor(x);
    return x - whole > 0.5f ? whole + 1.0f : whole;
}

} // namespace math
