/*
 * Reads an episode as a level with no set, so it draws no uid.
 */
#include "players/Episode.h"

namespace players
{

Episode::Episode(const TiXmlElement& element) : Level(element, nullptr) {}

} // namespace players
