#pragma once

#include <string>

namespace input
{

// A polled keyboard: which keys are down, and what was typed since the last look.
class IKeyboard
{
public:
    virtual ~IKeyboard() = default;
    virtual void Update() = 0;
    // A virtual-key code from 0 to 255 (platform::VirtualKey).
    virtual bool IsKeyDown(int key) = 0;
    // Every character typed since the previous call, in typing order, one byte each in the
    // code page.
    virtual std::string GetTypedText() = 0;
};

} // namespace input
