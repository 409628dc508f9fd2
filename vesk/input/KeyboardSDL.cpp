/*
 * Answers from the installed platform's recorded key states and typed characters.
 */
#include "vesk/input/KeyboardSDL.h"

#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <deque>

namespace input
{

bool KeyboardSDL::IsKeyDown(int key)
{
    // The key table is the SDL platform's own.
    auto* sdl =
        dynamic_cast<platform::PlatformSDL*>(&platform::Platform::Get().GetImplementation());
    // Under another platform the cast is null, so every key reads as up.
    return sdl && sdl->IsKeyDown(key);
}

std::string KeyboardSDL::GetTypedText()
{
    std::deque<char>& typed = platform::Platform::Get().GetImplementation().m_typedChars;
    std::string text(typed.begin(), typed.end());
    // Cleared so each character is returned once.
    typed.clear();
    return text;
}

} // namespace input
