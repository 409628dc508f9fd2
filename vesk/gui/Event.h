#pragma once

#include "vesk/math/Vec2.h"

#include <cstdint>

namespace gui
{

// One input event, built on the stack and handed to Window::OnEvent. The position is in the
// coordinates of the receiver's rect, that is of its parent. Fields a form does not set are zero,
// and the code -1.
struct Event
{
    enum Type : int32_t
    {
        Enter = 0,
        Leave = 1,
        Move = 2,
        ButtonDown = 3,
        ButtonUp = 4,
        KeyDown = 5,
        KeyUp = 6,
        Char = 7,
        Wheel = 8,
    };

    // Enter, Leave.
    explicit Event(int32_t eventType) : type(eventType) {}
    // Move at the root.
    Event(int32_t eventType, const math::Vec2& point) : type(eventType), x(point.x), y(point.y) {}
    // KeyDown, KeyUp.
    Event(int32_t eventType, int32_t eventCode) : type(eventType), code(eventCode) {}
    // ButtonDown, ButtonUp, Wheel; Move passed on by a container.
    Event(int32_t eventType, int32_t eventCode, const math::Vec2& point)
        : type(eventType), x(point.x), y(point.y), code(eventCode)
    {
    }
    // Char.
    Event(int32_t eventType, char character) : type(eventType), ch(character) {}

    math::Vec2 Position() const { return {x, y}; }

    int32_t type;
    float x = 0.0f;
    float y = 0.0f;
    // Mouse button 0 to 2, virtual-key code 0 to 255 or the wheel's notches (away from the user
    // positive); -1 when the event carries none.
    int32_t code = -1;
    char ch = 0;
};

} // namespace gui
