#pragma once

#include <cstdint>

namespace platform
{

// The virtual-key numbers the engine's key states are indexed by. Letters and digits are their
// upper-case ASCII codes ('A', '0').
namespace VirtualKey
{
enum : int
{
    None = 0,
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18, // either Alt key
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33, // page up
    Next = 34,  // page down
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Snapshot = 44,
    Insert = 45,
    Delete = 46,
    LeftWin = 91,
    RightWin = 92,
    Apps = 93,
    Numpad0 = 96, // to Numpad9 = 105
    Multiply = 106,
    Add = 107,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112, // to F24 = 135
    F11 = 122,
    NumLock = 144,
    ScrollLock = 145,
    Semicolon = 186,
    Plus = 187,
    Comma = 188,
    Minus = 189,
    Period = 190,
    Slash = 191,
    Grave = 192,
    LeftBracket = 219,
    Backslash = 220,
    RightBracket = 221,
    Quote = 222,
};
} // namespace VirtualKey

// The virtual key of an SDL key code (layout-dependent, as virtual keys are); None for a key the
// engine has no number for.
int VirtualKeyFromKeycode(int32_t sdlKeycode);

} // namespace platform
