/*
 * Checks the pack format written by test::WritePack and read by PakFile. The file holds a count,
 * then one directory record per entry (name length, name, offset and size), then the data, with
 * every byte XORed with PakFile::Key(). Load reads the directory; each Open gives a window onto
 * the shared pack stream, or onto bytes held in memory when preloading. Add, Remove and Save edit
 * and rewrite a pack, and Save reports content that delivers less than it claims. The damage tests
 * spoil single fields, cut the file or flip single bits, and require that only entries lying
 * wholly inside the file are loaded, with at most one warning per Load.
 */
#include "vesk/io/PakFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PackOf.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/File.h"
#include "vesk/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
// Opens the path for reading only; the tests load packs through these streams.
core::ptr<io::IStream> Reading(const std::string& path)
{
    return core::make_ptr<io::File>(path, io::File::MODE_READ);
}

// Everything the stream has from its position to its end.
std::string ReadAll(const core::ptr<io::IStream>& stream)
{
    std::string bytes(stream->Size(), '\0');
    bytes.resize(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

std::string ReadEntry(io::PakFile& pack, const std::string& name)
{
    core::ptr<io::IStream> stream = pack.Open(name);
    return stream ? ReadAll(stream) : "<none>";
}

// Two entries laid out by the writer: directory of 4 + (4 + 6 + 8) + (4 + 7 + 8) = 41 bytes.
class TwoEntryPack : public ::testing::Test
{
protected:
    // Writing the pack in the constructor gives every test in this fixture a fresh copy of the
    // same 49-byte file.
    TwoEntryPack() { test::WritePack(m_path, {{"data/a", "abc"}, {"data/bb", "12345"}}); }

    test::TempDir m_dir;
    std::string m_path = m_dir.File("data.pak");
};
} // namespace

TEST_F(TwoEntryPack, IsTheDirectoryThenTheDataScrambledWithTheKey)
{
    const std::string expected =
        test::PlainPack({{"data/a", 0, 3}, {"data/bb", 3, 5}}, std::string("abc12345"));
    // 41 bytes of directory plus the 8 data bytes "abc12345" give 49.
    ASSERT_EQ(expected.size(), 49u);
    EXPECT_EQ(m_dir.Read("data.pak"), test::Scrambled(expected));
}

TEST_F(TwoEntryPack, LoadsBackEveryEntryAsAWindowOfThePack)
{
    auto file = Reading(m_path);
    io::PakFile pack;
    pack.Load(file, false);
    // Data starts right after the 41-byte directory.
    EXPECT_EQ(pack.DataStart(), 41u);

    core::ptr<io::IStream> entry = pack.Open("data/bb");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Size(), 5u);
    EXPECT_EQ(entry->Tell(), 0u);
    EXPECT_EQ(entry->Name(), "data/bb");
    EXPECT_EQ(ReadAll(entry), "12345");
    // Reading the window moved the shared file to 41 + 3 + 5 = 49, the end of the pack, so windows
    // read through the pack's own stream and not through a copy.
    EXPECT_EQ(file->Tell(), 49u);
    EXPECT_TRUE(entry->Eof());

    EXPECT_EQ(ReadEntry(pack, "data/a"), "abc");
}

TEST_F(TwoEntryPack, MatchesNamesExactly)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), false);
    // Case, a shorter or longer name, doubled or leading path parts, a bare last part and the
    // empty name all fail, so Open makes no attempt to normalize names.
    for (const char* name : {"data/A", "data/b", "data/bbb", "data//a", "./data/a", "a", ""})
        EXPECT_FALSE(pack.Open(name)) << name;
}

TEST_F(TwoEntryPack, ReopeningAWindowRepositionsTheSharedStream)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), false);
    core::ptr<io::IStream> first = pack.Open("data/a");
    core::ptr<io::IStream> second = pack.Open("data/bb");
    // The second Open moved the shared position; the first window is sought again before reading.
    first->Seek(0);
    EXPECT_EQ(ReadAll(first), "abc");
    second->Seek(0);
    EXPECT_EQ(ReadAll(second), "12345");
}

