#include "vesk/io/PakFile.h"

#include "vesk/core/Log.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/ProxyStream.h"

#include <algorithm>
#include <limits>

#ifndef VESK_PAK_KEY
#error "VESK_PAK_KEY comes from the build setting of the same name"
#endif
static_assert(VESK_PAK_KEY >= 0 && VESK_PAK_KEY <= 0xFF, "the pack key is one byte");

namespace io
{
namespace
{
// Name length, offset and size: the least a directory entry takes.
constexpr uint32_t kEntryFixedBytes = 12;
constexpr uint32_t kCopyChunk = 64 * 1024;

// The pack stream as the directory reader sees it: a file measures its size by seeking, which
// throws away its read buffer, and the reader asks for the size before every name.
class SizeKnown final : public IStream
{
public:
    SizeKnown(IStream& stream, uint32_t size) : m_stream(stream), m_size(size) {}
    bool IsOpen() override { return m_stream.IsOpen(); }
    bool CanRead() override { return m_stream.CanRead(); }
    bool CanWrite() override { return false; }
    uint32_t Size() override { return m_size; }
    bool Eof() override { return m_stream.Eof(); }
    uint32_t Seek(uint32_t position) override { return m_stream.Seek(position); }
    uint32_t Tell() override { return m_stream.Tell(); }
    uint32_t Read(void* buffer, uint32_t length) override { return m_stream.Read(buffer, length); }
    void Write(const void* /*data*/, uint32_t /*length*/) override {}
    std::string Name() override { return m_stream.Name(); }

private:
    IStream& m_stream;
    uint32_t m_size;
};
} // namespace

uint8_t PakFile::Key()
{
    return static_cast<uint8_t>(VESK_PAK_KEY);
}

PakFile::~PakFile() = default;

void PakFile::Load(core::ptr<IStream> stream, bool preload)
{
    m_whole = false;
    if (!stream || !stream->IsOpen())
        return;
    stream->SetXorKey(Key());
    m_stream = stream;
    const uint32_t fileSize = stream->Size();
    std::optional<std::vector<Entry>> directory = ReadDirectory(*stream, fileSize);
    m_dataStart = stream->Tell();
    // Without the whole directory the data start is unknown, so no offset can be trusted.
    if (!directory)
    {
        core::Log::Get().Printf(
            "Warning: damaged pack %s: its directory does not fit in the file, no entry loaded",
            stream->Name().c_str());
        return;
    }
    KeepEntriesInside(std::move(*directory), fileSize);
    if (preload)
        for (Entry& entry : m_entries)
            if (entry.stored && !entry.content)
                Preload(entry);
}

std::optional<std::vector<PakFile::Entry>> PakFile::ReadDirectory(IStream& stream,
                                                                  uint32_t fileSize)
{
    BinaryReader reader(core::make_ptr<SizeKnown>(stream, fileSize));
    const uint32_t count = reader.ReadUInt();
    // A count the file cannot hold is damage; trusting it would allocate and loop on garbage.
    if (reader.Failed() || count > reader.Remaining() / kEntryFixedBytes)
        return std::nullopt;
    std::vector<Entry> directory;
    directory.reserve(count);
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
    {
        Entry entry;
        entry.name = reader.ReadString();
        entry.offset = reader.ReadInt();
        entry.size = reader.ReadInt();
        directory.push_back(std::move(entry));
    }
    if (reader.Failed())
        return std::nullopt;
    return directory;
}

void PakFile::KeepEntriesInside(std::vector<Entry> directory, uint32_t fileSize)
{
    uint32_t dropped = 0;
    for (Entry& entry : directory)
    {
        const uint64_t start = uint64_t(m_dataStart) + uint64_t(std::max(entry.offset, 0));
        if (entry.offset < 0 || entry.size < 0 || start + uint64_t(entry.size) > fileSize)
        {
            ++dropped;
            continue;
        }
        entry.stored = static_cast<uint32_t>(start);
        m_entries.push_back(std::move(entry));
    }
    m_whole = dropped == 0;
    if (dropped > 0)
        core::Log::Get().Printf(
            "Warning: damaged pack %s: %u of %u entries lie outside the file and were dropped",
            m_stream->Name().c_str(), dropped, static_cast<uint32_t>(directory.size()));
}

void PakFile::Preload(Entry& entry)
{
    const auto size = static_cast<uint32_t>(entry.size);
    auto buffer = std::make_unique<uint8_t[]>(size);
    m_stream->Seek(*entry.stored);
    m_stream->Read(buffer.get(), size);
    entry.content = core::make_ptr<MemoryStream>(buffer.get(), size, entry.name);
    m_buffers.push_back(std::move(buffer));
}

core::ptr<IStream> PakFile::Open(const std::string& name)
{
    Entry* entry = Find(name);
    if (!entry)
        return {};
    core::ptr<IStream> window;
    if (entry->stored)
        window = core::make_ptr<ProxyStream>(m_stream, *entry->stored,
                                             static_cast<uint32_t>(entry->size), entry->name);
    else // added and not saved yet: its bytes are still only in its content
        window =
            core::make_ptr<ProxyStream>(entry->content, 0u, entry->content->Size(), entry->name);
    // Every window of this pack shares the pack stream's position: this Seek places it at the
    // entry, so the caller reads the entry whole before it opens or reads another one.
    window->Seek(0);
    return window;
}

void PakFile::Add(const std::string& name, core::ptr<IStream> content)
{
    Entry entry;
    entry.name = name;
    entry.content = content ? content : core::make_ptr<MemoryStream>(nullptr, 0u, name);
    m_entries.push_back(std::move(entry));
    Layout();
}

void PakFile::Remove(const std::string& name)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    if (found == m_entries.end())
        return;
    m_entries.erase(found);
    Layout();
}

