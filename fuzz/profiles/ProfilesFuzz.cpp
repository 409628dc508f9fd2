// A "users.dat" read as the profile store reads it: the names read are unique, and the profiles
// written back in the file's form read back whole and the same.

#include "fuzz/support/ByteSink.h"
#include "fuzz/support/Check.h"
#include "players/Users.h"
#include "vesk/io/BinaryWriter.h"

#include <algorithm>
#include <set>

namespace
{
std::string Written(const players::Users::Contents& contents)
{
    auto sink = core::make_ptr<fuzz::ByteSink>();
    io::BinaryWriter writer(sink);
    // A damaged file's revision may be 0, which the store never writes.
    writer.WriteUInt(std::max(contents.revision, 1u));
    writer.WriteUInt(static_cast<uint32_t>(contents.profiles.size()));
    for (const core::ptr<players::User>& user : contents.profiles)
        user->Write(writer);
    if (!contents.profiles.empty())
        writer.WriteString(contents.selectedName);
    return sink->Bytes();
}

std::vector<std::string> NamesOf(const players::Users::Contents& contents)
{
    std::vector<std::string> names;
    for (const core::ptr<players::User>& user : contents.profiles)
        names.push_back(user->name);
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const players::Users::Contents contents =
        players::Users::Parse(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> names = NamesOf(contents);
    fuzz::Check(std::set<std::string>(names.begin(), names.end()).size() == names.size(),
                "profile names are unique");

    const std::string written = Written(contents);
    const players::Users::Contents again = players::Users::Parse(written);
    fuzz::Check(again.whole, "written profiles read back whole");
    fuzz::Check(NamesOf(again) == names, "written profiles read back the same names");
    fuzz::Check(Written(again) == written, "written profiles read back the same");
    return 0;
}
