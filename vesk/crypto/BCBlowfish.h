#pragma once

#include "vesk/crypto/BlockCipher.h"

#include <cstdint>

namespace crypto
{

// Blowfish: 64-bit blocks read big-endian, 16 rounds, keys of any length from one byte (only the
// first 72 bytes matter).
class BCBlowfish final : public BlockCipher
{
public:
    BCBlowfish(const uint8_t* key, int length);

    int BlockSize() const override { return 8; }
    void EncryptBlock(uint8_t* block) override;
    void DecryptBlock(uint8_t* block) override;
    void Reset() override;

private:
    void KeySchedule(const uint8_t* key, int length);
    uint32_t F(uint32_t x) const;
    void Encipher(uint32_t& left, uint32_t& right) const;
    void Decipher(uint32_t& left, uint32_t& right) const;

    uint32_t m_s[4][256];
    uint32_t m_p[18];
};

} // namespace crypto
