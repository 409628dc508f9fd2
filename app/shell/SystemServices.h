#pragma once

#include "app/shell/Services.h"

namespace app
{

// The machine's own services: sound through the sound layer, mouse and keyboard on SDL, scripts
// in embedded Ruby (one interpreter per process, started by the first install).
class SystemServices final : public Services
{
public:
    void InstallAudio() override;
    void InstallInput() override;
    void InstallScript() override;
};

} // namespace app
