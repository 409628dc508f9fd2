#pragma once

#include <cstdint>
#include <vector>

namespace crypto
{

// A keyed cipher that transforms fixed-size blocks in place.
class BlockCipher
{
public:
    BlockCipher() = default;
    virtual ~BlockCipher() = default;
    BlockCipher(const BlockCipher&) = delete;
    BlockCipher& operator=(const BlockCipher&) = delete;

    virtual int BlockSize() const = 0;
    virtual void EncryptBlock(uint8_t* block) = 0;
    virtual void DecryptBlock(uint8_t* block) = 0;
    // Back to the state right after keying.
    virtual void Reset() = 0;

    // Keeps a copy of the key; an empty or missing key is a caller's bug and throws
    // std::invalid_argument.
    void SetKey(const uint8_t* key, int length);

protected:
    const std::vector<uint8_t>& Key() const { return m_key; }

private:
    std::vector<uint8_t> m_key;
};

} // namespace crypto
