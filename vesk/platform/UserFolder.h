#pragma once

#include <string>

namespace platform
{

// The per-user base folders of the XDG base directory rules.
enum class UserFolderKind
{
    Config, // $XDG_CONFIG_HOME, else ~/.config
    Data,   // $XDG_DATA_HOME, else ~/.local/share
    State,  // $XDG_STATE_HOME, else ~/.local/state
};

// The base folder of that kind joined with the sub-folder and "/", made with its missing parents
// (mode 0700, the user's own); "" when neither the variable nor HOME is set to an absolute path
// (the XDG rules ignore a relative one), or the folder cannot be made.
std::string UserFolder(UserFolderKind kind, const std::string& subfolder);

// The folder holding the running program, from /proc/self/exe, ending in "/"; "" when unknown.
std::string ProgramFolder();

} // namespace platform
