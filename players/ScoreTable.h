#pragma once

#include "players/ScoreEntry.h"
#include "vesk/core/ptr.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace io
{
class BinaryWriter;
}

namespace players
{

// The best scores of one level set, best first, ten at the most; equal scores stand in the order
// they were placed. Kept in a file of its own (PathOf); a table lives only while it is used.
class ScoreTable
{
public:
    static constexpr uint32_t kCapacity = 10;
    // Ten records take less than a kibibyte: a larger file is no score table.
    static constexpr uint64_t kMaxFileSize = 1024 * 1024;

    // The file of a level set's table: the user-data folder "Orlanda Vedor", the set's name made
    // safe (SafeFileName), ".sc".
    static std::string PathOf(const std::string& levelSetName);
    // The same for any user-data sub-folder and table name; both are made safe.
    static std::string PathOf(const std::string& subfolder, const std::string& tableName);
    // The text as one file name that stays inside its folder: "/", "\", bytes below 32 and 127
    // become "_", and so does every character of "." and "..". A name past 244 bytes keeps its
    // start and ends in "~" and a digest of the whole text, so that with ".sc", ".damaged" or a
    // save's temporary ending it stays a name the system takes. Other names are unchanged.
    static std::string SafeFileName(const std::string& text);

    // Places the entry at its rank and returns true; a score of 0, or one not above the lowest
    // of a full table, is refused. A full table drops its last entry for a new one.
    bool Insert(const core::ptr<ScoreEntry>& entry);
    // Replaces the table by the file's records, sorted and cut to the best ten; a missing file
    // leaves the table. A damaged file gives its whole records and is copied aside (once, however
    // often it is loaded); a file over kMaxFileSize is moved aside unread and the table starts
    // empty. A file that cannot be read (the player is told once) leaves the table, and Save
    // never replaces it.
    void Load(const std::string& path);
    // Replaces the table by the whole records among the bytes of a score file, as Load does;
    // false when the bytes were cut short, broken or followed by more. No bytes are an empty
    // table.
    bool Read(const std::string& bytes);
    // The count, then name, score and time of each entry from the best.
    void Write(io::BinaryWriter& writer) const;
    // Replaces the file whole; a file that cannot be written stays as it was, with a warning, and
    // so does one that Load had to leave as it is. True when the file holds the table.
    bool Save(const std::string& path) const;
    // The entry at the index, or a new empty entry of the current time outside the table.
    core::ptr<ScoreEntry> GetEntry(uint32_t index) const;
    // The table as text, for diagnosis: a header line, then one line per entry, the last placed
    // one marked "*".
    void Dump() const;
    void Dump(std::ostream& out) const;

    size_t Count() const { return m_entries.size(); }

private:
    std::vector<core::ptr<ScoreEntry>> m_entries;
    uint32_t m_capacity = kCapacity;
    // The entry placed by the last insertion; -1 when it placed nothing, and after a load.
    int32_t m_lastInserted = -1;
    // The file Load found unreadable, or damaged beyond keeping a copy: never saved over.
    std::string m_leftFile;
};

} // namespace players
