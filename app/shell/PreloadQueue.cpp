#include "app/shell/PreloadQueue.h"

#include "vesk/audio/SampleCache.h"
#include "vesk/core/Log.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"

#include <chrono>

namespace app
{

namespace
{
bool EndsWith(const std::string& name, const char* suffix)
{
    const std::string tail(suffix);
    // A name no longer than the suffix has none: ".xml" alone is a texture name.
    return name.size() > tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the cache would load the name if asked now.
template <class Cache> bool Misses(const std::string& name)
{
    return !Cache::Get().Contains(name) && !Cache::Get().HasException(name);
}

// The resource made and held as the cache's Get would have; nothing when someone asked for the
// name meanwhile (a screen drawn between), as the turn's Get would then have found it.
template <class Cache>
void Keep(const std::string& name, std::unique_ptr<io::PendingFile> file,
          const std::vector<std::string>& lines)
{
    if (Cache::Get().Contains(name))
        return;
    for (const std::string& line : lines)
        core::Log::Get().Write(line);
    Cache::Get().Keep(name, Cache::Get().Make(std::move(file)));
}
} // namespace

PreloadQueue::PreloadQueue(std::vector<std::string> entries, size_t workers, size_t ahead)
    : m_entries(std::move(entries)), m_ahead(ahead), m_pool(workers)
{
    ReadAhead();
}

PreloadQueue::~PreloadQueue()
{
    // Decodings still running must end before their files go.
    for (Ahead& ahead : m_reading)
        ahead.decoded.wait();
}

PreloadQueue::Kind PreloadQueue::KindOf(const std::string& entry)
{
    if (EndsWith(entry, ".xml"))
        return Kind::Xml;
    if (EndsWith(entry, ".ogg"))
        return Kind::Sample;
    return Kind::Texture;
}

bool PreloadQueue::WouldLoad(Kind kind, const std::string& entry) const
{
    if (m_readNames.count({kind, entry}) != 0)
        return false;
    return kind == Kind::Sample ? Misses<audio::SampleCache>(entry)
                                : Misses<render::TextureCache>(entry);
}

void PreloadQueue::ReadAhead()
{
    while (m_reading.size() < m_ahead && m_looked < m_entries.size())
    {
        const size_t index = m_looked++;
        const std::string& entry = m_entries[index];
        const Kind kind = KindOf(entry);
        // Documents parse quickly and in order at their turn.
        if (kind == Kind::Xml || !WouldLoad(kind, entry))
            continue;
        Ahead ahead{index, {}, {}, {}};
        ahead.lines = core::Log::Get().Hold(
            [&]
            {
                ahead.file = kind == Kind::Sample ? audio::SampleCache::Get().Read(entry)
                                                  : render::TextureCache::Get().Read(entry);
            });
        ahead.decoded = m_pool.Run([file = ahead.file.get()] { file->Decode(); });
        m_readNames.emplace(kind, entry);
        m_reading.push_back(std::move(ahead));
    }
}

bool PreloadQueue::NextReady()
{
    if (Done())
        return false;
    ReadAhead();
    if (m_reading.empty() || m_reading.front().index != m_next)
        return true;
    return m_reading.front().decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void PreloadQueue::LoadNext()
{
    if (Done())
        return;
    ReadAhead();
    const size_t index = m_next++;
    const std::string& entry = m_entries[index];
    const Kind kind = KindOf(entry);
    if (!m_reading.empty() && m_reading.front().index == index)
    {
        Ahead ahead = std::move(m_reading.front());
        m_reading.pop_front();
        m_readNames.erase({kind, entry});
        Finish(kind, std::move(ahead));
        return;
    }
    if (kind == Kind::Xml)
        io::XmlCache::Get().Get(entry);
    else if (kind == Kind::Sample)
        audio::SampleCache::Get().Get(entry);
    else
        render::TextureCache::Get().Get(entry);
}

void PreloadQueue::Finish(Kind kind, Ahead ahead)
{
    ahead.decoded.get(); // what the decoding threw is thrown here
    if (kind == Kind::Sample)
        Keep<audio::SampleCache>(m_entries[ahead.index], std::move(ahead.file), ahead.lines);
    else
        Keep<render::TextureCache>(m_entries[ahead.index], std::move(ahead.file), ahead.lines);
}

} // namespace app
