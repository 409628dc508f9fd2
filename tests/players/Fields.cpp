/*
 * Builds the byte images of binary player files for tests out of two kinds of field. A number is
 * four bytes, lowest first, and a string is its length as such a number followed by its bytes.
 * UsersFile and ScoreFile join these fields in a fixed order.
 */
#include "tests/players/Fields.h"

namespace test
{

std::string Field(uint32_t value)
{
    std::string bytes(4, '\0');
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string Field(const std::string& text)
{
    // A five-byte text gives 05 00 00 00 and then its five bytes; the length is cut to 32 bits.
    return Field(static_cast<uint32_t>(text.size())) + text;
}

std::string UsersFile(uint32_t revision, const std::vector<ProfileFields>& profiles,
                      const std::optional<std::string>& selected)
{
    // The layout is the revision, the profile count, and then each profile's name, option count
    // and key/value pairs. The selected name comes last and is left out entirely when absent, so a
    // file with no selection is shorter rather than holding an empty field.
    std::string bytes = Field(revision) + Field(static_cast<uint32_t>(profiles.size()));
    for (const ProfileFields& profile : profiles)
    {
        bytes += Field(profile.name) + Field(static_cast<uint32_t>(profile.options.size()));
        for (const auto& [key, value] : profile.options)
            bytes += Field(key) + Field(value);
    }
    if (selected)
        bytes += Field(*selected);
    return bytes;
}

std::string ScoreFile(const std::vector<ScoreFields>& records)
{
    std::string bytes = Field(static_cast<uint32_t>(records.size()));
    for (const ScoreFields& record : records)
        bytes += Field(record.name) + Field(record.score) + Field(record.time);
    return bytes;
}

} // namespace test
