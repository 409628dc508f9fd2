#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace core
{

// Loads each named resource once and shares it for the rest of the run. A cache is one class:
//
//     class TextureCache final : public core::ResourceCache<TextureCache, ITexture>
//     {
//     public:
//         core::ptr<ITexture> Load(const std::string& name); // called on a miss
//     };
//
//     auto texture = render::TextureCache::Get().Get("data/gfx/marker.png");
//
// A failed load (empty handle) is remembered like any other, so a missing file is looked for once.
// Names entered with AddException are loaded anew on every request and never kept. A cache that
// must hear of every failed load, whichever way it came (Get or Keep), defines Failed(name).
template <class Derived, class T> class ResourceCache : public Singleton<Derived>
{
public:
    using Resource = T;
    using Singleton<Derived>::Get;

    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    ptr<T> Get(const std::string& name)
    {
        auto found = m_resources.find(name);
        if (found != m_resources.end())
            return found->second;
        // A load that asks for its own name again (a file including itself) gets nothing rather
        // than recursing without end.
        if (!m_loading.insert(name).second)
            return {};
        ptr<T> resource;
        try
        {
            resource = static_cast<Derived*>(this)->Load(name);
        }
        catch (...)
        {
            m_loading.erase(name);
            throw;
        }
        m_loading.erase(name);
        Keep(name, resource);
        return resource;
    }

    // Holds a resource loaded apart from Get (its load split across threads) as Get would have:
    // not under a name on the exception list, and not in place of one held already.
    void Keep(const std::string& name, const ptr<T>& resource)
    {
        if (!resource)
            static_cast<Derived*>(this)->Failed(name);
        if (!HasException(name))
            m_resources.emplace(name, resource);
    }

    // Holds the resource under the name as if it had been loaded, replacing what was held (a
    // resource made elsewhere, such as a test double).
    void Put(const std::string& name, ptr<T> resource) { m_resources[name] = std::move(resource); }

    // Enter exceptions before the first request: a name already held stays held.
    void AddException(const std::string& name) { m_exceptions[name] = true; }
    bool HasException(const std::string& name) const { return m_exceptions.count(name) != 0; }

    // True when a request for the name is answered from the cache (also with a remembered failure).
    bool Contains(const std::string& name) const { return m_resources.count(name) != 0; }
    // Held names in byte-wise order, for diagnostics.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(m_resources.size());
        for (const auto& entry : m_resources)
            names.push_back(entry.first);
        return names;
    }
    size_t Size() const { return m_resources.size(); }
    // Drops every held handle (remembered failures too); exceptions stay.
    void Clear() { m_resources.clear(); }

protected:
    ResourceCache() = default;
    ~ResourceCache() = default;

    // A load gave nothing: here nothing more, as the users carry on without the resource.
    void Failed(const std::string& /*name*/) {}

private:
    std::map<std::string, ptr<T>> m_resources;
    std::map<std::string, bool> m_exceptions;
    std::set<std::string> m_loading;
};

} // namespace core
