/*
 * Keeps named settings in a name-ordered map and moves them to and from two forms. One is an
 * "options" XML element. The other is a binary record of a count followed by a name string and a
 * value string per entry. Both readers store text as STRING values, and both writers turn each
 * value into text with AsString.
 */
#include "vesk/settings/Options.h"

#include "vesk/core/Convert.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"

#include <tinyxml.h>

namespace settings
{

Options::Options(const TiXmlElement* element)
{
    ReadXml(element);
}

core::Value Options::Get(const std::string& name) const
{
    const auto entry = m_entries.find(name);
    return entry == m_entries.end() ? core::Value() : entry->second;
}

void Options::Set(const std::string& name, const core::Value& value)
{
    m_entries[name] = value;
}

std::string Options::WriteXml() const
{
    std::string xml = "<options>\n";
    for (const auto& [name, value] : m_entries)
        xml += "<option name=\"" + core::EscapeXml(name) + "\" value=\"" +
               core::EscapeXml(value.AsString()) + "\"/>\n";
    xml += "</options>\n";
    return xml;
}

void Options::ReadXml(const TiXmlElement* element)
{
    if (!element)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (child->ValueStr() != "option")
            continue;
        const std::string* name = child->Attribute(std::string("name"));
        const std::string* value = child->Attribute(std::string("value"));
        if (name && value)
            m_entries.emplace(*name, core::Value(*value)); // the first one wins
    }
}

void Options::WriteBinary(io::BinaryWriter& writer) const
{
    // ReadBinary expects exactly this order: the count, then each entry's name and value strings
    // in turn.
    writer.WriteInt(static_cast<int32_t>(m_entries.size()));
    for (const auto& [name, value] : m_entries)
    {
        writer.WriteString(name);
        writer.WriteString(value.AsString());
    }
}

void Options::ReadBinary(io::BinaryReader& reader)
{
    m_entries.clear();
    const auto count = static_cast<uint32_t>(reader.ReadInt());
    // Every pair takes at least its two lengths, so a count beyond the stream ends in a failed
    // read long before the count does: no loop or allocation follows the count itself.
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
    {
        std::string name = reader.ReadString();
        std::string text = reader.ReadString();
        // A pair is stored only when both its strings were read. After a failure the loop stops,
        // and the clear below drops the pairs read before it.
        if (!reader.Failed())
            m_entries[name] = core::Value(text);
    }
    if (reader.Failed())
        m_entries.clear();
}

} // namespace settings