void PakFile::Clear()
{
    m_entries.clear();
    m_buffers.clear();
}

std::vector<PakFile::Entry> PakFile::List() const
{
    std::vector<Entry> list;
    list.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        Entry copy;
        copy.name = entry.name;
        copy.size = entry.size;
        list.push_back(std::move(copy));
    }
    return list;
}

void PakFile::Layout()
{
    int64_t total = 0;
    for (Entry& entry : m_entries)
    {
        // A loaded entry is saved from its place in the pack stream.
        if (!entry.content)
            entry.content = core::make_ptr<ProxyStream>(
                m_stream, *entry.stored, static_cast<uint32_t>(entry.size), entry.name);
        entry.size = static_cast<int32_t>(entry.content->Size());
        entry.offset = static_cast<int32_t>(total);
        total += entry.content->Size();
    }
}

bool PakFile::Save(core::ptr<IStream> target)
{
    if (!target || !target->IsOpen())
        return false;
    Layout();
    uint64_t directoryBytes = 4;
    uint64_t dataBytes = 0;
    for (const Entry& entry : m_entries)
    {
        directoryBytes += kEntryFixedBytes + entry.name.size();
        dataBytes += entry.content->Size();
    }
    if (dataBytes > uint64_t(std::numeric_limits<int32_t>::max()) ||
        directoryBytes + dataBytes > std::numeric_limits<uint32_t>::max())
        return false;

    target->SetXorKey(Key());
    BinaryWriter writer(target);
    writer.WriteUInt(static_cast<uint32_t>(m_entries.size()));
    for (const Entry& entry : m_entries)
    {
        writer.WriteString(entry.name);
        writer.WriteInt(entry.offset);
        writer.WriteInt(entry.size);
    }

    bool whole = true;
    std::vector<uint8_t> buffer(kCopyChunk);
    for (const Entry& entry : m_entries)
    {
        // Contents may share a base stream (loaded entries share the pack's), so each is
        // rewound before it is copied.
        entry.content->Seek(0);
        uint32_t left = static_cast<uint32_t>(entry.size);
        while (left > 0)
        {
            const uint32_t wanted = std::min(left, kCopyChunk);
            uint32_t got = entry.content->Read(buffer.data(), wanted);
            if (got < wanted)
            {
                // Zeros keep every later entry at the offset the directory gives it.
                std::fill(buffer.begin() + got, buffer.begin() + wanted, uint8_t(0));
                whole = false;
                got = wanted;
            }
            target->Write(buffer.data(), got);
            left -= got;
        }
    }
    return whole;
}

PakFile::Entry* PakFile::Find(const std::string& name)
{
    for (Entry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace io
