#pragma once

#include "vesk/math/Vec2.h"

namespace input
{

// A polled mouse: the pointer in view pixels, the three buttons and the wheel.
class IMouse
{
public:
    enum Button
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    };

    virtual ~IMouse() = default;
    // Reads the pointer; call once per frame.
    virtual void Update() = 0;
    virtual int GetX() = 0;
    virtual int GetY() = 0;
    virtual math::Vec2 GetPosition() = 0;
    // 0 left, 1 right, 2 middle.
    virtual bool IsButtonDown(int button) = 0;
    // The notches the wheel turned before the last Update, away from the user positive; a mouse
    // without a wheel turns none.
    virtual int GetWheel() { return 0; }
    // Moves the pointer; what GetX and GetY give changes only at the next Update.
    virtual void SetPosition(int x, int y) = 0;
};

} // namespace input
