#pragma once

#include "tools/soundgen/Synth.h"

#include <string>
#include <utility>
#include <vector>

namespace soundgen
{

// The game's sound effects: short, soft and tonal. Each is named by its file below data/sfx/.
// The removal chord "remove1" to "remove6" rises with the line's length (1: the shortest).
std::vector<std::pair<std::string, Buffer>> SoundEffects();

// The music below data/music/: the loops "menu.ogg" and "game.ogg", seamless at the loop point,
// and the end-of-level tunes "win.ogg" and "lose.ogg", played once.
std::vector<std::pair<std::string, Buffer>> MusicLoops();

} // namespace soundgen
