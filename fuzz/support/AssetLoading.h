#pragma once

// Header only: the targets that include it link vesk::gui, the others need not.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/GameData.h"
#include "vesk/gui/RegisterWindowTypes.h"

namespace fuzz
{

// Readies, for the rest of the run, what loading the entries of a list of textures, screens and
// sounds needs: the window types the screens are made of, the fake renderer for the textures and
// the game data (ServeGameData) for the screens' board windows.
inline void ReadyAssetLoading()
{
    gui::RegisterWindowTypes();
    static_cast<void>(FakeRenderer());
    ServeGameData();
}

} // namespace fuzz
