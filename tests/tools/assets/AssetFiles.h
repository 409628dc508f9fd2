#pragma once

#include <string>
#include <vector>

namespace test
{

// The whole content of a file ("" when it cannot be read).
std::string ReadBytes(const std::string& path);
// The files below a folder, named by their paths relative to `base`, sorted.
std::vector<std::string> FilesBelow(const std::string& base, const std::string& folder);
bool EndsWith(const std::string& text, const std::string& end);
// The pieces of a text between every CRLF.
std::vector<std::string> SplitAtCrLf(const std::string& text);

} // namespace test
