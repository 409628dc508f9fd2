#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test
{

using PackEntries = std::vector<std::pair<std::string, std::string>>; // name, bytes

// Writes a pack of the entries, in order, through the engine's own pack writer.
void WritePack(const std::string& path, const PackEntries& entries);

// The plain (unscrambled) bytes of a pack laid out from the given directory fields and data, for
// building packs the writer would never make (gaps, shared bytes, damage).
struct RawEntry
{
    std::string name;
    int32_t offset;
    int32_t size;
};
std::string PlainPack(const std::vector<RawEntry>& directory, const std::string& data);

// Scrambles or unscrambles bytes with the pack key.
std::string Scrambled(std::string bytes);

} // namespace test
