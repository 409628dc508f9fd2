/*
 * Stores a player as the name followed by the options, and Read takes them back in that same
 * order.
 */
#include "players/User.h"

#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"

namespace players
{

User::User(std::string userName) : name(std::move(userName)) {}

void User::Write(io::BinaryWriter& writer) const
{
    writer.WriteString(name);
    options.WriteBinary(writer);
}

void User::Read(io::BinaryReader& reader)
{
    name = reader.ReadString();
    options.ReadBinary(reader);
}

} // namespace players
