/*
 * Blowfish block cipher keyed from a stored copy of the key: the constructor keeps the key through
 * SetKey and builds the P-array and S-boxes, and Reset rebuilds them from that copy. Each block is
 * read as two big-endian words, run through Encipher or Decipher, and written back in place.
 */
#include "vesk/crypto/BCBlowfish.h"

#include "vesk/crypto/BlowfishPi.h"

#include <cstring>
#include <utility>

namespace crypto
{

namespace
{
uint32_t ReadBigEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

void WriteBigEndian(uint32_t word, uint8_t* bytes)
{
    bytes[0] = uint8_t(word >> 24);
    bytes[1] = uint8_t(word >> 16);
    bytes[2] = uint8_t(word >> 8);
    bytes[3] = uint8_t(word);
}
} // namespace

BCBlowfish::BCBlowfish(const uint8_t* key, int length)
{
    // SetKey throws on an empty key before the schedule runs, so the modulo by length below never
    // sees 0.
    SetKey(key, length);
    KeySchedule(Key().data(), length);
}

void BCBlowfish::Reset()
{
    KeySchedule(Key().data(), static_cast<int>(Key().size()));
}

void BCBlowfish::KeySchedule(const uint8_t* key, int length)
{
    static_assert(sizeof(m_p) + sizeof(m_s) == sizeof(detail::kBlowfishPi));
    std::memcpy(m_p, detail::kBlowfishPi, sizeof(m_p));
    std::memcpy(m_s, detail::kBlowfishPi + 18, sizeof(m_s));

    int index = 0;
    for (uint32_t& p : m_p)
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
        {
            // Key bytes repeat cyclically: a 3-byte key abc gives the words abca, bcab, cabc and
            // so on.
            word = word << 8 | key[index];
            index = (index + 1) % length;
        }
        p ^= word;
    }

    uint32_t left = 0;
    uint32_t right = 0;
    // Encrypts a running block that starts at zero and overwrites the tables two words at a time,
    // 9 times for P and 512 for the S-boxes, each time using the partly updated tables.
    for (int i = 0; i < 18; i += 2)
    {
        Encipher(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s)
    {
        for (int i = 0; i < 256; i += 2)
        {
            Encipher(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

uint32_t BCBlowfish::F(uint32_t x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) +
           m_s[3][x & 0xFF];
}

void BCBlowfish::Encipher(uint32_t& left, uint32_t& right) const
{
    for (int i = 0; i < 16; ++i)
    {
        left ^= m_p[i];
        right ^= F(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[16];
    left ^= m_p[17];
}

void BCBlowfish::Decipher(uint32_t& left, uint32_t& right) const
{
    // Undoes Encipher by applying the P words in reverse, 17 down to 2 in the rounds and then 1
    // and 0 at the end.
    for (int i = 17; i > 1; --i)
    {
        left ^= m_p[i];
        right ^= F(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[1];
    left ^= m_p[0];
}

void BCBlowfish::EncryptBlock(uint8_t* block)
{
    uint32_t left = ReadBigEndian(block);
    uint32_t right = ReadBigEndian(block + 4);
    Encipher(left, right);
    WriteBigEndian(left, block);
    WriteBigEndian(right, block + 4);
}

void BCBlowfish::DecryptBlock(uint8_t* block)
{
    uint32_t left = ReadBigEndian(block);
    uint32_t right = ReadBigEndian(block + 4);
    Decipher(left, right);
    WriteBigEndian(left, block);
    WriteBigEndian(right, block + 4);
}

} // namespace crypto
