/*
 * Forwards each keyboard call unchanged to the implementation that GetImplementation returns.
 */
#include "vesk/input/Keyboard.h"

namespace input
{

Keyboard::Keyboard() = default;

Keyboard::~Keyboard() = default;

void Keyboard::Update()
{
    GetImplementation().Update();
}

bool Keyboard::IsKeyDown(int key)
{
    return GetImplementation().IsKeyDown(key);
}

std::string Keyboard::GetTypedText()
{
    return GetImplementation().GetTypedText();
}

} // namespace input
