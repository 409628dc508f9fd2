#pragma once

#include "tools/imagekit/Image.h"

#include <string>
#include <vector>

namespace imagegen
{

// A Windows icon file holding one 32-bit picture per size (with its transparency mask), the
// form that every icon reader, SDL_image's included, understands.
std::string IconFile(const std::vector<imagekit::Image>& pictures);

// The game's icon: a glossy ball on a deep blue tile, at 64, 48, 32, 24 and 16 pixels.
std::string GameIcon();

// The same picture at one size, as the desktop's icon themes take it.
imagekit::Image GameIconPicture(int size);

} // namespace imagegen
