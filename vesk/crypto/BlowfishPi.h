#pragma once

#include <cstdint>

namespace crypto::detail
{

// Blowfish starts from the digits of pi: the P-array takes the first 18 words, then the four
// S-boxes take 256 words each.
constexpr int kBlowfishPiWords = 18 + 4 * 256;
extern const uint32_t kBlowfishPi[kBlowfishPiWords];

} // namespace crypto::detail
