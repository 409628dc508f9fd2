/*
 * Checks ReadAll and ReadText: ReadAll gathers a stream's bytes from its current position to the
 * end and keeps only what Read delivers, even when Size claims far more. ReadText stops at the
 * first zero byte.
 */
#include "vesk/io/ReadAll.h"

#include "tests/support/StreamOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Claims more bytes than it has, as a damaged pack entry or a truncated file may.
class ShortStream final : public io::IStream
{
public:
    bool IsOpen() override { return true; }
    bool CanRead() override { return true; }
    bool CanWrite() override { return false; }
    // Claims almost 4 GiB but delivers only "abc".
    uint32_t Size() override { return 0xFFFFFFF0u; }
    bool Eof() override { return m_position >= 3; }
    uint32_t Seek(uint32_t position) override { return m_position = position; }
    uint32_t Tell() override { return m_position; }
    uint32_t Read(void* buffer, uint32_t length) override
    {
        const uint32_t count = m_position < 3 ? std::min(length, 3 - m_position) : 0;
        std::memcpy(buffer, "abc" + m_position, count);
        m_position += count;
        return count;
    }
    void Write(const void*, uint32_t) override {}
    std::string Name() override { return "short"; }

private:
    uint32_t m_position = 0;
};
} // namespace

TEST(ReadAll, ReadsFromThePositionToTheEnd)
{
    const std::string bytes(200000, 'x');
    auto stream = test::StreamOf(bytes + "tail");
    EXPECT_EQ(io::ReadAll(*stream), bytes + "tail");
    // After a seek, only the bytes from that position onward are returned.
    stream->Seek(200000);
    EXPECT_EQ(io::ReadAll(*stream), "tail");
}

TEST(ReadAll, KeepsOnlyWhatAStreamDelivers)
{
    ShortStream stream;
    // The result holds only the three bytes delivered, not the claimed size.
    EXPECT_EQ(io::ReadAll(stream), "abc");
}

TEST(ReadAll, TextEndsAtItsFirstZeroByte)
{
    auto stream = test::StreamOf(std::string("ab\0cd", 5));
    // The bytes after the zero, "cd", are dropped from the text.
    EXPECT_EQ(io::ReadText(*stream), "ab");
}
