#pragma once

#include "vesk/core/Value.h"

#include <map>
#include <string>

class TiXmlElement;

namespace io
{
class BinaryReader;
class BinaryWriter;
} // namespace io

namespace settings
{

// Named settings that travel inside profiles (binary form) and level sets (an "options" element).
// Values read back from either form are STRING values.
class Options
{
public:
    Options() = default;
    // Null reads nothing.
    explicit Options(const TiXmlElement* element);

    // UNSET when absent.
    core::Value Get(const std::string& name) const;
    void Set(const std::string& name, const core::Value& value);

    // "<options>" with one "<option name=... value=.../>" line per entry in name order; "&", "<",
    // ">" and '"' are written as entities.
    std::string WriteXml() const;
    // Adds the "option" children that have both "name" and "value"; a name already held, or seen
    // earlier in the element, keeps its value. Null reads nothing.
    void ReadXml(const TiXmlElement* element);

    void WriteBinary(io::BinaryWriter& writer) const;
    // Replaces every entry. A damaged or truncated form leaves the map empty and the reader
    // failed, so the owner of the surrounding document can tell.
    void ReadBinary(io::BinaryReader& reader);

private:
    std::map<std::string, core::Value> m_entries;
};

} // namespace settings
