#pragma once

#include "players/Episode.h"
#include "players/Level.h"
#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace io
{
class IStream;
}

namespace players
{

// The current level set: the playable levels in depth-first file order across episodes. A
// level's position in the list is its number everywhere (its id, the profile's progress).
class LevelSet : public core::Singleton<LevelSet>
{
public:
    // Replaces the levels by those of the file, read through the XML document cache. A missing,
    // broken or rootless file leaves the set as it was and is reported as required data lost
    // (io::RequiredData): the set in play is one the game cannot run without. "name" and
    // "last_uid" carry over when the file lacks them.
    void Load(const std::string& fileName);
    // The same from the bytes of a stream, without the cache and without reading "last_uid".
    void LoadFromStream(const core::ptr<io::IStream>& stream);
    // Appends the levels under the element, in depth-first order through nested episodes.
    void ReadLevels(const TiXmlElement& element);
    // The set as XML text, replacing the file whole or not at all (a warning then).
    void Save(const std::string& fileName) const;
    // The text Save writes: UTF-8, as its declaration says, of the code page's bytes the levels
    // hold.
    std::string Write() const;

    // Empty when the position is not below the number of levels.
    core::ptr<Level> GetLevel(uint32_t position) const;
    // The level after the position; empty for the last one, beyond it, and in an empty set.
    core::ptr<Level> GetNextLevel(uint32_t position) const;
    // Swap the level with its neighbour and return its new position; a level that has no such
    // neighbour stays, and its position comes back. Ids are not changed.
    int32_t MoveLevelUp(int32_t position);
    uint32_t MoveLevelDown(uint32_t position);

    // The next uid for a level that has none.
    int32_t NextUid();

    size_t LevelCount() const { return m_levels.size(); }
    int32_t GetLastUid() const { return m_lastUid; }
    const std::map<int32_t, core::ptr<Episode>>& GetEpisodes() const { return m_episodes; }

    // The name as the screens draw it: the code page's bytes, also for a set whose file is UTF-8.
    const std::string& Title() const { return m_title; }

    std::string name;

private:
    // Takes the root's name and levels, their text in the code page; "last_uid" only when asked.
    void ReadRoot(const TiXmlDocument& document, bool readLastUid);

    std::map<int32_t, core::ptr<Episode>> m_episodes;
    std::vector<core::ptr<Level>> m_levels;
    int32_t m_lastUid = 1;
    std::string m_title;
};

} // namespace players
