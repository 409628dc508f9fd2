#include "vesk/core/ObserverList.h"

#include "vesk/core/Observer.h"

#include <algorithm>

namespace core
{

void ObserverList::Add(Observer* observer)
{
    m_observers.push_back(observer);
}

void ObserverList::Remove(Observer* observer)
{
    const auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end())
        return;
    const auto index = static_cast<size_t>(found - m_observers.begin());
    m_observers.erase(found);
    // Entries behind a pass's next index shift down with the erase, so the pass shifts with them.
    for (size_t* next : m_passes)
        if (index < *next)
            --*next;
}

void ObserverList::NotifyAll()
{
    size_t next = 0;
    m_passes.push_back(&next);
    struct PassEnd
    {
        std::vector<size_t*>& passes;
        ~PassEnd() { passes.pop_back(); }
    } passEnd{m_passes};

    while (next < m_observers.size())
        m_observers[next++]->OnChanged();
}

} // namespace core
