#pragma once

#include "vesk/input/IMouse.h"

#include <array>
#include <utility>
#include <vector>

namespace test
{

// A mouse whose position and buttons the test sets between frames, installed in a fresh
// input::Mouse for its lifetime. SetPosition calls (tab navigation) are recorded and move the
// pointer, as the platform's next poll would see.
//
//     test::ScriptedMouse mouse;
//     mouse.MoveTo(120, 80);
//     mouse.Press(0);
//     gui::RootWindow::Get().Update(); // one frame: Move, then ButtonDown 0 at (120, 80)
class ScriptedMouse : public input::IMouse
{
public:
    ScriptedMouse();
    ~ScriptedMouse() override;
    ScriptedMouse(const ScriptedMouse&) = delete;
    ScriptedMouse& operator=(const ScriptedMouse&) = delete;

    void MoveTo(int x, int y);
    // As a display that never carries out a move of the program's: SetPosition is recorded and
    // the pointer stays.
    void KeepStill(bool still) { m_still = still; }
    void Press(int button);
    void Release(int button);
    // The wheel turns that many notches (away from the user positive), read by the next frame.
    void Turn(int notches) { m_wheel += notches; }

    // Every SetPosition so far, in order.
    const std::vector<std::pair<int, int>>& Placements() const { return m_placements; }

    void Update() override {}
    int GetX() override { return m_x; }
    int GetY() override { return m_y; }
    math::Vec2 GetPosition() override;
    bool IsButtonDown(int button) override;
    // Once: the turn is taken.
    int GetWheel() override;
    void SetPosition(int x, int y) override;

private:
    int m_x = 0;
    int m_y = 0;
    std::array<bool, 3> m_buttons{};
    int m_wheel = 0;
    std::vector<std::pair<int, int>> m_placements;
    bool m_still = false;
};

} // namespace test
