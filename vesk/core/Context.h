#pragma once

#include "vesk/core/Observer.h"
#include "vesk/core/ObserverList.h"
#include "vesk/core/Singleton.h"
#include "vesk/core/Value.h"

#include <map>
#include <string>

class TiXmlElement;

namespace core
{

// The global store of named values through which the game, scripts and screens exchange data.
// Every write of a key notifies that key's observers, also when the value did not change.
class Context : public Singleton<Context>
{
public:
    // Ties its owner (a value widget) to one key: it observes the key and keeps a copy of its
    // value. Owners override OnChanged to react; Refresh brings the copy up to date.
    class Link : public Observer
    {
    public:
        Link() = default;
        // Binds to the key named by "value_key" when the element has it; null stays unbound.
        explicit Link(const TiXmlElement* element);
        explicit Link(const std::string& key);
        virtual ~Link();
        // Registered by address.
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        void OnChanged() override;

        // Leaves the old key, creates the new key when absent (notifying its observers, not yet
        // this link), joins the end of its observers and refreshes.
        void Bind(std::string key);
        Value GetValue() const { return m_value; }
        // When bound, writes the value to the store, which notifies this link too.
        void SetValue(const Value& value);
        // The copy := the store's value of the key, bound or not.
        void Refresh();

        bool IsBound() const { return m_bound; }
        const std::string& GetKey() const { return m_key; }

    private:
        bool m_bound = false;
        std::string m_key;
        Value m_value;
    };

    // The service itself (Singleton::Get), beside the value lookup of the same name.
    using Singleton<Context>::Get;
    // UNSET when the key has no value; never creates it.
    Value Get(const std::string& key) const;
    void Set(const std::string& key, const Value& value);
    void AddObserver(const std::string& key, Observer* observer);
    void RemoveObserver(const std::string& key, Observer* observer);

private:
    std::map<std::string, Value> m_values;
    std::map<std::string, ObserverList> m_observers;
};

} // namespace core
