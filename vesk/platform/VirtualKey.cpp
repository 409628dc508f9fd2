/*
 * Maps SDL key codes to the engine's virtual-key numbers through two tables: runs of consecutive
 * codes, translated by their offset, and single pairs, matched one by one. Both are searched
 * linearly, runs first, and a code found in neither gives None.
 */
#include "vesk/platform/VirtualKey.h"

#include <SDL.h>

namespace platform
{
namespace
{

// One SDL key code and its virtual key; several codes may share one virtual key, as both Shift
// keys or the three Return keys do.
struct KeyPair
{
    SDL_Keycode keycode;
    int virtualKey;
};

const KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VirtualKey::Back},
    {SDLK_TAB, VirtualKey::Tab},
    {SDLK_RETURN, VirtualKey::Return},
    {SDLK_RETURN2, VirtualKey::Return},
    {SDLK_KP_ENTER, VirtualKey::Return},
    {SDLK_LSHIFT, VirtualKey::Shift},
    {SDLK_RSHIFT, VirtualKey::Shift},
    {SDLK_LCTRL, VirtualKey::Control},
    {SDLK_RCTRL, VirtualKey::Control},
    {SDLK_LALT, VirtualKey::Menu},
    {SDLK_RALT, VirtualKey::Menu},
    {SDLK_PAUSE, VirtualKey::Pause},
    {SDLK_CAPSLOCK, VirtualKey::Capital},
    {SDLK_ESCAPE, VirtualKey::Escape},
    {SDLK_SPACE, VirtualKey::Space},
    {SDLK_PAGEUP, VirtualKey::Prior},
    {SDLK_PAGEDOWN, VirtualKey::Next},
    {SDLK_END, VirtualKey::End},
    {SDLK_HOME, VirtualKey::Home},
    {SDLK_LEFT, VirtualKey::Left},
    {SDLK_UP, VirtualKey::Up},
    {SDLK_RIGHT, VirtualKey::Right},
    {SDLK_DOWN, VirtualKey::Down},
    {SDLK_PRINTSCREEN, VirtualKey::Snapshot},
    {SDLK_INSERT, VirtualKey::Insert},
    {SDLK_DELETE, VirtualKey::Delete},
    {SDLK_LGUI, VirtualKey::LeftWin},
    {SDLK_RGUI, VirtualKey::RightWin},
    {SDLK_APPLICATION, VirtualKey::Apps},
    {SDLK_KP_MULTIPLY, VirtualKey::Multiply},
    {SDLK_KP_PLUS, VirtualKey::Add},
    {SDLK_KP_MINUS, VirtualKey::Subtract},
    {SDLK_KP_PERIOD, VirtualKey::Decimal},
    {SDLK_KP_DIVIDE, VirtualKey::Divide},
    {SDLK_NUMLOCKCLEAR, VirtualKey::NumLock},
    {SDLK_SCROLLLOCK, VirtualKey::ScrollLock},
    {SDLK_SEMICOLON, VirtualKey::Semicolon},
    {SDLK_EQUALS, VirtualKey::Plus},
    {SDLK_COMMA, VirtualKey::Comma},
    {SDLK_MINUS, VirtualKey::Minus},
    {SDLK_PERIOD, VirtualKey::Period},
    {SDLK_SLASH, VirtualKey::Slash},
    {SDLK_BACKQUOTE, VirtualKey::Grave},
    {SDLK_LEFTBRACKET, VirtualKey::LeftBracket},
    {SDLK_BACKSLASH, VirtualKey::Backslash},
    {SDLK_RIGHTBRACKET, VirtualKey::RightBracket},
    {SDLK_QUOTE, VirtualKey::Quote},
};

// SDL numbers these runs consecutively, as do the virtual keys.
struct KeyRun
{
    SDL_Keycode first;
    SDL_Keycode last;
    int virtualKey;
};

// Each run maps first to last onto virtualKey onward: SDLK_c gives 'A' + 2 = 'C'. F13 to F24 start
// at F1 + 12 = 124, and keypad 0 is a run of one apart from keypad 1 to 9, whose first gives
// Numpad0 + 1 = 97.
const KeyRun kRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, VirtualKey::F1},
    {SDLK_F13, SDLK_F24, VirtualKey::F1 + 12},
    {SDLK_KP_1, SDLK_KP_9, VirtualKey::Numpad0 + 1},
    {SDLK_KP_0, SDLK_KP_0, VirtualKey::Numpad0},
};

} // namespace

int VirtualKeyFromKeycode(int32_t sdlKeycode)
{
    // A code inside a run returns the run's virtual key plus its distance from the run's first
    // code.
    for (const KeyRun& run : kRuns)
        if (sdlKeycode >= run.first && sdlKeycode <= run.last)
            return run.virtualKey + (sdlKeycode - run.first);
    // Only codes outside every run reach the pairs, and the first pair with an equal code wins.
    for (const KeyPair& pair : kKeys)
        if (pair.keycode == sdlKeycode)
            return pair.virtualKey;
    return VirtualKey::None;
}

} // namespace platform
