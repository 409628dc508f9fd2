/*
 * Builds a bonus from its three values or from an element's attributes; Write gives the element
 * that the element constructor reads back to the same values.
 */
#include "players/Bonus.h"

#include "players/LevelXml.h"
#include "vesk/core/Convert.h"

#include <tinyxml.h>

namespace players
{

Bonus::Bonus(std::string bonusName, int32_t prob, int32_t delay)
    : m_name(std::move(bonusName)), m_prob(prob), m_delay(delay)
{
}

Bonus::Bonus(const TiXmlElement& element)
{
    ReadText(element, "name", m_name);
    ReadNumber(element, "prob", m_prob);
    ReadNumber(element, "delay", m_delay);
}

std::string Bonus::Write() const
{
    return "<bonus name=\"" + core::EscapeXml(m_name) + "\" prob=\"" + NumberText(m_prob) +
           "\" delay=\"" + NumberText(m_delay) + "\" />";
}

} // namespace players
