#pragma once

#include <cstdint>

class TiXmlElement;

namespace effects
{

// The attribute "count" of a spawner (0 without it), as many effects it makes at once: past the
// particle emitter's cap it is clamped to the cap, with one warning line, so that a corrupt file
// cannot ask for billions of clones.
uint32_t ReadSpawnCount(const TiXmlElement& element);

} // namespace effects
