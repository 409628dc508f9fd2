#pragma once

#include "players/User.h"
#include "vesk/core/Observer.h"
#include "vesk/core/ObserverList.h"
#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace players
{

// The players of this installation and the selected one, kept in "users.dat" in the save folder
// (io::SaveFolder). Every change raises the revision and is written at once; a file whose revision
// is ahead of memory (written by another copy of the game) is read back. Writes replace the file
// whole or not at all; a damaged file is copied aside, and its whole profiles used, before it is
// overwritten, and one of which no copy can be kept is never overwritten.
class Users : public core::Singleton<Users>
{
public:
    static constexpr const char* FileName = "users.dat";
    // The file in the save folder.
    static std::string Path();

    // Synchronises with the file: a file of a higher revision is read.
    Users();
    // Synchronises once more.
    ~Users();
    Users(const Users&) = delete;
    Users& operator=(const Users&) = delete;

    // Registers the commands "add_user", "del_user" and "sel_user" (in that order).
    static void RegisterFunctors();

    // Empty when none is selected.
    core::ptr<User> GetSelected() const { return m_selected; }
    // The first profile of that name (names are exact and case-sensitive), or an empty handle.
    core::ptr<User> Find(const std::string& name) const;
    std::vector<std::string> GetNames() const;
    uint32_t GetRevision() const { return m_revision; }

    // Appends the profile and selects it, unless a profile of its name exists.
    void Add(const core::ptr<User>& user);
    // Removes the profile of that name; a removed selected profile passes the selection to the
    // first one left. Counts as a change also for an unknown name.
    void Delete(const std::string& name);
    // Selects the profile of that name; an unknown name keeps the selection but counts as a
    // change. The selected profile's own name changes nothing.
    void Select(const std::string& name);
    // Records a change made to a profile's options in place.
    void Commit();

    // Tells the observers when memory and file differ, then writes the newer memory or reads the
    // newer file. A file that cannot be read, or a damaged one of which no copy can be kept, is
    // left as it is (the player is told once).
    void Sync();
    // The revision stored in the file; 0 when there is none, it cannot be read, or it is one the
    // store never writes.
    uint32_t ReadFileRevision() const;

    // What the bytes of a "users.dat" hold, read as far as they are whole.
    struct Contents
    {
        // 0 when the revision is cut short, 0, or beyond the int32 the format stores.
        uint32_t revision = 0;
        // In file order, each name once: a repeated name is dropped.
        std::vector<core::ptr<User>> profiles;
        std::string selectedName;
        // False when the bytes were cut short, broken, followed by more, repeated a name, or held
        // no revision the store writes.
        bool whole = false;
    };
    // Reads the bytes without touching the store or any file.
    static Contents Parse(const std::string& bytes);

    // Told of every difference between memory and file, before the file is written or read.
    // Observers join and leave themselves; the store does not own them.
    core::ObserverList observers;

private:
    void Changed();
    // What the file holds, a damaged file once it is kept aside (io::PlayerFile::KeepAside);
    // nothing when the file must be left as it is.
    std::optional<Contents> ReadFile() const;
    // A damaged file without a revision of its own counts as the oldest one written, so that a
    // start with nothing in memory takes its whole profiles, and any change replaces it.
    static uint32_t RevisionToCompare(const Contents& contents);
    // Replaces the profiles and the selection by the file's.
    void Load(Contents contents);
    // True when the file now holds memory's state.
    bool Save() const;

    uint32_t m_revision = 0;
    // The revision started again from 1: memory is newer than any revision the file holds.
    bool m_renumbered = false;
    std::vector<core::ptr<User>> m_profiles;
    core::ptr<User> m_selected;
};

} // namespace players
