#pragma once

#include "vesk/core/Log.h"
#include "vesk/io/File.h"

#include <string>

namespace core
{

// The log's writer into a file, truncated when the writer is made. Ends every entry with "\r\n";
// a file that cannot be opened drops every entry. It lives with the streams it writes through, so
// that the log itself needs nothing above the core.
class Log::FileWriter final : public Log::Writer
{
public:
    explicit FileWriter(const std::string& fileName);
    void Write(const std::string& text) override;
    void Write(const char* text) override;

private:
    void WriteEntry(const char* text, size_t length);

    io::File m_file;
};

} // namespace core
