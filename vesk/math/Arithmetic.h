#pragma once

namespace math
{

// The smallest power of two not below n; 1 for n up to 1. Texture sizes are padded with it.
int NextPowerOfTwo(int n);

// Rounds to the nearest whole number; an exact half rounds down (2.5 gives 2, -2.5 gives -3).
float RoundHalfUp(float x);

} // namespace math