TEST_F(TwoEntryPack, ListGivesNamesAndSizesInOrder)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), false);
    const std::vector<io::PakFile::Entry> list = pack.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "data/a");
    EXPECT_EQ(list[0].size, 3);
    EXPECT_EQ(list[1].name, "data/bb");
    EXPECT_EQ(list[1].size, 5);
    // An entry listed from a loaded pack carries no content stream of its own.
    EXPECT_FALSE(list[0].content);
}

TEST_F(TwoEntryPack, PreloadingServesTheSameBytes)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), true);
    EXPECT_EQ(ReadEntry(pack, "data/bb"), "12345");
    EXPECT_EQ(ReadEntry(pack, "data/a"), "abc");
}

TEST_F(TwoEntryPack, RemovingTheFirstEntryMovesTheOtherToOffsetZero)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), false);
    // Removing a name the pack lacks is accepted and changes nothing.
    pack.Remove("data/a");
    pack.Remove("data/missing");
    const std::string saved = m_dir.File("saved.pak");
    ASSERT_TRUE(pack.Save(core::make_ptr<io::File>(saved, io::File::MODE_WRITE)));

    EXPECT_EQ(m_dir.Read("saved.pak"),
              test::Scrambled(test::PlainPack({{"data/bb", 0, 5}}, "12345")));
    io::PakFile reloaded;
    reloaded.Load(Reading(saved), false);
    // Only "data/bb" remains: 4 + (4 + 7 + 8) = 23, and its offset was moved from 3 to 0.
    EXPECT_EQ(reloaded.DataStart(), 23u);
    EXPECT_EQ(ReadEntry(reloaded, "data/bb"), "12345");
}

TEST_F(TwoEntryPack, EntriesAddedToALoadedPackAreServedAndSaved)
{
    io::PakFile pack;
    pack.Load(Reading(m_path), false);
    // An added entry is served before any save, alongside the entries that are still read from the
    // loaded file.
    pack.Add("data/c", test::StreamOf("xyz"));
    EXPECT_EQ(ReadEntry(pack, "data/c"), "xyz");
    EXPECT_EQ(ReadEntry(pack, "data/bb"), "12345");

    const std::string saved = m_dir.File("saved.pak");
    ASSERT_TRUE(pack.Save(core::make_ptr<io::File>(saved, io::File::MODE_WRITE)));
    io::PakFile reloaded;
    reloaded.Load(Reading(saved), false);
    EXPECT_EQ(ReadEntry(reloaded, "data/a"), "abc");
    EXPECT_EQ(ReadEntry(reloaded, "data/bb"), "12345");
    EXPECT_EQ(ReadEntry(reloaded, "data/c"), "xyz");
}

TEST(PakFile, ScrambledBytesOnDiskAreTheKeyXor)
{
    test::TempDir dir;
    test::WritePack(dir.File("p.pak"), {{"n", "\x01\x02"}});
    auto plain = Reading(dir.File("p.pak"));
    std::string raw = ReadAll(plain);
    // The count takes 4 bytes, the record for "n" takes 12 bytes plus its 1-byte name, and the
    // content takes 2 bytes: 19 in all.
    ASSERT_EQ(raw.size(), 4u + 12u + 1u + 2u);
    // The count is 1, and its first byte comes first on disk, so that byte is 1 XOR the key; the
    // last byte is the content's 2 XOR the key.
    EXPECT_EQ(uint8_t(raw[0]), uint8_t(1 ^ io::PakFile::Key()));
    EXPECT_EQ(uint8_t(raw.back()), uint8_t(2 ^ io::PakFile::Key()));
}

