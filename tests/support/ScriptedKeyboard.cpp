/*
 * Installs a keyboard driven by the test in a fresh input::Keyboard facade, reached through a
 * forwarder the facade owns, and destroys that facade again on destruction.
 */
#include "tests/support/ScriptedKeyboard.h"

#include "vesk/input/Keyboard.h"

#include <memory>

namespace test
{

namespace
{
// The facade owns what it is given: it gets this forwarder, the test keeps the keyboard.
class Forwarder final : public input::IKeyboard
{
public:
    explicit Forwarder(input::IKeyboard& target) : m_target(target) {}
    void Update() override { m_target.Update(); }
    bool IsKeyDown(int key) override { return m_target.IsKeyDown(key); }
    std::string GetTypedText() override { return m_target.GetTypedText(); }

private:
    input::IKeyboard& m_target;
};

bool ValidKey(int key)
{
    // Codes outside 0 to 255 are ignored by Press and Release and always read as up.
    return key >= 0 && key < 256;
}
} // namespace

ScriptedKeyboard::ScriptedKeyboard()
{
    input::Keyboard::Destroy();
    input::Keyboard::Get().SetImplementation(std::make_unique<Forwarder>(*this));
}

ScriptedKeyboard::~ScriptedKeyboard()
{
    input::Keyboard::Destroy();
}

void ScriptedKeyboard::Press(int key)
{
    if (ValidKey(key))
        m_keys[static_cast<size_t>(key)] = true;
}

void ScriptedKeyboard::Release(int key)
{
    if (ValidKey(key))
        m_keys[static_cast<size_t>(key)] = false;
}

bool ScriptedKeyboard::IsKeyDown(int key)
{
    // Counts every read, including out-of-range codes.
    ++m_reads;
    return ValidKey(key) && m_keys[static_cast<size_t>(key)];
}

std::string ScriptedKeyboard::GetTypedText()
{
    std::string typed;
    // Swapping hands out the text and leaves it empty, so a second call returns nothing until Type
    // adds more.
    typed.swap(m_typed);
    return typed;
}

} // namespace test
