#pragma once

#include "players/Bonus.h"
#include "vesk/math/Quad.h"
#include "vesk/settings/Options.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace players
{

class LevelSet;

// One playable level of a level set: its named settings, its title and the settings of the
// special ball kinds. Shared through handles by the set and whoever plays it.
class Level
{
public:
    // Reads a "level" element. With a set, a level without a uid (or uid 0) draws a new one.
    Level(const TiXmlElement& element, LevelSet* set);
    virtual ~Level() = default;

    // The bonus stored under the name, or the default one ("unknown", 0, 0).
    Bonus GetBonus(const std::string& bonusName) const;
    void SetBonus(const std::string& bonusName, const Bonus& bonus);

    // The "level" element with its options and bonuses; names are escaped for XML.
    std::string Write() const;

    int32_t GetUid() const { return m_uid; }
    int32_t GetRevision() const { return m_revision; }
    // All zero unless a "map_tc" element set them; a missing corner attribute reads as 0.
    const math::Quad& GetMapTc() const { return m_mapTc; }

    settings::Options options;
    // The level's position in its set once it belongs to one.
    int32_t id = -1;
    std::string name;

private:
    void ReadBonuses(const TiXmlElement* bonuses);
    void ReadMapTc(const TiXmlElement* mapTc);

    int32_t m_uid = 0;
    int32_t m_revision = 0;
    math::Quad m_mapTc;
    std::map<std::string, Bonus> m_bonuses;
};

} // namespace players
