/*
 * Checks the byte layout of BinaryWriter and BinaryReader fields: little-endian 32-bit ints,
 * unsigned ints and floats, strings as a 4-byte count followed by their bytes, and signed chars.
 * It also checks how the reader handles damaged input: it marks itself failed, returns zero or an
 * empty string, and reads nothing after the damage. Bytes wraps a string in a readable stream, so
 * reader tests need no file.
 */
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/File.h"
#include "vesk/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
core::ptr<io::IStream> Bytes(const std::string& bytes)
{
    return test::StreamOf(bytes);
}
} // namespace

TEST(BinaryFields, WriteTheExactLittleEndianBytes)
{
    test::TempDir dir;
    {
        io::BinaryWriter writer(
            core::make_ptr<io::File>(dir.File("fields.bin"), io::File::MODE_WRITE));
        writer.WriteInt(1);
        writer.WriteInt(-2);
        writer.WriteUInt(0xA1B2C3D4u);
        writer.WriteFloat(1.0f);
        writer.WriteString("abc");
        writer.WriteString("");
    }
    // Trace: 1 is 01 00 00 00; -2 in two's complement is FE FF FF FF; 0xA1B2C3D4 is written lowest
    // byte first; 1.0f has the bits 0x3F800000, so 00 00 80 3F; "abc" is a count of 3 and its
    // bytes; "" is a count of 0 alone, giving 4 * 5 + 3 + 4 = 27 bytes.
    const std::string expected("\x01\x00\x00\x00"
                               "\xFE\xFF\xFF\xFF"
                               "\xD4\xC3\xB2\xA1"
                               "\x00\x00\x80\x3F"
                               "\x03\x00\x00\x00"
                               "abc"
                               "\x00\x00\x00\x00",
                               27);
    ASSERT_EQ(dir.Read("fields.bin"), expected);

    const std::string bytes = expected;
    io::BinaryReader reader(Bytes(bytes));
    EXPECT_EQ(reader.ReadInt(), 1);
    EXPECT_EQ(reader.ReadInt(), -2);
    EXPECT_EQ(reader.ReadUInt(), 0xA1B2C3D4u);
    EXPECT_EQ(reader.ReadFloat(), 1.0f);
    EXPECT_EQ(reader.ReadString(), "abc");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_FALSE(reader.Failed());
}

TEST(BinaryFields, StringStopsAtAZeroByteButConsumesItsCount)
{
    const std::string bytes("\x03\x00\x00\x00"
                            "a\0c"
                            "\x07\x00\x00\x00",
                            11);
    // A count of 3 consumes "a\0c" but the string ends at the zero, so the next int, 7, is read
    // from the right offset.
    io::BinaryReader reader(Bytes(bytes));
    EXPECT_EQ(reader.ReadString(), "a");
    EXPECT_EQ(reader.ReadInt(), 7);
}

TEST(BinaryFields, CharIsSigned)
{
    // 0xFF reads as -1, not 255.
    io::BinaryReader reader(Bytes("\xFF"));
    EXPECT_EQ(reader.ReadChar(), -1);
}

TEST(BinaryFields, DamagedLengthsFailWithoutAllocating)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // 0xFFFFFFFF is -1 as a signed count; 0x7F000000 little-endian is 2130706432, far beyond the
    // three bytes left; the third case has only two bytes of count; the last promises 5 bytes but
    // holds 2.
    const Case cases[] = {
        {"negative count", std::string("\xFF\xFF\xFF\xFF", 4) + "abc"},
        {"count beyond the end", std::string("\x00\x00\x00\x7F", 4) + "abc"},
        {"truncated count", std::string("\x03\x00", 2)},
        {"bytes cut short", std::string("\x05\x00\x00\x00", 4) + "ab"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        io::BinaryReader reader(Bytes(c.bytes));
        EXPECT_EQ(reader.ReadString(), "");
        EXPECT_TRUE(reader.Failed());
        // After failing, later reads return 0 even when bytes remain, as "abc" does in the first
        // two cases.
        EXPECT_EQ(reader.ReadInt(), 0); // reading stops at the damage
    }
}

TEST(BinaryFields, TruncatedIntReadsAsZero)
{
    io::BinaryReader reader(Bytes(std::string("\x01\x02", 2)));
    // Two of the four bytes are there, so the int reads as 0 and the reader is marked failed.
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_TRUE(reader.Failed());
}

TEST(BinaryFields, WriterOnAClosedFileCreatesNothing)
{
    test::TempDir dir;
    // The folder does not exist, so the file cannot open; the writes that follow do nothing, and
    // no file appears.
    io::BinaryWriter writer(
        core::make_ptr<io::File>(dir.File("no/such/folder.bin"), io::File::MODE_WRITE));
    writer.WriteInt(1);
    writer.WriteString("x");
    EXPECT_FALSE(std::ifstream(dir.File("no/such/folder.bin")).good());
}
