#pragma once

#include "vesk/platform/IEventSource.h"

union SDL_Event;

namespace platform
{

class CodePage;

// The window system's events through SDL, translated to the loop's messages. A quit signal
// (QuitSignals) comes first, as a quit message.
class EventSourceSDL : public IEventSource
{
public:
    explicit EventSourceSDL(CodePage& codePage);

    // Events the loop does not act on are passed over, so they never cost a pass.
    bool Poll(Message& message) override;
    // False for an event the loop does not act on.
    bool Translate(const SDL_Event& event, Message& message);

    // SDL queues every mouse motion where Win32 coalesced them; at one event per frame they
    // would hold a click back for seconds. So SDL drops every kind of event the loop does not
    // act on, and the pointer is polled instead. Needs SDL's video started.
    static void IgnoreUnusedEvents();

private:
    CodePage& m_codePage;
};

} // namespace platform
