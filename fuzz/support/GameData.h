#pragma once

namespace fuzz
{

// Serves, for the rest of the run, a small sprite for every "data/sprites/" file and an empty
// effect for every "data/effects/" file, so that the board window's balls are made and drawn
// whatever folder the target runs in. A target's own input, served by name, comes first. The
// files the game writes for its players go to a new temporary folder, not the working one.
void ServeGameData();

} // namespace fuzz
