#pragma once

#include "vesk/input/IMouse.h"

namespace input
{

// The mouse while none is installed: it stands still at 0, 0 with no button down.
class NullMouse final : public IMouse
{
public:
    void Update() override {}
    int GetX() override { return 0; }
    int GetY() override { return 0; }
    math::Vec2 GetPosition() override { return math::Vec2::Zero; }
    bool IsButtonDown(int /*button*/) override { return false; }
    void SetPosition(int /*x*/, int /*y*/) override {}
};

} // namespace input
