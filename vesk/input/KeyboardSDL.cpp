#include "vesk/input/KeyboardSDL.h"

#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

namespace input
{

bool KeyboardSDL::IsKeyDown(int key)
{
    auto* sdl = dynamic_cast<platform::PlatformSDL*>(platform::Platform::Get().GetImplementation());
    return sdl && sdl->IsKeyDown(key);
}

std::string KeyboardSDL::GetTypedText()
{
    platform::IPlatform* installed = platform::Platform::Get().GetImplementation();
    if (!installed)
        return {};
    std::string text(installed->m_typedChars.begin(), installed->m_typedChars.end());
    installed->m_typedChars.clear();
    return text;
}

} // namespace input
