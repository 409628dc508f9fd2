#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/input/IKeyboard.h"

#include <memory>

namespace input
{

// The one way to the installed keyboard. Without one no key is down and nothing is typed.
class Keyboard : public IKeyboard, public core::Singleton<Keyboard>
{
public:
    Keyboard();
    ~Keyboard() override;

    // Installs and owns the keyboard; one installed before is destroyed.
    void SetImplementation(std::unique_ptr<IKeyboard> implementation);
    IKeyboard* GetImplementation() const { return m_implementation.get(); }

    void Update() override;
    bool IsKeyDown(int key) override;
    std::string GetTypedText() override;

private:
    std::unique_ptr<IKeyboard> m_implementation;
};

} // namespace input
