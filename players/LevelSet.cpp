#include "players/LevelSet.h"

#include "players/LevelXml.h"
#include "vesk/core/Log.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/XmlCache.h"
#include "vesk/platform/CodePage.h"
#include "vesk/settings/Config.h"

#include <tinyxml.h>

namespace players
{
namespace
{
constexpr const char* kKind = "levelset";

// The engine's text is bytes of this code page, as the platform takes it for typed text.
std::string CodePageName()
{
    const std::string name =
        settings::Config::Exists() ? settings::Config::Get().Get("codepage").AsString() : "";
    return name.empty() ? "CP1252" : name;
}
} // namespace

void LevelSet::Load(const std::string& fileName)
{
    core::Log::Get().Printf("LevelSet::Load %s", fileName.c_str());
    // The set in play: without its levels the board opens empty.
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetChecked(fileName, kKind, io::XmlCache::Need::Required);
    if (!document)
        return;
    ReadRoot(*document, true);
}

void LevelSet::LoadFromStream(const core::ptr<io::IStream>& stream)
{
    if (!stream)
        return;
    TiXmlDocument document(kKind);
    io::XmlCache::Parse(document, io::ReadText(*stream));
    if (document.Error())
    {
        core::Log::Get().Write(io::XmlCache::ErrorLine(kKind, document));
        return;
    }
    ReadRoot(document, false);
}

void LevelSet::ReadRoot(const TiXmlDocument& document, bool readLastUid)
{
    const TiXmlElement* root = document.FirstChildElement(kKind);
    if (!root)
        return;
    // The set's name keeps the bytes it always had: its score table is named after them. Only
    // its title is the code page's.
    ReadText(*root, "name", name);
    if (readLastUid)
        ReadNumber(*root, "last_uid", m_lastUid);
    m_episodes.clear();
    m_levels.clear();
    if (!IsUtf8Document(document))
    {
        ReadText(*root, "name", m_title);
        ReadLevels(*root);
        return;
    }
    TiXmlElement levels(*root); // the cached document stays as it was read
    platform::CodePage codePage(CodePageName());
    ToCodePage(levels, codePage);
    ReadText(levels, "name", m_title);
    ReadLevels(levels);
}

void LevelSet::ReadLevels(const TiXmlElement& element)
{
    // The next sibling to read at each depth: nesting takes no stack of the program's own.
    std::vector<const TiXmlElement*> next{element.FirstChildElement()};
    while (!next.empty())
    {
        const TiXmlElement* child = next.back();
        if (!child)
        {
            next.pop_back();
            continue;
        }
        next.back() = child->NextSiblingElement();
        if (child->ValueStr() == "episode")
        {
            auto episode = core::make_ptr<Episode>(*child);
            m_episodes.emplace(episode->id, episode); // the first of an id stays
            next.push_back(child->FirstChildElement());
        }
        else if (child->ValueStr() == "level")
        {
            m_levels.push_back(core::make_ptr<Level>(*child, this));
            m_levels.back()->id = static_cast<int32_t>(m_levels.size() - 1);
        }
    }
}

void LevelSet::Save(const std::string& fileName) const
{
    const std::string text = Write();
    io::AtomicFile file(fileName);
    file.Write(text.data(), static_cast<uint32_t>(text.size()));
    file.CommitOrWarn();
}

std::string LevelSet::Write() const
{
    std::string text =
        "<?xml version=\"1.0\"?>\n<levelset last_uid=\"" + NumberText(m_lastUid) + "\">\n";
    for (const core::ptr<Level>& level : m_levels)
        text += level->Write();
    text += "</levelset>\n";
    // The markup is ASCII, the same in both.
    platform::CodePage codePage(CodePageName());
    return codePage.ToUtf8(text);
}

core::ptr<Level> LevelSet::GetLevel(uint32_t position) const
{
    return position < m_levels.size() ? m_levels[position] : core::ptr<Level>();
}

core::ptr<Level> LevelSet::GetNextLevel(uint32_t position) const
{
    // Counted in 64 bits: the successor of the largest position does not wrap to 0.
    const uint64_t next = uint64_t{position} + 1;
    return next < m_levels.size() ? m_levels[next] : core::ptr<Level>();
}

int32_t LevelSet::MoveLevelUp(int32_t position)
{
    if (position < 1 || static_cast<size_t>(position) >= m_levels.size())
        return position;
    const auto index = static_cast<size_t>(position);
    std::swap(m_levels[index], m_levels[index - 1]);
    return position - 1;
}

uint32_t LevelSet::MoveLevelDown(uint32_t position)
{
    const uint64_t next = uint64_t{position} + 1;
    if (next >= m_levels.size())
        return position;
    std::swap(m_levels[position], m_levels[next]);
    return position + 1;
}

int32_t LevelSet::NextUid()
{
    // Counted in 32 unsigned bits: a "last_uid" at the top of the range goes on at its bottom
    // rather than overflowing.
    m_lastUid = static_cast<int32_t>(static_cast<uint32_t>(m_lastUid) + 1u);
    return m_lastUid;
}

} // namespace players
