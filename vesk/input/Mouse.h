#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/input/IMouse.h"

#include <memory>

namespace input
{

// The one way to the installed mouse. Without one it stands still at 0, 0 with no button down.
class Mouse : public IMouse, public core::Singleton<Mouse>
{
public:
    Mouse();
    ~Mouse() override;

    // Installs and owns the mouse; one installed before is destroyed.
    void SetImplementation(std::unique_ptr<IMouse> implementation);
    IMouse* GetImplementation() const { return m_implementation.get(); }

    void Update() override;
    int GetX() override;
    int GetY() override;
    math::Vec2 GetPosition() override;
    bool IsButtonDown(int button) override;
    void SetPosition(int x, int y) override;

private:
    std::unique_ptr<IMouse> m_implementation;
};

} // namespace input
