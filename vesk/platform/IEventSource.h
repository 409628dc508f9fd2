#pragma once

namespace platform
{

struct Message;

// Where the run loop takes its events from: the window system, or a script in tests.
class IEventSource
{
public:
    virtual ~IEventSource() = default;
    // Takes at most one event; false when none is waiting.
    virtual bool Poll(Message& message) = 0;
};

} // namespace platform
