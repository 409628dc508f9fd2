#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace players
{

// The whole content of a file the game keeps for its players; nothing when it cannot be opened.
std::optional<std::string> ReadStoredFile(const std::string& path);

// Keeps the bytes of a file found damaged under its name with ".damaged" appended, before anything
// can overwrite it, and logs one "Warning: " line that says how many whole records were kept.
void KeepDamaged(const std::string& path, const std::string& bytes, size_t keptRecords,
                 const char* records);

} // namespace players
