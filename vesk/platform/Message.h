#pragma once

#include <cstdint>
#include <string>

namespace platform
{

// One window-system event, translated to the message number the run loop acts on. The numbers
// are the ones the engine's loop was written against, so its rules read the same on any system.
struct Message
{
    enum Number : uint32_t
    {
        None = 0x00,
        Size = 0x05,
        Paint = 0x0F, // the window was uncovered: its picture must be shown again
        Close = 0x10,
        Quit = 0x12,
        ActivateApp = 0x1C, // param 1: gained the foreground; 0: lost it
        KeyDown = 0x100,    // param: virtual-key code
        KeyUp = 0x101,
        Char = 0x102, // text: the typed characters, one byte each in the code page
        SysKeyDown = 0x104,
        SysKeyUp = 0x105,
        LeftButtonDown = 0x201,
        LeftButtonUp = 0x202,
        RightButtonDown = 0x204,
        RightButtonUp = 0x205,
        MiddleButtonDown = 0x207,
        MiddleButtonUp = 0x208,
        MouseWheel = 0x20A, // notches: how far the wheel turned
    };

    uint32_t number = None;
    uint32_t param = 0;
    std::string text;
    // A key message the keyboard's auto-repeat sent while the key was held.
    bool repeat = false;
    // Wheel notches, away from the user positive.
    int32_t notches = 0;
};

} // namespace platform
