#include "vesk/input/Keyboard.h"

namespace input
{

Keyboard::Keyboard() = default;

Keyboard::~Keyboard() = default;

void Keyboard::SetImplementation(std::unique_ptr<IKeyboard> implementation)
{
    m_implementation = std::move(implementation);
}

void Keyboard::Update()
{
    if (m_implementation)
        m_implementation->Update();
}

bool Keyboard::IsKeyDown(int key)
{
    return m_implementation && m_implementation->IsKeyDown(key);
}

std::string Keyboard::GetTypedText()
{
    return m_implementation ? m_implementation->GetTypedText() : std::string();
}

} // namespace input
