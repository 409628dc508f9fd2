/*
 * Checks that VirtualKeyFromKeycode turns SDL key codes into the engine's key numbers, one table
 * row per key. Letters map to their upper-case character and digits to their own character. Left
 * and right Shift, Ctrl and Alt collapse to one number each, and Return and keypad Enter share 13.
 * Keys with no engine number, such as SDLK_UNKNOWN or media keys, give 0.
 */
#include "vesk/platform/VirtualKey.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(VirtualKey, SdlKeysMapToTheEnginesNumbers)
{
    // Only the ends of contiguous runs are sampled: keypad 0 to 9 are 96 to 105, F1 to F12 are 112
    // to 123 and F13 to F24 are 124 to 135.
    const struct
    {
        SDL_Keycode sdl;
        int virtualKey;
    } cases[] = {
        {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},
        {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},
        {SDLK_ESCAPE, 27},
        {SDLK_SPACE, 32},
        {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34},
        {SDLK_END, 35},
        {SDLK_HOME, 36},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_INSERT, 45},
        {SDLK_DELETE, 46},
        {SDLK_0, '0'},
        {SDLK_5, '5'},
        {SDLK_9, '9'},
        {SDLK_a, 'A'},
        {SDLK_m, 'M'},
        {SDLK_z, 'Z'},
        {SDLK_KP_0, 96},
        {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_F1, 112},
        {SDLK_F12, 123},
        {SDLK_F13, 124},
        {SDLK_F24, 135},
        {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},
        {SDLK_RALT, 18},
        {SDLK_PAUSE, 19},
        {SDLK_CAPSLOCK, 20},
        {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_SCROLLLOCK, 145},
        {SDLK_SEMICOLON, 186},
        {SDLK_EQUALS, 187},
        {SDLK_COMMA, 188},
        {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191},
        {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, 221},
        {SDLK_QUOTE, 222},
        {SDLK_UNKNOWN, 0},
        {SDLK_AUDIOPLAY, 0},
        {SDLK_CALCULATOR, 0},
    };
    // The key's SDL name is streamed into each failure, so the failing row can be told apart from
    // the others.
    for (const auto& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromKeycode(c.sdl), c.virtualKey) << SDL_GetKeyName(c.sdl);
}
