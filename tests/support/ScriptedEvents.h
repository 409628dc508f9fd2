#pragma once

#include "vesk/platform/IEventSource.h"
#include "vesk/platform/Message.h"

#include <cstdint>
#include <deque>
#include <string>

namespace test
{

// An event source that hands out the messages pushed into it, one per Poll, in order.
class ScriptedEvents : public platform::IEventSource
{
public:
    bool Poll(platform::Message& message) override;

    void Push(uint32_t number, uint32_t param = 0);
    void PushText(const std::string& text);
    void PushWheel(int32_t notches);

    std::deque<platform::Message> m_queue;
    int m_polls = 0;
};

} // namespace test
