/*
 * Builds a level from its element: the attributes first, then the options, bonuses and map corners
 * from the child elements of those names, any of which may be missing. Bonuses live in a map keyed
 * by name, so GetBonus, SetBonus and Write all see one bonus per name, and Write gives them in
 * name order rather than file order.
 */
#include "players/Level.h"

#include "players/LevelSet.h"
#include "players/LevelXml.h"
#include "vesk/core/Convert.h"

#include <tinyxml.h>

namespace players
{

Level::Level(const TiXmlElement& element, LevelSet* set)
{
    ReadNumber(element, "id", id);
    ReadText(element, "name", name);
    ReadNumber(element, "uid", m_uid);
    ReadNumber(element, "revision", m_revision);
    // Checked after the uid attribute is read: an absent attribute and uid="0" both leave 0 here
    // and draw from the set.
    if (m_uid == 0 && set)
        m_uid = set->NextUid();
    options.ReadXml(element.FirstChildElement("options"));
    ReadBonuses(element.FirstChildElement("bonuses"));
    ReadMapTc(element.FirstChildElement("map_tc"));
}

void Level::ReadBonuses(const TiXmlElement* bonuses)
{
    if (!bonuses)
        return;
    // A later bonus of the same name replaces the earlier one.
    for (const TiXmlElement* child = bonuses->FirstChildElement("bonus"); child;
         child = child->NextSiblingElement("bonus"))
    {
        const Bonus bonus(*child);
        // Keyed by the bonus's own name; bonuses without a name attribute all share the key
        // "unknown".
        m_bonuses[bonus.GetName()] = bonus;
    }
}

void Level::ReadMapTc(const TiXmlElement* mapTc)
{
    if (!mapTc)
        return;
    static const char* const kCoordinates[4][2] = {
        {"x0", "y0"}, {"x1", "y1"}, {"x2", "y2"}, {"x3", "y3"}};
    for (int corner = 0; corner < 4; ++corner)
    {
        const char* x = mapTc->Attribute(kCoordinates[corner][0]);
        const char* y = mapTc->Attribute(kCoordinates[corner][1]);
        m_mapTc.corners[corner] = {x ? core::ParseFloat(x) : 0.0f, y ? core::ParseFloat(y) : 0.0f};
    }
}

Bonus Level::GetBonus(const std::string& bonusName) const
{
    const auto found = m_bonuses.find(bonusName);
    // A copy, so changing it leaves the level as it was; SetBonus stores one.
    return found == m_bonuses.end() ? Bonus() : found->second;
}

void Level::SetBonus(const std::string& bonusName, const Bonus& bonus)
{
    m_bonuses[bonusName] = bonus;
}

std::string Level::Write() const
{
    std::string text = "<level id=\"" + NumberText(id) + "\" name=\"" + core::EscapeXml(name) +
                       "\" uid=\"" + NumberText(m_uid) + "\" revision=\"" + NumberText(m_revision) +
                       "\">\n";
    text += options.WriteXml();
    text += "<bonuses>\n";
    for (const auto& entry : m_bonuses)
        text += entry.second.Write() + "\n";
    text += "</bonuses>\n";
    text += "</level>\n";
    return text;
}

} // namespace players
