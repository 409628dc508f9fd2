#pragma once

#include "vesk/core/Log.h"
#include "vesk/io/File.h"
#include "vesk/io/PlayerFile.h"

#include <optional>
#include <string>

namespace core
{

// The log's writer into a file, emptied when the writer is made. Ends every entry with "\r\n";
// a file that cannot be opened drops every entry. A file in the way that the player may not read,
// or anything but a plain file (a pipe, a device, a folder), is neither waited on nor written
// over. It stands above the streams it writes through, in a library of its own, so that the log
// itself needs nothing above the core.
class Log::FileWriter final : public Log::Writer
{
public:
    explicit FileWriter(const std::string& fileName);
    void Write(const std::string& text) override;
    void Write(const char* text) override;

    // Tells the player once a run (core::Notices) that the file was left alone, if it was: the
    // log cannot say so in the file it does not write.
    void TellUnreadable() const;

private:
    void WriteEntry(const char* text, size_t length);

    // What was found in the file's place when it was left alone.
    std::optional<io::PlayerFile> m_unreadable;
    std::optional<io::File> m_file;
};

} // namespace core
