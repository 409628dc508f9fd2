/*
 * Writes log entries into a File opened with MODE_WRITE, so an existing file of that name is
 * emptied when the writer is made.
 */
#include "vesk/io/LogFileWriter.h"

namespace core
{

Log::FileWriter::FileWriter(const std::string& fileName) : m_file(fileName, io::File::MODE_WRITE) {}

void Log::FileWriter::Write(const std::string& text)
{
    WriteEntry(text.data(), text.size());
}

void Log::FileWriter::Write(const char* text)
{
    WriteEntry(text, std::char_traits<char>::length(text));
}

void Log::FileWriter::WriteEntry(const char* text, size_t length)
{
    if (!m_file.IsOpen())
        return;
    m_file.Write(text, static_cast<uint32_t>(length));
    // The terminator is a separate Write, so each entry costs two flushes.
    m_file.Write("\r\n", 2);
}

} // namespace core
