#pragma once

#include "vesk/input/IKeyboard.h"

#include <array>
#include <string>

namespace test
{

// A keyboard whose held keys and typed text the test sets between frames, installed in a fresh
// input::Keyboard for its lifetime. Typed text is handed out once, as the platform's queue is.
//
//     test::ScriptedKeyboard keyboard;
//     keyboard.Press(9);
//     keyboard.Type("ab");
//     gui::RootWindow::Get().Update(); // Char a, Char b, then KeyDown 9
class ScriptedKeyboard : public input::IKeyboard
{
public:
    ScriptedKeyboard();
    ~ScriptedKeyboard() override;
    ScriptedKeyboard(const ScriptedKeyboard&) = delete;
    ScriptedKeyboard& operator=(const ScriptedKeyboard&) = delete;

    // Virtual-key codes 0 to 255; others are ignored.
    void Press(int key);
    void Release(int key);
    void Type(const std::string& text) { m_typed += text; }

    void Update() override {}
    bool IsKeyDown(int key) override;
    std::string GetTypedText() override;

    // How often the keys were read: the root reads all 256 every frame.
    int Reads() const { return m_reads; }

private:
    std::array<bool, 256> m_keys{};
    std::string m_typed;
    int m_reads = 0;
};

} // namespace test
