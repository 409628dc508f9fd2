/*
 * Small file and text helpers for the asset tests: reading a file whole, listing the regular files
 * under a folder, testing a suffix and splitting on CRLF.
 */
#include "tests/tools/assets/AssetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace test
{

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // The istreambuf iterators copy every byte unchanged, and a file that did not open yields an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesBelow(const std::string& base, const std::string& folder)
{
    std::vector<std::string> files;
    // This iterator throws std::filesystem::filesystem_error when the folder cannot be opened.
    for (const auto& item : fs::recursive_directory_iterator(base + "/" + folder))
        if (item.is_regular_file())
            files.push_back(fs::relative(item.path(), base).generic_string());
    // Sorting makes the order independent of the order in which the directory lists its entries.
    std::sort(files.begin(), files.end());
    return files;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> SplitAtCrLf(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        pieces.push_back(text.substr(start, at - start));
    // The text after the last CRLF is always kept: "a\r\nb" gives a and b, "a\r\n" gives a and an
    // empty piece, and "" gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace test
