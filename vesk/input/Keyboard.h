#pragma once

#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"
#include "vesk/input/IKeyboard.h"
#include "vesk/input/NullKeyboard.h"

namespace input
{

// The one way to the installed keyboard; the null keyboard stands in while none is installed.
class Keyboard : public IKeyboard,
                 public core::Singleton<Keyboard>,
                 public core::Facade<IKeyboard, NullKeyboard>
{
public:
    Keyboard();
    ~Keyboard() override;

    void Update() override;
    bool IsKeyDown(int key) override;
    std::string GetTypedText() override;
};

} // namespace input
