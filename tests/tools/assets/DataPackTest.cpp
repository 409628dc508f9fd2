/*
 * Checks the generated data pack and two name lists against the loose tree. ReadPack decodes the
 * pack apart from the engine into a map of name to bytes, which is compared file by file with the
 * tree. ListedNames reads a CRLF list, checks its form, and checks that each entry exists and is
 * not on data/txexceptions. The list tests then check which files belong on each list.
 */
#include "tests/tools/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace
{
const std::string kTree = ASSET_TREE;

// A reader of the pack format written apart from the engine's: the whole file unscrambled with
// the key, then the directory of names, offsets and sizes, then the data.
std::optional<std::map<std::string, std::string>> ReadPack(std::string bytes)
{
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ PACK_KEY);
    size_t at = 0;
    // Reads a 32-bit little-endian number at the cursor and advances it; returns nullopt when
    // fewer than 4 bytes remain.
    const auto number = [&]() -> std::optional<uint32_t>
    {
        if (at + 4 > bytes.size())
            return std::nullopt;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        at += 4;
        return value;
    };
    const std::optional<uint32_t> count = number();
    if (!count)
        return std::nullopt;
    struct Entry
    {
        std::string name;
        uint32_t offset, size;
    };
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const std::optional<uint32_t> length = number();
        // A name length that runs past the end rejects the pack instead of reading beyond it.
        if (!length || at + *length > bytes.size())
            return std::nullopt;
        std::string name = bytes.substr(at, *length);
        at += *length;
        const std::optional<uint32_t> offset = number();
        const std::optional<uint32_t> size = number();
        if (!offset || !size)
            return std::nullopt;
        entries.push_back({name, *offset, *size});
    }
    std::map<std::string, std::string> files;
    for (const Entry& entry : entries)
    {
        // Offsets count from the end of the directory: with a directory ending at byte 40, an
        // entry at offset 10 of size 5 takes bytes 50 to 54.
        if (at + entry.offset + entry.size > bytes.size())
            return std::nullopt;
        // A repeated name keeps the last entry's bytes and counts only once in the map.
        files[entry.name] = bytes.substr(at + entry.offset, entry.size);
    }
    return files;
}
} // namespace

TEST(DataPack, HoldsTheSameNamesAndBytesAsTheLooseTree)
{
    const auto pack = ReadPack(test::ReadBytes(RUN_FOLDER "/data.pak"));
    ASSERT_TRUE(pack) << "the pack's directory runs past its end";
    std::map<std::string, std::string> loose;
    for (const std::string& name : test::FilesBelow(kTree, "data"))
        loose[name] = test::ReadBytes(kTree + "/" + name);
    // Requiring more than 100 loose files keeps an empty or partial tree from passing.
    ASSERT_GT(loose.size(), 100u);
    // Equal counts, together with every loose name being found, mean the pack holds no extra
    // names.
    EXPECT_EQ(pack->size(), loose.size());
    for (const auto& [name, bytes] : loose)
    {
        const auto packed = pack->find(name);
        ASSERT_NE(packed, pack->end()) << name << " is not packed";
        // Comparing with == inside EXPECT_TRUE reports only the name on a mismatch, not the bytes
        // of both files.
        EXPECT_TRUE(packed->second == bytes) << name << " differs";
    }
}

namespace
{

// The lists are read as the game reads them: names between CRLFs, none after the last, each a
// file of the tree and none on the exception list.
std::vector<std::string> ListedNames(const std::string& listName)
{
    const std::string list = test::ReadBytes(kTree + "/" + listName);
    EXPECT_FALSE(list.empty()) << listName;
    // A trailing CRLF would leave an empty last entry.
    EXPECT_FALSE(test::EndsWith(list, "\r\n")) << listName;
    // The first line feed must directly follow the first carriage return of a CRLF.
    EXPECT_EQ(list.find_first_of('\n'), list.find("\r\n") + 1) << listName << ": a lone line feed";
    const std::vector<std::string> entries = test::SplitAtCrLf(list);
    const std::vector<std::string> exceptions =
        test::SplitAtCrLf(test::ReadBytes(kTree + "/data/txexceptions"));
    for (const std::string& entry : entries)
    {
        EXPECT_FALSE(entry.empty()) << listName;
        // A lone line feed later in the list shows up inside an entry here.
        EXPECT_EQ(entry.find('\n'), std::string::npos) << entry;
        // Bare .ogg names resolve under data/sfx/, so select.ogg is checked as
        // data/sfx/select.ogg; other entries are paths from the tree's root.
        const std::string path = test::EndsWith(entry, ".ogg") ? "data/sfx/" + entry : entry;
        EXPECT_FALSE(test::ReadBytes(kTree + "/" + path).empty()) << entry << " does not exist";
        // Each entry is compared with whole lines of data/txexceptions, and any match fails.
        EXPECT_EQ(std::count(exceptions.begin(), exceptions.end(), entry), 0) << entry;
    }
    return entries;
}

} // namespace

TEST(DataPack, ThePreloadListNamesEverySampleAndNothingElse)
{
    const std::vector<std::string> entries = ListedNames("data/txpreload");
    const auto listed = [&](const std::string& entry)
    { return std::count(entries.begin(), entries.end(), entry) == 1; };
    size_t samples = 0;
    const std::string folder = "data/sfx/";
    for (const std::string& file : test::FilesBelow(kTree, folder))
    {
        if (!test::EndsWith(file, ".ogg"))
            continue;
        ++samples;
        // List entries drop the data/sfx/ prefix, so data/sfx/select.ogg is looked up as
        // select.ogg.
        EXPECT_TRUE(listed(file.substr(folder.size()))) << file;
    }
    // With every sample listed exactly once, equal counts leave no room for other entries.
    EXPECT_EQ(entries.size(), samples);
    // A .wav effect must stay off the list.
    EXPECT_FALSE(listed("click.wav")) << "only .ogg names go to the sample cache";
}

TEST(DataPack, ThePrefetchListNamesEveryPictureAndScreen)
{
    const std::vector<std::string> entries = ListedNames("data/txprefetch");
    const auto listed = [&](const std::string& entry)
    { return std::count(entries.begin(), entries.end(), entry) == 1; };
    EXPECT_TRUE(listed("data/gui/game.xml"));
    EXPECT_TRUE(listed("data/gfx/grid_block.png"));
    EXPECT_TRUE(listed("data/fonts/body18.png"));
    EXPECT_FALSE(listed("data/fonts/body18.xml")) << "fonts read their own definitions";
    // A sample name on this list fails, because select.ogg belongs on the preload list.
    EXPECT_FALSE(listed("select.ogg")) << "preloaded";
}
