/*
 * Checks crypto::ByteQueue, a first-in first-out byte buffer. Appends add at the back, Take and
 * TakeAll remove from the front, and Peek copies from an offset past the front without removing.
 * The capacity cases show it doubling when that is enough and growing to exactly the needed size
 * otherwise.
 */
#include "vesk/crypto/ByteQueue.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ByteQueue, TakesBytesInTheOrderTheyCame)
{
    crypto::ByteQueue queue;
    queue.Append(std::string("abc\0de", 6));
    queue.AppendByte('f');
    queue.Append(nullptr, 0);
    uint8_t out[4] = {};
    EXPECT_EQ(queue.Take(out, 2), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "ab");
    EXPECT_EQ(queue.TakeAll(), std::string("c\0def", 5));
    EXPECT_EQ(queue.TakeAll(), "");
    EXPECT_EQ(queue.Take(out, 4), 0u);
}

TEST(ByteQueue, PeekCopiesWithoutRemoving)
{
    crypto::ByteQueue queue;
    queue.Append("0123456789");
    uint8_t skipped[3];
    queue.Take(skipped, 3);
    uint8_t out[8] = {};
    // Three bytes were taken, so offset 2 starts at "5"; from offset 5 only two of the seven bytes
    // remain.
    EXPECT_EQ(queue.Peek(2, out, 3), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "567");
    EXPECT_EQ(queue.Peek(5, out, 8), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), "89");
    EXPECT_EQ(queue.Peek(7, out, 8), 0u);
    EXPECT_EQ(queue.Length(), 7u);
}

// Many appends cost a number of copies that grows with the log of the length, not the length.
TEST(ByteQueue, DoublesOrGrowsToTheNeededSize)
{
    struct Case
    {
        uint32_t appended;
        uint32_t pieces;
        uint32_t capacity;
    };
    for (const Case& c :
         {Case{65536, 1, 65536}, Case{65537, 1, 131072}, Case{131072, 1, 131072},
          Case{131073, 1, 131073}, Case{300000, 1, 300000}, Case{1000000, 100, 1048576}})
    {
        SCOPED_TRACE(c.appended);
        crypto::ByteQueue queue;
        const uint32_t piece = c.appended / c.pieces;
        const std::vector<uint8_t> bytes(piece, 7);
        for (uint32_t i = 0; i < c.pieces; ++i)
            queue.Append(bytes.data(), piece);
        EXPECT_EQ(queue.Capacity(), c.capacity);
        EXPECT_EQ(queue.Length(), c.appended);
    }
}

TEST(ByteQueue, GrowingKeepsTheUnreadBytes)
{
    crypto::ByteQueue queue;
    std::vector<uint8_t> bytes(60000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i % 251);
    queue.Append(bytes.data(), 60000);
    std::vector<uint8_t> head(1000);
    queue.Take(head.data(), 1000);
    queue.Append(bytes.data(), 60000);
    // 59000 unread bytes plus 60000 new ones make 119000, more than 65536 but within its double.
    EXPECT_EQ(queue.Capacity(), 131072u);

    const std::string all = queue.TakeAll();
    ASSERT_EQ(all.size(), 119000u);
    EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.begin() + 59000),
              std::vector<uint8_t>(bytes.begin() + 1000, bytes.end()));
    EXPECT_EQ(std::vector<uint8_t>(all.begin() + 59000, all.end()), bytes);
}

TEST(ByteQueue, EmptiedQueueReusesItsBufferFromTheFront)
{
    crypto::ByteQueue queue;
    const std::vector<uint8_t> bytes(40000, 1);
    std::vector<uint8_t> out(40000);
    for (int round = 0; round < 10; ++round)
    {
        queue.Append(bytes.data(), 40000);
        EXPECT_EQ(queue.Take(out.data(), 40000), 40000u);
    }
    // Each round empties the queue, so the next 40000 bytes start at the front and capacity stays
    // 65536.
    EXPECT_EQ(queue.Capacity(), 65536u);
}
