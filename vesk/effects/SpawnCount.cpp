/*
 * Reads a spawner's "count" attribute, 0 when it is absent, and caps it at the particle emitter's
 * maximum with one warning naming the element's tag.
 */
#include "vesk/effects/SpawnCount.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/effects/ParticleEmitter.h"

#include <tinyxml.h>

namespace effects
{

uint32_t ReadSpawnCount(const TiXmlElement& element)
{
    const char* text = element.Attribute("count");
    const uint32_t count = text ? core::ParseUInt(text) : 0;
    if (count <= ParticleEmitter::kMaxCount)
        return count;
    core::Log::Get().Printf("Warning: %s count %u clamped to %u", element.Value(), count,
                            ParticleEmitter::kMaxCount);
    return ParticleEmitter::kMaxCount;
}

} // namespace effects
