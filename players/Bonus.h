#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

namespace players
{

// The settings of one special ball kind within a level: its weight when new balls are drawn and
// the delay before it may be drawn. A plain value.
class Bonus
{
public:
    // "unknown", 0, 0: a kind that is never drawn.
    Bonus() = default;
    Bonus(std::string bonusName, int32_t prob, int32_t delay);
    // A "bonus" element; absent attributes keep the defaults.
    explicit Bonus(const TiXmlElement& element);

    std::string GetName() const { return m_name; }
    int32_t GetProb() const { return m_prob; }
    int32_t GetDelay() const { return m_delay; }

    // One "bonus" element, without a line end.
    std::string Write() const;

private:
    std::string m_name = "unknown";
    int32_t m_prob = 0;
    int32_t m_delay = 0;
};

} // namespace players
