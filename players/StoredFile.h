#pragma once

#include <cstddef>
#include <string>

namespace players
{

// Keeps the bytes of a file found damaged under its damaged name (io::PlayerFile::DamagedName),
// before anything can overwrite it, and logs one "Warning: " line that says how many whole
// records were kept. False when no copy could be kept: the file must then be left as it is.
bool KeepDamaged(const std::string& path, const std::string& bytes, size_t keptRecords,
                 const char* records);

} // namespace players
