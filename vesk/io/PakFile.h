#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace io
{

// A directory of named entries followed by their bytes, the whole file scrambled with the pack
// key. The program only reads packs (through PakFileSource); the writing half serves the tool that
// produces them.
class PakFile
{
public:
    struct Entry
    {
        std::string name;
        int32_t offset = 0; // from the data start
        int32_t size = 0;
        core::ptr<IStream> content;
        // Where the bytes lie in the loaded pack stream. Layout moves offsets for the next Save;
        // the loaded bytes stay where they are.
        std::optional<uint32_t> stored;
    };

    // The byte every pack is scrambled with, fixed when the engine is built.
    static uint8_t Key();

    PakFile() = default;
    ~PakFile();
    PakFile(const PakFile&) = delete;
    PakFile& operator=(const PakFile&) = delete;

    // Reads the directory from the stream's position. A damaged directory loads no entry that
    // cannot be right and is reported by one warning line.
    void Load(core::ptr<IStream> stream, bool preload);
    // True after a Load that read the whole directory with every entry inside the file.
    bool IsWhole() const { return m_whole; }
    // A window of the entry, positioned at its first byte; empty when no entry has the name.
    core::ptr<IStream> Open(const std::string& name);

    void Add(const std::string& name, core::ptr<IStream> content);
    void Remove(const std::string& name);
    void Clear();
    // Names and sizes, in directory order.
    std::vector<Entry> List() const;
    void Layout();
    // Lays the entries out and writes the whole pack; false when an entry's bytes came out short
    // or the pack would not fit the format's 32-bit offsets.
    bool Save(core::ptr<IStream> target);

    uint32_t DataStart() const { return m_dataStart; }

private:
    // The directory at the stream's position; none when it does not fit in the file.
    static std::optional<std::vector<Entry>> ReadDirectory(IStream& stream, uint32_t fileSize);
    // Keeps the entries whose bytes lie inside the file (after m_dataStart) and warns once about
    // the others.
    void KeepEntriesInside(std::vector<Entry> directory, uint32_t fileSize);
    Entry* Find(const std::string& name);
    void Preload(Entry& entry);

    // Preloaded bytes, declared first so that they outlive the memory streams of the entries.
    std::vector<std::unique_ptr<uint8_t[]>> m_buffers;
    std::vector<Entry> m_entries;
    core::ptr<IStream> m_stream;
    uint32_t m_dataStart = 0;
    bool m_whole = false;
};

} // namespace io
