#include "players/Episode.h"

namespace game
{

Episode::Episode(const TiXmlElement& element) : Level(element, nullptr) {}

} // namespace game
