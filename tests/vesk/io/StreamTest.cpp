/*
 * Checks the byte streams against small inputs whose every byte is known: a memory stream over a
 * caller's buffer, a window stream that maps its own positions onto a range of a shared base
 * stream, and a file stream with an optional XOR key. Each test positions its stream with Seek,
 * then compares what Read, Tell, Eof and Size return with values worked out from the data. The
 * window tests share one fixture whose base reads 0 to 255 repeating, so a byte at base position p
 * equals p % 256. The file tests create their files inside a fresh test::TempDir.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "vesk/io/File.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/ProxyStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sys/stat.h>
#include <vector>

// Starting at 8 in a 10-byte buffer only bytes 8 and 9 are left, so a 5-byte read returns 2 and
// leaves the position at 10; a second read returns 0 and Eof becomes true.
TEST(MemoryStream, ReadStopsAtTheEnd)
{
    const char data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    io::MemoryStream stream(data, 10);
    stream.Seek(8);
    char buffer[5] = {};
    EXPECT_EQ(stream.Read(buffer, 5), 2u);
    EXPECT_EQ(buffer[0], 8);
    EXPECT_EQ(buffer[1], 9);
    EXPECT_EQ(stream.Tell(), 10u);
    EXPECT_EQ(stream.Read(buffer, 5), 0u);
    EXPECT_TRUE(stream.Eof());
}

// Seek returns the position it reached, not the one asked for: 100 is cut to the size, 10.
TEST(MemoryStream, SeekIsLimitedToTheSize)
{
    const char data[10] = {};
    io::MemoryStream stream(data, 10);
    EXPECT_EQ(stream.Seek(100), 10u);
    EXPECT_EQ(stream.Tell(), 10u);
}

// The form built without a buffer reports itself writable but not readable, and writing to it
// leaves Size at 0.
TEST(MemoryStream, WriteFormSwallowsWrites)
{
    io::MemoryStream stream;
    EXPECT_TRUE(stream.CanWrite());
    EXPECT_FALSE(stream.CanRead());
    stream.Write("abc", 3);
    EXPECT_EQ(stream.Size(), 0u);
}

namespace
{
// Fixture with 1000 counting bytes and a memory stream over them as the shared base; m_base is
// made in the constructor body from m_bytes.data(), after the vector has been filled.
class Window : public ::testing::Test
{
protected:
    Window() : m_bytes(1000)
    {
        // uint8_t(0) makes iota count in uint8_t, so the values wrap to 0 after 255: byte 503
        // holds 503 % 256 = 247.
        std::iota(m_bytes.begin(), m_bytes.end(), uint8_t(0));
        m_base = core::make_ptr<io::MemoryStream>(m_bytes.data(), 1000);
    }
    std::vector<uint8_t> m_bytes;
    core::ptr<io::IStream> m_base;
};
} // namespace

// A window at offset 100 with length 20: seeking it to 0 puts the base at 100, and a 50-byte read
// returns only the 20 bytes 100..119, after which the window is at its end. The last constructor
// argument becomes Name(), and the window is not writable.
TEST_F(Window, ReadsOnlyItsOwnBytes)
{
    io::ProxyStream window(m_base, 100, 20, "entry");
    EXPECT_EQ(window.Seek(0), 0u);
    EXPECT_EQ(m_base->Tell(), 100u);
    uint8_t buffer[50] = {};
    EXPECT_EQ(window.Read(buffer, 50), 20u);
    EXPECT_EQ(buffer[0], 100);
    EXPECT_EQ(buffer[19], 119);
    EXPECT_TRUE(window.Eof());
    EXPECT_EQ(window.Name(), "entry");
    EXPECT_FALSE(window.CanWrite());
}

// Seeking to 25 in a 20-byte window is accepted and moves the base to 125, past the window's end;
// the window then reports Eof and reads nothing.
TEST_F(Window, SeekIsNotLimitedToTheWindow)
{
    io::ProxyStream window(m_base, 100, 20, "entry");
    EXPECT_EQ(window.Seek(25), 25u);
    EXPECT_EQ(m_base->Tell(), 125u);
    EXPECT_TRUE(window.Eof());
    uint8_t byte;
    EXPECT_EQ(window.Read(&byte, 1), 0u);
}

// Both windows move the same base, so the last Seek wins: after second.Seek(0) the base is at 500,
// outside the first window's 0..9. second.Seek(3) then moves the base to 503, and the byte read
// there is 503 % 256.
TEST_F(Window, WindowsShareTheBasePosition)
{
    io::ProxyStream first(m_base, 0, 10, "a");
    io::ProxyStream second(m_base, 500, 10, "b");
    first.Seek(0);
    second.Seek(0);
    uint8_t byte = 0;
    EXPECT_EQ(first.Read(&byte, 1), 0u); // the base now stands inside the second window
    second.Seek(3);
    EXPECT_EQ(second.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, uint8_t(503 % 256));
}

// With a null base pointer the window reports itself closed, unreadable and at its end.
TEST(ProxyStream, OverAnEmptyBaseIsClosed)
{
    io::ProxyStream window(core::ptr<io::IStream>(), 0, 10, "x");
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.CanRead());
    EXPECT_TRUE(window.Eof());
}

// Writing 0x00 and 0xFF under key 0x5A stores 0x00 ^ 0x5A = 0x5A and 0xFF ^ 0x5A = 0xA5; reading
// with the same key applies the XOR again and returns the first bytes. The inner scope closes the
// writer before the file's contents are checked.
TEST(File, XorKeyScramblesBothWays)
{
    test::TempDir dir;
    const std::string path = dir.File("scrambled.bin");
    {
        io::File out(path, io::File::MODE_WRITE);
        out.SetXorKey(0x5A);
        const uint8_t bytes[2] = {0x00, 0xFF};
        out.Write(bytes, 2);
        EXPECT_EQ(bytes[0], 0x00); // the caller's bytes are untouched
    }
    EXPECT_EQ(dir.Read("scrambled.bin"), std::string("\x5A\xA5", 2));

    io::File in(path, io::File::MODE_READ);
    in.SetXorKey(0x5A);
    uint8_t back[2] = {};
    EXPECT_EQ(in.Read(back, 2), 2u);
    EXPECT_EQ(back[0], 0x00);
    EXPECT_EQ(back[1], 0xFF);
}

// MODE_APPEND reports CanWrite as false, but Write still adds to the end of the existing text:
// "a;" plus "b" gives "a;b".
TEST(File, AppendModeWritesAtTheEndButCannotWrite)
{
    test::TempDir dir;
    dir.Write("log.csv", "a;");
    io::File file(dir.File("log.csv"), io::File::MODE_APPEND);
    EXPECT_FALSE(file.CanWrite());
    file.Write("b", 1);
    EXPECT_EQ(dir.Read("log.csv"), "a;b");
}

// Size 0 does not set Eof by itself; Eof turns true only after a read finds nothing.
TEST(File, EmptyFileIsNotAtEndUntilRead)
{
    test::TempDir dir;
    dir.Write("empty", "");
    io::File file(dir.File("empty"), io::File::MODE_READ);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_FALSE(file.Eof());
    char byte;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_TRUE(file.Eof());
}

// Size is found without moving the read position: Tell still gives 2 after the call.
TEST(File, SizeKeepsThePosition)
{
    test::TempDir dir;
    dir.Write("five", "12345");
    io::File file(dir.File("five"), io::File::MODE_READ);
    file.Seek(2);
    EXPECT_EQ(file.Size(), 5u);
    EXPECT_EQ(file.Tell(), 2u);
}

// An empty name logs exactly one line and leaves the file closed. A missing path and a directory
// also leave it closed, and then Size is 0, Eof is true, Read returns 0, and Write can still be
// called.
TEST(File, FailuresLeaveItClosed)
{
    test::TempDir dir;
    test::LogCapture log;
    io::File empty(std::string(), io::File::MODE_READ);
    EXPECT_FALSE(empty.IsOpen());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Empty filename was given!"});

    io::File missing(dir.File("missing"), io::File::MODE_READ);
    io::File folder(dir.Path(), io::File::MODE_READ);
    for (io::File* file : {&missing, &folder})
    {
        EXPECT_FALSE(file->IsOpen());
        EXPECT_EQ(file->Size(), 0u);
        EXPECT_TRUE(file->Eof());
        char byte;
        EXPECT_EQ(file->Read(&byte, 1), 0u);
        file->Write("x", 1);
    }
}

// A pipe with no other end would hold up a blocking open for ever: in every mode it is refused
// at once, like a folder, and stays a pipe.
TEST(File, APipeIsNotWaitedOnInAnyMode)
{
    test::TempDir dir;
    const std::string pipe = dir.File("pipe");
    // mkfifo makes a named pipe that only the owner can read and write; the test stops if it
    // cannot make one.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const uint32_t mode : {io::File::MODE_READ, io::File::MODE_WRITE, io::File::MODE_APPEND})
    {
        // The mode is printed with any failure. lstat after each open checks that the path is
        // still a FIFO and has not been replaced by a regular file.
        SCOPED_TRACE(mode);
        io::File file(pipe, mode);
        EXPECT_FALSE(file.IsOpen());
        struct stat info;
        ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}
