/*
 * Loads a language file through the shared XML cache and answers lookups from three string maps.
 * Load reports a missing file to the log, and a parse error or a root other than "localization" to
 * the damaged-data service. Otherwise it fills the maps from the "messages", "fonts" and
 * "textures" sections. Each lookup returns its input when no entry matches.
 */
#include "vesk/settings/Localization.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/XmlCache.h"

namespace settings
{

namespace
{
void AddEntries(const TiXmlElement& section, const char* valueAttribute,
                std::map<std::string, std::string>& table)
{
    // Only element children count, and an entry lacking "key" or the value attribute is skipped. A
    // later entry with the same key overwrites an earlier one.
    for (const TiXmlElement* entry = section.FirstChildElement(); entry;
         entry = entry->NextSiblingElement())
    {
        const std::string* key = entry->Attribute(std::string("key"));
        const std::string* value = entry->Attribute(std::string(valueAttribute));
        if (key && value)
            table[*key] = *value;
    }
}

std::string Lookup(const std::map<std::string, std::string>& table, const std::string& key,
                   const std::string& fallback)
{
    const auto found = table.find(key);
    return found == table.end() ? fallback : found->second;
}
} // namespace

void Localization::Load(const std::string& fileName)
{
    // Emptied before any check, so a file that fails to load leaves no messages, while fonts and
    // textures keep their entries.
    m_messages.clear();
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().Get(fileName);
    if (!document)
    {
        core::Log::Get().Printf("Can't load %s", fileName.c_str());
        return;
    }
    if (document->Error())
    {
        core::Log::Get().Write(io::XmlCache::ErrorLine("gui", *document));
        io::DamagedData::Get().Report(fileName);
        return;
    }
    const TiXmlElement* root = document->RootElement();
    if (!root || root->ValueStr() != "localization")
    {
        io::DamagedData::Get().Report(fileName);
        return;
    }

    for (const TiXmlElement* section = root->FirstChildElement(); section;
         section = section->NextSiblingElement())
    {
        const std::string& kind = section->ValueStr();
        if (kind == "messages")
            AddEntries(*section, "msg", m_messages);
        else if (kind == "fonts")
            AddEntries(*section, "name", m_fonts);
        else if (kind == "textures")
            AddEntries(*section, "name", m_textures);
    }
    core::Log::Get().Write("localization successfully loaded");
}

std::string Localization::Localize(const std::string& text) const
{
    // Only the lookup key is trimmed, so on a miss " Start " comes back as " Start ", blanks and
    // all.
    return Lookup(m_messages, core::Trim(text), text);
}

std::string Localization::FontName(const std::string& name) const
{
    return Lookup(m_fonts, name, name);
}

std::string Localization::TextureName(const std::string& name) const
{
    return Lookup(m_textures, name, name);
}

} // namespace settings
