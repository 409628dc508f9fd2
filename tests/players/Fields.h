#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test
{

// The little-endian int32 field.
std::string Field(uint32_t value);
// The string field: its length as an int32, then its bytes.
std::string Field(const std::string& text);

struct ProfileFields
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> options; // in name order
};

// A "users.dat" as the store writes it; no selected name when none is given.
std::string UsersFile(uint32_t revision, const std::vector<ProfileFields>& profiles,
                      const std::optional<std::string>& selected);

struct ScoreFields
{
    std::string name;
    uint32_t score;
    uint32_t time;
};

// A score file of the records in the order given.
std::string ScoreFile(const std::vector<ScoreFields>& records);

} // namespace test
