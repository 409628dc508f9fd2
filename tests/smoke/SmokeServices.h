#pragma once

// Header only, for the smoke programs of this folder and the ones below it.

#include "app/shell/Services.h"
#include "vesk/audio/Device.h"
#include "vesk/audio/DeviceBASS.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"

#include <memory>

namespace test
{

// The program's sound device (on the dummy driver) and interpreter; input stays with the scripted
// mouse and keyboard that the test installed.
class SmokeServices final : public app::Services
{
public:
    void InstallAudio() override
    {
        audio::Device::Get().SetImplementation(std::make_unique<audio::DeviceBASS>());
    }
    void InstallInput() override {}
    void InstallScript() override
    {
        script::Engine::Get().SetImplementation(std::make_unique<script::EngineRuby>());
    }
};

} // namespace test