TEST(PakFile, AnEmptyHandleLoadsNothingSilently)
{
    test::LogCapture log;
    io::PakFile pack;
    // An empty pointer and a file that failed to open both leave the pack empty and write nothing
    // to the log.
    pack.Load({}, false);
    pack.Load(core::make_ptr<io::File>("no/such/file.pak", io::File::MODE_READ), false);
    EXPECT_FALSE(pack.Open(""));
    EXPECT_FALSE(pack.Open("data/a"));
    EXPECT_TRUE(pack.List().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PakFile, APackWithoutEntriesIsItsCount)
{
    test::TempDir dir;
    test::WritePack(dir.File("empty.pak"), {});
    // Four zero bytes for a count of 0, scrambled like every other byte of a pack.
    EXPECT_EQ(dir.Read("empty.pak"), test::Scrambled(std::string(4, '\0')));
    io::PakFile pack;
    pack.Load(Reading(dir.File("empty.pak")), false);
    EXPECT_EQ(pack.DataStart(), 4u);
    EXPECT_TRUE(pack.List().empty());
}

TEST(PakFile, TheFirstOfDuplicateNamesWinsForOpenAndRemove)
{
    io::PakFile pack;
    pack.Add("x", test::StreamOf("first"));
    pack.Add("x", test::StreamOf("second"));
    // Both entries are kept; Open finds the first one added, and Remove takes out only that first
    // one, which uncovers the second.
    EXPECT_EQ(ReadEntry(pack, "x"), "first");
    pack.Remove("x");
    EXPECT_EQ(ReadEntry(pack, "x"), "second");
}

TEST(PakFile, TheReaderAcceptsGapsAnyOrderAndSharedBytes)
{
    // Data "0123456789": c takes 7..9, a takes 2..4, b shares a's bytes, e is empty.
    const std::string plain =
        test::PlainPack({{"c", 7, 3}, {"a", 2, 3}, {"b", 2, 3}, {"e", 10, 0}}, "0123456789");
    io::PakFile pack;
    pack.Load(test::StreamOf(plain), false);
    EXPECT_EQ(ReadEntry(pack, "c"), "789");
    EXPECT_EQ(ReadEntry(pack, "a"), "234");
    EXPECT_EQ(ReadEntry(pack, "b"), "234");
    // An entry at offset 10 with size 0 ends exactly at the end of the 10 data bytes and is
    // accepted as empty.
    EXPECT_EQ(ReadEntry(pack, "e"), "");
}

TEST(PakFile, ANameEndsAtItsFirstZeroByte)
{
    const std::string plain = test::PlainPack({{std::string("ab\0cd", 5), 0, 2}}, "hi");
    io::PakFile pack;
    pack.Load(test::StreamOf(plain), false);
    // The name's record holds 5 bytes, but the name is read only up to the zero byte, so the entry
    // answers to "ab".
    EXPECT_EQ(ReadEntry(pack, "ab"), "hi");
}

TEST(PakFile, AnAddedEntryWithoutContentIsEmpty)
{
    test::TempDir dir;
    io::PakFile pack;
    // A pointer with no stream is saved as an entry of size 0, and the entry after it is still
    // written whole.
    pack.Add("nothing", {});
    pack.Add("after", test::StreamOf("ok"));
    ASSERT_TRUE(pack.Save(core::make_ptr<io::File>(dir.File("p.pak"), io::File::MODE_WRITE)));
    io::PakFile reloaded;
    reloaded.Load(Reading(dir.File("p.pak")), false);
    EXPECT_EQ(ReadEntry(reloaded, "nothing"), "");
    EXPECT_EQ(ReadEntry(reloaded, "after"), "ok");
}

TEST(PakFile, SaveRewindsContentsThatWereReadBefore)
{
    test::TempDir dir;
    auto content = test::StreamOf("whole");
    io::PakFile pack;
    pack.Add("w", content);
    char skipped[3];
    // Moves the content's position to 3; the saved entry still holds all five bytes, so Save reads
    // each content from its start.
    content->Read(skipped, 3);
    ASSERT_TRUE(pack.Save(core::make_ptr<io::File>(dir.File("p.pak"), io::File::MODE_WRITE)));
    io::PakFile reloaded;
    reloaded.Load(Reading(dir.File("p.pak")), false);
    EXPECT_EQ(ReadEntry(reloaded, "w"), "whole");
}

namespace
{
// A content that claims more bytes than it delivers, as a file cut short while being packed.
class ShortStream final : public io::IStream
{
public:
    bool IsOpen() override { return true; }
    bool CanRead() override { return true; }
    bool CanWrite() override { return false; }
    uint32_t Size() override { return 6; }
    // The stream claims 6 bytes in Size but delivers only 2; every Read from position 2 on returns
    // 0.
    bool Eof() override { return m_position >= 2; }
    uint32_t Seek(uint32_t position) override { return m_position = position; }
    uint32_t Tell() override { return m_position; }
    uint32_t Read(void* buffer, uint32_t length) override
    {
        const uint32_t count = m_position < 2 ? std::min(length, 2 - m_position) : 0;
        std::fill_n(static_cast<char*>(buffer), count, 'S');
        m_position += count;
        return count;
    }
    void Write(const void*, uint32_t) override {}
    std::string Name() override { return "short"; }

private:
    uint32_t m_position = 0;
};
} // namespace

TEST(PakFile, AShortContentFailsTheSaveButKeepsLaterEntriesInPlace)
{
    test::TempDir dir;
    io::PakFile pack;
    pack.Add("s", core::make_ptr<ShortStream>());
    pack.Add("t", test::StreamOf("tail"));
    // Save reports the short content with false, yet it still writes a whole pack.
    EXPECT_FALSE(pack.Save(core::make_ptr<io::File>(dir.File("p.pak"), io::File::MODE_WRITE)));
    io::PakFile reloaded;
    reloaded.Load(Reading(dir.File("p.pak")), false);
    // The entry keeps its claimed size of 6; the 4 bytes that never arrived are written as zeros,
    // so "t" stays at the offset that its directory record gives.
    EXPECT_EQ(ReadEntry(reloaded, "s"), std::string("SS\0\0\0\0", 6));
    EXPECT_EQ(ReadEntry(reloaded, "t"), "tail");
}

TEST(PakFile, SaveToAClosedTargetFails)
{
    io::PakFile pack;
    pack.Add("a", test::StreamOf("a"));
    // An empty pointer and a file that could not be created both make Save return false.
    EXPECT_FALSE(pack.Save({}));
    EXPECT_FALSE(pack.Save(core::make_ptr<io::File>("no/such/dir/p.pak", io::File::MODE_WRITE)));
}

// Damaged packs: the valid two-entry pack {a: "abc", bb: "12345"} with one field spoiled.
namespace
{
struct Damage
{
    const char* what;
    std::string plain;
    // An empty list means that no entry may load at all.
    std::vector<std::string> loaded; // entries that must still load, with their bytes intact
    // Whether Load must write exactly one warning naming the pack.
    bool warned;
};

// Builds the unscrambled two-entry pack, then writes count over bytes 0 to 3 and lengthA over
// bytes 4 to 7, low byte first. The name length of "a" is 1, so TwoEntries(2, 1, 3, 5) is the
// valid pack.
std::string TwoEntries(uint32_t count, int32_t lengthA, int32_t offsetB, int32_t sizeB)
{
    std::string bytes = test::PlainPack({{"a", 0, 3}, {"bb", offsetB, sizeB}}, "abc12345");
    auto put = [&](size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = static_cast<char>(value >> (8 * i));
    };
    put(0, count);
    put(4, static_cast<uint32_t>(lengthA));
    return bytes;
}

std::vector<Damage> DamageCases()
{
    // The valid pack is 4 + (4 + 1 + 8) + (4 + 2 + 8) + 8 = 39 bytes, and its directory ends at
    // 31.
    const std::string valid = TwoEntries(2, 1, 3, 5);
    // Spoiling the count or the first name length loses every entry, while spoiling only the
    // offset or size of bb keeps a. The cut at 20 falls inside bb's record, which starts at 17,
    // and also loses every entry. The cut at 38 removes the last data byte, which leaves bb's
    // bytes 3 to 7 ending one byte past the data. The overflow case would reach past the data if
    // offset and size were added in 32 bits.
    return {
        {"valid", valid, {"a", "bb"}, false},
        {"count of four billion", TwoEntries(0xFFFFFFFF, 1, 3, 5), {}, true},
        {"count one too many", TwoEntries(3, 1, 3, 5), {}, true},
        {"huge name length", TwoEntries(2, 0x7FFFFFFF, 3, 5), {}, true},
        {"negative name length", TwoEntries(2, -1, 3, 5), {}, true},
        {"name length into the data", TwoEntries(2, 20, 3, 5), {}, true},
        {"negative offset", TwoEntries(2, 1, -1, 5), {"a"}, true},
        {"negative size", TwoEntries(2, 1, 3, -5), {"a"}, true},
        {"size one past the end", TwoEntries(2, 1, 3, 6), {"a"}, true},
        {"offset past the end", TwoEntries(2, 1, 9, 0), {"a"}, true},
        {"offset plus size overflows", TwoEntries(2, 1, 0x7FFFFFFF, 0x7FFFFFFF), {"a"}, true},
        {"cut in the last entry's bytes", valid.substr(0, valid.size() - 1), {"a"}, true},
        {"cut in the directory", valid.substr(0, 20), {}, true},
        {"cut in the count", valid.substr(0, 3), {}, true},
        {"no bytes at all", "", {}, true},
    };
}
} // namespace

TEST(PakFileDamage, LoadsOnlyEntriesThatLieInTheFile)
{
    const std::map<std::string, std::string> bytesOf = {{"a", "abc"}, {"bb", "12345"}};
    for (const Damage& damage : DamageCases())
    {
        SCOPED_TRACE(damage.what);
        test::LogCapture log;
        io::PakFile pack;
        pack.Load(test::StreamOf(damage.plain, "data.pak"), false);
        std::vector<std::string> names;
        for (const io::PakFile::Entry& entry : pack.List())
            names.push_back(entry.name);
        EXPECT_EQ(names, damage.loaded);
        for (const std::string& name : damage.loaded)
            EXPECT_EQ(ReadEntry(pack, name), bytesOf.at(name));
        if (damage.warned)
        {
            ASSERT_EQ(log.Lines().size(), 1u);
            // rfind at position 0 tests only that the line begins with this text; the rest of the
            // warning is left free.
            EXPECT_EQ(log.Lines()[0].rfind("Warning: damaged pack data.pak: ", 0), 0u);
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(PakFileDamage, NoFlippedBitOrCutLetsAWindowReachPastTheFile)
{
    const std::string valid = TwoEntries(2, 1, 3, 5);
    std::vector<std::string> damaged;
    // 39 cuts of lengths 0 to 38, then 39 × 8 = 312 copies, each with one bit flipped.
    for (size_t length = 0; length < valid.size(); ++length)
        damaged.push_back(valid.substr(0, length));
    for (size_t bit = 0; bit < valid.size() * 8; ++bit)
    {
        std::string flipped = valid;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        damaged.push_back(flipped);
    }
    for (const std::string& bytes : damaged)
    {
        test::LogCapture log;
        // The same bytes are loaded both without and with preloading, and both ways must serve
        // exactly each listed size.
        for (bool preload : {false, true})
        {
            io::PakFile pack;
            pack.Load(test::StreamOf(bytes), preload);
            for (const io::PakFile::Entry& entry : pack.List())
            {
                ASSERT_GE(entry.size, 0);
                // A window that reached past the data would deliver fewer bytes than the entry's
                // size, and this check would fail.
                EXPECT_EQ(ReadEntry(pack, entry.name).size(), size_t(entry.size));
            }
        }
        // Two loads of the same bytes, so at most two warnings.
        EXPECT_LE(log.Lines().size(), 2u); // one line per load at most
    }
}
