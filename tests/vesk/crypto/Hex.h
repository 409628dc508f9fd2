/*
 * Test helpers that turn hex text into bytes, two digits per byte, and bytes into a std::string.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test
{

inline std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    // An odd last digit is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string Bytes(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace test
