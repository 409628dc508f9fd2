#pragma once

namespace core
{

// Something told that a watched value changed; it re-reads the value itself.
class Observer
{
public:
    virtual void OnChanged() {}

protected:
    // Observers are never deleted through this interface.
    ~Observer() = default;
};

} // namespace core
