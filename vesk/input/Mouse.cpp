#include "vesk/input/Mouse.h"

namespace input
{

Mouse::Mouse() = default;

Mouse::~Mouse() = default;

void Mouse::SetImplementation(std::unique_ptr<IMouse> implementation)
{
    m_implementation = std::move(implementation);
}

void Mouse::Update()
{
    if (m_implementation)
        m_implementation->Update();
}

int Mouse::GetX()
{
    return m_implementation ? m_implementation->GetX() : 0;
}

int Mouse::GetY()
{
    return m_implementation ? m_implementation->GetY() : 0;
}

math::Vec2 Mouse::GetPosition()
{
    return m_implementation ? m_implementation->GetPosition() : math::Vec2::Zero;
}

bool Mouse::IsButtonDown(int button)
{
    return m_implementation && m_implementation->IsButtonDown(button);
}

void Mouse::SetPosition(int x, int y)
{
    if (m_implementation)
        m_implementation->SetPosition(x, y);
}

} // namespace input
