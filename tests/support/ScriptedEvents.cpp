/*
 * Serves pushed messages first in, first out, one per Poll, and counts every Poll, including those
 * that find the queue empty.
 */
#include "tests/support/ScriptedEvents.h"

namespace test
{

bool ScriptedEvents::Poll(platform::Message& message)
{
    ++m_polls;
    if (m_queue.empty())
        return false;
    message = m_queue.front();
    m_queue.pop_front();
    return true;
}

void ScriptedEvents::Push(uint32_t number, uint32_t param)
{
    // Fields not set here keep what platform::Message's default construction gives them.
    platform::Message message;
    message.number = number;
    message.param = param;
    m_queue.push_back(message);
}

void ScriptedEvents::PushWheel(int32_t notches)
{
    platform::Message message;
    message.number = platform::Message::MouseWheel;
    message.notches = notches;
    m_queue.push_back(message);
}

void ScriptedEvents::PushText(const std::string& text)
{
    platform::Message message;
    message.number = platform::Message::Char;
    message.text = text;
    m_queue.push_back(message);
}

} // namespace test
