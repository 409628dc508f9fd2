/*
 * Buffers written bytes in an input queue and, whenever a whole block is there, moves it into the
 * working block, lets the derived mode transform it in place and appends the result to the output
 * queue. Finish pads a partial tail with the pad byte and sends it down the same path. Reset
 * empties both queues and zeroes the block.
 */
#include "vesk/crypto/Mode.h"

#include "vesk/crypto/BlockCipher.h"

#include <limits>
#include <stdexcept>

namespace crypto
{

namespace
{
uint32_t CheckedBlockSize(const BlockCipher& cipher)
{
    const int size = cipher.BlockSize();
    // A size of zero would keep the loop in ProcessWholeBlocks running forever, and a negative one
    // would wrap to a huge unsigned size.
    if (size <= 0)
        throw std::invalid_argument("a cipher mode needs a block size of at least one byte");
    return static_cast<uint32_t>(size);
}
} // namespace

Mode::Mode(BlockCipher& cipher, int direction)
    : m_cipher(cipher), m_direction(direction), m_blockSize(CheckedBlockSize(cipher))
{
    m_block = std::make_unique<uint8_t[]>(m_blockSize);
    m_cipher.Reset();
}

Mode::~Mode() = default;

void Mode::Write(const uint8_t* data, uint32_t n)
{
    m_input.Append(data, n);
    ProcessWholeBlocks();
}

void Mode::Write(const std::string& data)
{
    m_input.Append(data);
    ProcessWholeBlocks();
}

void Mode::ProcessWholeBlocks()
{
    while (m_input.Length() >= m_blockSize)
    {
        m_input.Take(m_block.get(), m_blockSize);
        ProcessBlock();
        m_output.Append(m_block.get(), m_blockSize);
    }
}

void Mode::Finish()
{
    // Nothing pending means no padding block: 32 bytes written with a 16-byte block leave an empty
    // queue here.
    if (m_input.Length() == 0)
        return;
    // With a 16-byte block and 5 bytes pending, 11 pad bytes are appended.
    while (m_input.Length() < m_blockSize)
        m_input.AppendByte(m_padByte);
    Write(nullptr, 0);
}

void Mode::Reset()
{
    m_cipher.Reset();
    // The new array is value-initialised, so the block starts zeroed; direction and pad byte are
    // kept.
    m_block = std::make_unique<uint8_t[]>(m_blockSize);
    m_input.Clear();
    m_output.Clear();
}

uint32_t Mode::OutputSize(uint32_t n) const
{
    if (n == 0 || m_blockSize == 1)
        return n;
    // Room for one extra padded block; n = 20 with a 16-byte block gives 36, while at most 32 come
    // out.
    const uint64_t bound = uint64_t(n) + m_blockSize;
    return bound > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(bound);
}

} // namespace crypto
