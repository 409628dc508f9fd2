#pragma once

#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"
#include "vesk/input/IMouse.h"
#include "vesk/input/NullMouse.h"

namespace input
{

// The one way to the installed mouse; the null mouse stands in while none is installed.
class Mouse : public IMouse, public core::Singleton<Mouse>, public core::Facade<IMouse, NullMouse>
{
public:
    Mouse();
    ~Mouse() override;

    void Update() override;
    int GetX() override;
    int GetY() override;
    math::Vec2 GetPosition() override;
    bool IsButtonDown(int button) override;
    int GetWheel() override;
    void SetPosition(int x, int y) override;
};

} // namespace input
