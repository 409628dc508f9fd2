#include "vesk/core/logfile/LogFileWriter.h"

namespace core
{

Log::FileWriter::FileWriter(const std::string& fileName)
{
    // A limit of no bytes reads nothing: only whether the file may be replaced matters.
    io::PlayerFile old(fileName, 0);
    if (old.IsUnreadable())
        m_unreadable.emplace(std::move(old));
    else
        m_file.emplace(fileName, io::File::MODE_WRITE);
}

void Log::FileWriter::TellUnreadable() const
{
    if (m_unreadable)
        m_unreadable->TellUnreadable();
}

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
    if (!m_file || !m_file->IsOpen())
        return;
    m_file->Write(text, static_cast<uint32_t>(length));
    m_file->Write("\r\n", 2);
}

} // namespace core
