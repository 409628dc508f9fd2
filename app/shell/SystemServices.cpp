#include "app/shell/SystemServices.h"

#include "vesk/audio/Device.h"
#include "vesk/audio/DeviceBASS.h"
#include "vesk/input/Keyboard.h"
#include "vesk/input/KeyboardSDL.h"
#include "vesk/input/Mouse.h"
#include "vesk/input/MouseSDL.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"

#include <memory>

namespace app
{

void SystemServices::InstallAudio()
{
    audio::Device::Get().SetImplementation(std::make_unique<audio::DeviceBASS>());
}

void SystemServices::InstallInput()
{
    input::Mouse::Get().SetImplementation(std::make_unique<input::MouseSDL>());
    input::Keyboard::Get().SetImplementation(std::make_unique<input::KeyboardSDL>());
}

void SystemServices::InstallScript()
{
    script::Engine::Get().SetImplementation(std::make_unique<script::EngineRuby>());
}

} // namespace app

// What the interpreter needs from the sanitizers of the sanitizer build, in every program that
// starts it through here.

// The collector finds the values it must keep by scanning the machine stack; fake stack frames
// would hide them.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=0";
}

// The interpreter is never shut down: what it holds at exit is no leak of ours. Leaks of our
// code show no frame of the interpreter library, so they are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libruby-3.1.so\n";
}
