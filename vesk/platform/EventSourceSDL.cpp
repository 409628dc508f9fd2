/*
 * Turns SDL's event queue into the run loop's messages. Poll first takes a pending quit signal. It
 * then drains SDL events through Translate until one yields a message, discarding each that does
 * not, so each call returns at most one message. Typed text goes through the shared code page.
 * IgnoreUnusedEvents disables every SDL type missing from IsUsed, so that list and Translate's
 * cases must stay in step.
 */
#include "vesk/platform/EventSourceSDL.h"

#include "vesk/platform/CodePage.h"
#include "vesk/platform/Message.h"
#include "vesk/platform/QuitSignals.h"
#include "vesk/platform/VirtualKey.h"

#include <SDL.h>

namespace platform
{
namespace
{

// Every type Translate acts on must be listed here: one left out would be disabled by
// IgnoreUnusedEvents and would never reach Poll.
bool IsUsed(uint32_t type)
{
    switch (type)
    {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_POLLSENTINEL: // SDL's own marker that ends a polling round
        return true;
    default:
        return false;
    }
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, Message& message)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        message.number = Message::Close;
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        message.number = Message::ActivateApp;
        message.param = event.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        message.number = Message::Size;
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        message.number = Message::Paint;
        return true;
    default:
        return false;
    }
}

bool TranslateButton(const SDL_MouseButtonEvent& event, Message& message)
{
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button)
    {
    case SDL_BUTTON_LEFT:
        message.number = down ? Message::LeftButtonDown : Message::LeftButtonUp;
        return true;
    case SDL_BUTTON_RIGHT:
        message.number = down ? Message::RightButtonDown : Message::RightButtonUp;
        return true;
    case SDL_BUTTON_MIDDLE:
        message.number = down ? Message::MiddleButtonDown : Message::MiddleButtonUp;
        return true;
    default:
        return false;
    }
}

// Away from the user counts up, whichever way the system reports the turn.
bool TranslateWheel(const SDL_MouseWheelEvent& event, Message& message)
{
    // A flipped report of y = 2 gives -2 notches, the same as an unflipped y = -2.
    const int32_t notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches == 0)
        return false; // a sideways turn
    message.number = Message::MouseWheel;
    message.notches = notches;
    return true;
}

} // namespace

EventSourceSDL::EventSourceSDL(CodePage& codePage) : m_codePage(codePage) {}

bool EventSourceSDL::Poll(Message& message)
{
    // Cleared first so that no field of the caller's earlier message carries into this one.
    message = Message();
    if (QuitSignals::Take())
    {
        message.number = Message::Quit;
        return true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (Translate(event, message))
            return true;
        // Translate may fill fields before it rejects an event (a Char with empty text keeps its
        // number), so they are cleared before the next event.
        message = Message();
    }
    return false;
}

bool EventSourceSDL::Translate(const SDL_Event& event, Message& message)
{
    switch (event.type)
    {
    case SDL_QUIT:
        message.number = Message::Quit;
        return true;
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window, message);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // A key with no virtual-key mapping produces no message.
        const int key = VirtualKeyFromKeycode(event.key.keysym.sym);
        if (key == VirtualKey::None)
            return false;
        message.number = event.type == SDL_KEYDOWN ? Message::KeyDown : Message::KeyUp;
        message.param = static_cast<uint32_t>(key);
        message.repeat = event.key.repeat != 0;
        return true;
    }
    case SDL_TEXTINPUT:
        message.number = Message::Char;
        message.text = m_codePage.FromTypedText(event.text.text);
        // Text of control characters only, such as a lone tab, converts to nothing and is skipped;
        // an unmappable character still yields kUnknownCharacter, so it is not skipped.
        return !message.text.empty();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button, message);
    case SDL_MOUSEWHEEL:
        return TranslateWheel(event.wheel, message);
    default:
        return false;
    }
}

void EventSourceSDL::IgnoreUnusedEvents()
{
    // Types from SDL_USEREVENT upward are left as they are.
    for (uint32_t type = SDL_FIRSTEVENT + 1; type < SDL_USEREVENT; ++type)
        if (!IsUsed(type))
            SDL_EventState(type, SDL_IGNORE);
}

} // namespace platform
