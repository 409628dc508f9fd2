#pragma once

#include "vesk/crypto/ByteQueue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace crypto
{

class BlockCipher;

// Feeds a byte stream through a block cipher one whole block at a time. A mode is used once:
// Write any number of times, Finish, then GetResult or Read; Reset makes it usable again.
class Mode
{
public:
    static constexpr int kEncrypt = 1;
    static constexpr int kDecrypt = 0;

    // The cipher is borrowed and must outlive the mode; it is reset to its keyed state here.
    // Direction kEncrypt enciphers, any other value deciphers.
    Mode(BlockCipher& cipher, int direction);
    virtual ~Mode();
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    void Write(const uint8_t* data, uint32_t n);
    void Write(const std::string& data);
    // Pads a partial last block with the pad byte; the padding is not marked.
    void Finish();
    void SetPadByte(uint8_t pad) { m_padByte = pad; }

    uint32_t Read(uint8_t* destination, uint32_t n) { return m_output.Take(destination, n); }
    std::string GetResult() { return m_output.TakeAll(); }
    void Reset();

    // An upper bound of the output for n input bytes.
    uint32_t OutputSize(uint32_t n) const;

protected:
    virtual void ProcessBlock() = 0;

    BlockCipher& Cipher() const { return m_cipher; }
    bool Encrypting() const { return m_direction == kEncrypt; }
    uint8_t* Block() const { return m_block.get(); }

private:
    void ProcessWholeBlocks();

    BlockCipher& m_cipher;
    int m_direction;
    ByteQueue m_input;
    std::unique_ptr<uint8_t[]> m_block;
    ByteQueue m_output;
    uint8_t m_padByte = 0;
    uint32_t m_blockSize;
};

} // namespace crypto
