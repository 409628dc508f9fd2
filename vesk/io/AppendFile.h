#pragma once

#include <string>

namespace io
{

// Adds a record to the end of a file kept for the player, whole or not at all: the file is
// neither reached through a symbolic link nor anything but a regular file, a record the disk
// cannot take whole is cut off again, and one left unfinished by an older writer is ended before
// the new one starts.
class AppendFile
{
public:
    // Adds the bytes, which end in a line break; false when they could not be added whole, and
    // then the log and the player are told once a run (core::Notices) which file and why.
    static bool Append(const std::string& path, const std::string& record);
};

} // namespace io
