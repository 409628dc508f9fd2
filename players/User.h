#pragma once

#include "vesk/settings/Options.h"

#include <string>

namespace io
{
class BinaryReader;
class BinaryWriter;
} // namespace io

namespace players
{

// One player: a name and the named values kept for them (progress, settings of scripts).
class User
{
public:
    explicit User(std::string userName = {});

    // The name as a string, then the options in their stored form.
    void Write(io::BinaryWriter& writer) const;
    // Replaces the name and every option; a damaged form fails the reader.
    void Read(io::BinaryReader& reader);

    settings::Options options;
    std::string name;
};

} // namespace players
