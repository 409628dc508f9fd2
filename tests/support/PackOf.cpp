/*
 * Builds pack files for tests in two ways. One goes through io::PakFile from named byte strings,
 * the other lays out plain bytes by hand. Scrambled applies the pack key to either form.
 */
#include "tests/support/PackOf.h"

#include "tests/support/StreamOf.h"
#include "vesk/io/File.h"
#include "vesk/io/PakFile.h"

#include <stdexcept>

namespace test
{
namespace
{
// Writes 32 bits little-endian, so 0x01020304 becomes bytes 04 03 02 01.
void AppendInt(std::string& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}
} // namespace

void WritePack(const std::string& path, const PackEntries& entries)
{
    io::PakFile pack;
    for (const auto& [name, bytes] : entries)
        pack.Add(name, StreamOf(bytes, name));
    // Saving failure becomes an exception so a test cannot go on with a missing pack.
    if (!pack.Save(core::make_ptr<io::File>(path, io::File::MODE_WRITE)))
        throw std::runtime_error("cannot write the pack " + path);
}

std::string PlainPack(const std::vector<RawEntry>& directory, const std::string& data)
{
    std::string bytes;
    // Layout: the entry count, then for each entry its name length, name, offset and size, then
    // the data directly after the directory.
    AppendInt(bytes, static_cast<uint32_t>(directory.size()));
    for (const RawEntry& entry : directory)
    {
        AppendInt(bytes, static_cast<uint32_t>(entry.name.size()));
        bytes += entry.name;
        AppendInt(bytes, static_cast<uint32_t>(entry.offset));
        AppendInt(bytes, static_cast<uint32_t>(entry.size));
    }
    return bytes + data;
}

std::string Scrambled(std::string bytes)
{
    // Each byte is XORed with the key, so scrambling twice gives back the original bytes.
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<uint8_t>(byte) ^ io::PakFile::Key());
    return bytes;
}

} // namespace test
