#pragma once

#include "players/Level.h"

namespace players
{

// The record of an "episode" element, which groups levels in the file; read as a level that
// never draws a uid.
class Episode final : public Level
{
public:
    explicit Episode(const TiXmlElement& element);
};

} // namespace players
