#pragma once

#include "vesk/input/IKeyboard.h"

namespace input
{

// The keyboard of the SDL platform: key states and typed characters are the ones the platform's
// loop records; nothing is kept here.
class KeyboardSDL : public IKeyboard
{
public:
    void Update() override {}
    bool IsKeyDown(int key) override;
    // Drains the platform's typed-character queue.
    std::string GetTypedText() override;
};

} // namespace input
