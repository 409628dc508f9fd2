/*
 * Keeps values by key in one map and per-key observer lists in another; Set writes the value and
 * then notifies that key's list. Link is an observer bound to one key. It mirrors the key's value
 * on each notification and writes back through Set, so its own write comes back to it through
 * OnChanged.
 */
#include "vesk/core/Context.h"

#include <tinyxml.h>

namespace core
{

Value Context::Get(const std::string& key) const
{
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? Value() : entry->second;
}

void Context::Set(const std::string& key, const Value& value)
{
    m_values[key] = value;
    // Map nodes never move, so the list outlives whatever its observers do to the maps.
    const auto list = m_observers.find(key);
    if (list != m_observers.end())
        list->second.NotifyAll();
}

void Context::AddObserver(const std::string& key, Observer* observer)
{
    m_observers[key].Add(observer);
}

void Context::RemoveObserver(const std::string& key, Observer* observer)
{
    // operator[] creates an empty list for a key that never had observers, so removing from an
    // unknown key is harmless.
    m_observers[key].Remove(observer);
}

Context::Link::Link(const TiXmlElement* element)
{
    if (!element)
        return;
    if (const std::string* key = element->Attribute(std::string("value_key")))
        Bind(*key);
}

Context::Link::Link(const std::string& key)
{
    Bind(key);
}

Context::Link::~Link()
{
    // A link outliving the store at exit has no list left to leave.
    if (m_bound && Context::Exists())
        Context::Get().RemoveObserver(m_key, this);
}

void Context::Link::OnChanged()
{
    Refresh();
}

void Context::Link::Bind(std::string key)
{
    Context& context = Context::Get();
    // Rebinding leaves the old key's list first, so no notification for the old key reaches this
    // link afterwards.
    if (m_bound)
        context.RemoveObserver(m_key, this);
    m_bound = true;
    m_key = std::move(key);
    context.Set(m_key, context.Get(m_key));
    context.AddObserver(m_key, this);
    Refresh();
}

void Context::Link::SetValue(const Value& value)
{
    m_value = value;
    if (m_bound)
        Context::Get().Set(m_key, m_value);
}

void Context::Link::Refresh()
{
    m_value = Context::Get().Get(m_key);
}

} // namespace core
