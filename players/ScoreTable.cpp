#include "players/ScoreTable.h"

#include "players/StoredFile.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/platform/Platform.h"

#include <iostream>

namespace players
{
namespace
{
constexpr const char* kGameFolder = "Orlanda Vedor";

bool IsUnsafe(unsigned char c)
{
    return c == '/' || c == '\\' || c < 32 || c == 127;
}
} // namespace

std::string ScoreTable::PathOf(const std::string& levelSetName)
{
    return PathOf(kGameFolder, levelSetName);
}

std::string ScoreTable::PathOf(const std::string& subfolder, const std::string& tableName)
{
    std::string folder = platform::Platform::Get().GetUserDataPath(0, SafeFileName(subfolder));
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + SafeFileName(tableName) + ".sc";
}

std::string ScoreTable::SafeFileName(const std::string& text)
{
    if (text == "." || text == "..")
        return std::string(text.size(), '_');
    std::string safe = text;
    for (char& c : safe)
        if (IsUnsafe(static_cast<unsigned char>(c)))
            c = '_';
    return safe;
}

bool ScoreTable::Insert(const core::ptr<ScoreEntry>& entry)
{
    m_lastInserted = -1;
    if (!entry || entry->score == 0)
        return false;
    size_t rank = 0;
    while (rank < m_entries.size() && m_entries[rank]->score >= entry->score)
        ++rank;
    if (rank >= m_capacity)
        return false;
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(rank), entry);
    if (m_entries.size() > m_capacity)
        m_entries.pop_back();
    m_lastInserted = static_cast<int32_t>(rank);
    return true;
}

void ScoreTable::Load(const std::string& path)
{
    const std::optional<std::string> bytes = ReadStoredFile(path);
    if (!bytes)
        return;
    if (!Read(*bytes))
        KeepDamaged(path, *bytes, m_entries.size(), "scores");
}

bool ScoreTable::Read(const std::string& bytes)
{
    m_entries.clear();
    io::BinaryReader reader(core::ptr<io::IStream>(
        new io::MemoryStream(bytes.data(), static_cast<uint32_t>(bytes.size()))));
    const uint32_t count = reader.ReadUInt();
    // Every record takes at least twelve bytes, so a count beyond the data ends in a failed read
    // within the file's length.
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
    {
        std::string name = reader.ReadString();
        const uint32_t score = reader.ReadUInt();
        const uint32_t time = reader.ReadUInt();
        if (!reader.Failed())
            Insert(core::make_ptr<ScoreEntry>(std::move(name), score, time));
    }
    m_lastInserted = -1;
    return !reader.Failed() && reader.Remaining() == 0;
}

bool ScoreTable::Save(const std::string& path) const
{
    auto file = core::make_ptr<io::AtomicFile>(path);
    io::BinaryWriter writer(file);
    Write(writer);
    return file->CommitOrWarn();
}

void ScoreTable::Write(io::BinaryWriter& writer) const
{
    writer.WriteUInt(static_cast<uint32_t>(m_entries.size()));
    for (const core::ptr<ScoreEntry>& entry : m_entries)
    {
        writer.WriteString(entry->name);
        writer.WriteUInt(entry->score);
        writer.WriteUInt(entry->time);
    }
}

core::ptr<ScoreEntry> ScoreTable::GetEntry(uint32_t index) const
{
    if (index < m_entries.size())
        return m_entries[index];
    return core::make_ptr<ScoreEntry>(std::string(), 0u, 0u);
}

void ScoreTable::Dump() const
{
    Dump(std::cout);
}

void ScoreTable::Dump(std::ostream& out) const
{
    out << "Player\tScore\n";
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (static_cast<int64_t>(i) == m_lastInserted)
            out << '*';
        out << m_entries[i]->name << '\t' << m_entries[i]->score << '\n';
    }
}

} // namespace players
