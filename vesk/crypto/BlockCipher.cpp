/*
 * Validates and copies a cipher's key, which subclasses read back through Key() when they rebuild
 * their state.
 */
#include "vesk/crypto/BlockCipher.h"

#include <stdexcept>

namespace crypto
{

void BlockCipher::SetKey(const uint8_t* key, int length)
{
    if (!key || length <= 0)
        throw std::invalid_argument("a cipher key needs at least one byte");
    m_key.assign(key, key + length);
}

} // namespace crypto
