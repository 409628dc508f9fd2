#pragma once

#include <string>

namespace io
{

// Where the files the game keeps for its players go (profiles, the last game, statistics): the
// program names a folder at start-up; until then names stay relative to the working directory,
// as tools and tests use them.
class SaveFolder
{
public:
    // A folder ending in "/", or "" for the working directory.
    static void Set(const std::string& folder) { s_folder = folder; }
    static const std::string& Get() { return s_folder; }
    // The file of that name in the folder.
    static std::string PathOf(const std::string& name) { return s_folder + name; }

private:
    static inline std::string s_folder;
};

} // namespace io
