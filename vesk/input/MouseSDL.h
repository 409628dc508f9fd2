#pragma once

#include "vesk/input/IMouse.h"

namespace input
{

// The mouse of the SDL platform: the pointer is asked of the window system each Update and
// mapped into view pixels; the buttons and the wheel are the ones the platform's loop records.
class MouseSDL : public IMouse
{
public:
    // Switches on the installed platform's button recording.
    MouseSDL();

    // Keeps the last position inside the view while the pointer is elsewhere; takes the wheel's
    // notches from the platform.
    void Update() override;
    int GetX() override { return m_x; }
    int GetY() override { return m_y; }
    math::Vec2 GetPosition() override;
    bool IsButtonDown(int button) override;
    int GetWheel() override { return m_wheel; }
    // Warps the pointer to the centre of that view pixel.
    void SetPosition(int x, int y) override;

private:
    int m_x = 0;
    int m_y = 0;
    int m_wheel = 0;
};

} // namespace input
