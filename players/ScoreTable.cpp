/*
 * Keeps a ranked table of scores, highest first and never past m_capacity, and stores it in a
 * binary file named by SafeFileName under the user's data folder. Load and Read fill it through
 * Insert, so a file's zero scores, order and overflow are sorted out as new scores would be; Write
 * gives the count, then name, score and time per entry, the layout Read takes. A file left in
 * place after a failed read is remembered, and Save will not write over it.
 */
#include "players/ScoreTable.h"

#include "vesk/io/AtomicFile.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/PlayerFile.h"
#include "vesk/platform/Platform.h"

#include <cstdio>
#include <iostream>

namespace players
{
namespace
{
constexpr const char* kGameFolder = "Orlanda Vedor";
// With ".sc" and ".damaged" after it, a name stays within the system's 255 bytes for one name.
constexpr size_t kMaxSafeName = 255 - 3 - 8;
// "~" and sixteen hexadecimal digits.
constexpr size_t kDigestLength = 17;

// FNV-1a: two long names that share their start get files of their own.
uint64_t DigestOf(const std::string& text)
{
    uint64_t digest = 14695981039346656037ull;
    for (const char c : text)
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return digest;
}

// The start of a long name, cut where no UTF-8 character is split, and the digest of the whole.
std::string Shortened(const std::string& safe, const std::string& text)
{
    // With 244 bytes at most, less the 17 of the digest, the cut starts at 227; stepping back over
    // continuation bytes (10xxxxxx) lands it on the start of a character, and the name is longer
    // than 244 bytes, so the index is inside it.
    size_t cut = kMaxSafeName - kDigestLength;
    while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80)
        --cut;
    char digest[kDigestLength + 1];
    std::snprintf(digest, sizeof digest, "~%016llx",
                  static_cast<unsigned long long>(DigestOf(text)));
    return safe.substr(0, cut) + digest;
}

bool IsUnsafe(unsigned char c)
{
    // Path separators, control bytes and DEL; other bytes, UTF-8 included, are kept.
    return c == '/' || c == '\\' || c < 32 || c == 127;
}
} // namespace

std::string ScoreTable::PathOf(const std::string& levelSetName)
{
    return PathOf(kGameFolder, levelSetName);
}

std::string ScoreTable::PathOf(const std::string& subfolder, const std::string& tableName)
{
    // The subfolder goes through SafeFileName too, so neither part carries a separator.
    std::string folder = platform::Platform::Get().GetUserDataPath(0, SafeFileName(subfolder));
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + SafeFileName(tableName) + ".sc";
}

std::string ScoreTable::SafeFileName(const std::string& text)
{
    // These two would name the folder itself or its parent; they become "_" and "__".
    if (text == "." || text == "..")
        return std::string(text.size(), '_');
    std::string safe = text;
    for (char& c : safe)
        if (IsUnsafe(static_cast<unsigned char>(c)))
            c = '_';
    // Names up to 244 bytes keep their full length; longer ones get a digest of the text before
    // replacement.
    return safe.size() <= kMaxSafeName ? safe : Shortened(safe, text);
}

bool ScoreTable::Insert(const core::ptr<ScoreEntry>& entry)
{
    m_lastInserted = -1;
    if (!entry || entry->score == 0)
        return false;
    size_t rank = 0;
    // Ties go below: a new score equal to old ones ranks after them.
    while (rank < m_entries.size() && m_entries[rank]->score >= entry->score)
        ++rank;
    if (rank >= m_capacity)
        return false;
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(rank), entry);
    // Example with capacity 3 and scores 50, 40, 30: a new 40 takes rank 2, the list briefly holds
    // four, and the 30 drops out.
    if (m_entries.size() > m_capacity)
        m_entries.pop_back();
    m_lastInserted = static_cast<int32_t>(rank);
    return true;
}

void ScoreTable::Load(const std::string& path)
{
    const io::PlayerFile file(path, kMaxFileSize);
    switch (file.GetStatus())
    {
    case io::PlayerFile::Status::Missing:
        return;
    case io::PlayerFile::Status::Unreadable:
        // Remembered so Save will not write over a file that is still there but could not be read.
        m_leftFile = path;
        file.TellUnreadable();
        return;
    case io::PlayerFile::Status::TooLarge:
        m_entries.clear();
        m_lastInserted = -1;
        // When KeepAside fails the file stays at the path, and Save is barred from it.
        if (!file.KeepAside("is too large to be a score table", "the table starts empty"))
            m_leftFile = path;
        return;
    case io::PlayerFile::Status::Read:
        break;
    }
    if (!Read(file.Bytes()) &&
        !file.KeepAside("is damaged", "whole scores kept: " + std::to_string(m_entries.size())))
        m_leftFile = path;
}

bool ScoreTable::Read(const std::string& bytes)
{
    m_entries.clear();
    m_lastInserted = -1;
    if (bytes.empty())
        return true; // a table made before its first record was written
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
        // Only a record read whole is inserted; Insert also drops zero scores and ranks beyond
        // capacity.
        if (!reader.Failed())
            Insert(core::make_ptr<ScoreEntry>(std::move(name), score, time));
    }
    m_lastInserted = -1;
    // Bytes left after the last record count as damage too.
    return !reader.Failed() && reader.Remaining() == 0;
}

bool ScoreTable::Save(const std::string& path) const
{
    // Reports failure instead of overwriting the file Load left in place.
    if (path == m_leftFile)
        return false;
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
    // Out of range gives a fresh empty entry, and since its time is 0 it carries the current time.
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
