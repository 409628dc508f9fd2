#pragma once

#include "tools/imagekit/Image.h"

#include <string>

namespace imagekit
{

// The PNG file of a picture, in memory.
std::string EncodePng(const Image& image);
// Writes the picture as a PNG file, creating its folder; false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// Writes bytes to a file, creating its folder; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace imagekit
