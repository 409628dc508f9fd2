/*
 * Passes every mouse call unchanged to the implementation GetImplementation returns at the time of
 * the call, keeping no state of its own.
 */
#include "vesk/input/Mouse.h"

namespace input
{

Mouse::Mouse() = default;

Mouse::~Mouse() = default;

void Mouse::Update()
{
    GetImplementation().Update();
}

int Mouse::GetX()
{
    return GetImplementation().GetX();
}

int Mouse::GetY()
{
    return GetImplementation().GetY();
}

math::Vec2 Mouse::GetPosition()
{
    return GetImplementation().GetPosition();
}

bool Mouse::IsButtonDown(int button)
{
    return GetImplementation().IsButtonDown(button);
}

int Mouse::GetWheel()
{
    return GetImplementation().GetWheel();
}

void Mouse::SetPosition(int x, int y)
{
    GetImplementation().SetPosition(x, y);
}

} // namespace input
