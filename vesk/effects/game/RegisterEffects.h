#pragma once

namespace effects
{

// Registers every effect kind with the factory, once at start-up; an effect element read before
// this creates nothing.
void RegisterEffects();

} // namespace effects
