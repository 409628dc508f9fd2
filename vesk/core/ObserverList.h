#pragma once

#include <cstddef>
#include <vector>

namespace core
{

class Observer;

// Observers in order of addition, not owned; one may appear more than once. A notification pass
// survives observers that add, remove or destroy observers of the same list while it runs.
class ObserverList
{
public:
    ObserverList() = default;
    // A running pass keeps its place in the list itself.
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    void Add(Observer* observer);
    // Takes out the first entry equal to it.
    void Remove(Observer* observer);
    // Calls every entry once, first to last: entries added during the pass are reached, entries
    // removed before their turn are not.
    void NotifyAll();

    size_t Size() const { return m_observers.size(); }

private:
    std::vector<Observer*> m_observers;
    // The next index of every pass in progress (nested passes come from observers that write the
    // key they watch).
    std::vector<size_t*> m_passes;
};

} // namespace core
