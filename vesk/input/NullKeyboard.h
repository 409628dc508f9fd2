#pragma once

#include "vesk/input/IKeyboard.h"

#include <string>

namespace input
{

// The keyboard while none is installed: no key is down and nothing is typed.
class NullKeyboard final : public IKeyboard
{
public:
    void Update() override {}
    bool IsKeyDown(int /*key*/) override { return false; }
    std::string GetTypedText() override { return {}; }
};

} // namespace input
