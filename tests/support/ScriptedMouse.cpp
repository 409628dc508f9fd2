/*
 * Installs a test-driven mouse in a fresh input::Mouse facade through a forwarder the facade owns;
 * the test sets position, buttons and wheel turns directly, and each SetPosition from the program
 * is recorded.
 */
#include "tests/support/ScriptedMouse.h"

#include "vesk/input/Mouse.h"

#include <memory>
#include <utility>

namespace test
{

namespace
{
// The facade owns what it is given: it gets this forwarder, the test keeps the mouse.
class Forwarder final : public input::IMouse
{
public:
    explicit Forwarder(input::IMouse& target) : m_target(target) {}
    void Update() override { m_target.Update(); }
    int GetX() override { return m_target.GetX(); }
    int GetY() override { return m_target.GetY(); }
    math::Vec2 GetPosition() override { return m_target.GetPosition(); }
    bool IsButtonDown(int button) override { return m_target.IsButtonDown(button); }
    int GetWheel() override { return m_target.GetWheel(); }
    void SetPosition(int x, int y) override { m_target.SetPosition(x, y); }

private:
    input::IMouse& m_target;
};

bool ValidButton(int button)
{
    // Buttons 0 to 2 only; others are ignored when set and always read as up.
    return button >= 0 && button < 3;
}
} // namespace

ScriptedMouse::ScriptedMouse()
{
    input::Mouse::Destroy();
    input::Mouse::Get().SetImplementation(std::make_unique<Forwarder>(*this));
}

ScriptedMouse::~ScriptedMouse()
{
    input::Mouse::Destroy();
}

void ScriptedMouse::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

void ScriptedMouse::Press(int button)
{
    if (ValidButton(button))
        m_buttons[static_cast<size_t>(button)] = true;
}

void ScriptedMouse::Release(int button)
{
    if (ValidButton(button))
        m_buttons[static_cast<size_t>(button)] = false;
}

math::Vec2 ScriptedMouse::GetPosition()
{
    return {static_cast<float>(m_x), static_cast<float>(m_y)};
}

bool ScriptedMouse::IsButtonDown(int button)
{
    return ValidButton(button) && m_buttons[static_cast<size_t>(button)];
}

int ScriptedMouse::GetWheel()
{
    // Takes the accumulated turns and resets them: after Turn(2) and Turn(-1) this gives 1, then 0
    // on the next call.
    return std::exchange(m_wheel, 0);
}

void ScriptedMouse::SetPosition(int x, int y)
{
    // Recorded even when kept still, so tests see every move the program asked for.
    m_placements.emplace_back(x, y);
    if (!m_still)
        MoveTo(x, y);
}

} // namespace test
