#include "vesk/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace core
{

namespace
{
// Where this thread's lines go while a Hold runs; null otherwise.
thread_local std::vector<std::string>* t_held = nullptr;
} // namespace

Log::~Log()
{
    SetWriter(nullptr);
}

void Log::SetWriter(std::unique_ptr<Writer> writer)
{
    {
        MutexLock lock(m_mutex);
        m_writer.swap(writer);
    }
    writer.reset(); // the old writer, no longer installed
}

void Log::Write(const std::string& text)
{
    if (t_held)
    {
        t_held->push_back(text);
        return;
    }
    MutexLock lock(m_mutex);
    if (m_writer)
        m_writer->Write(text);
}

void Log::Printf(const char* format, ...)
{
    // Formatted before the lock is taken, into a buffer as long as the message needs.
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
    {
        va_end(args);
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);

    if (t_held)
    {
        t_held->emplace_back(buffer.data());
        return;
    }
    MutexLock lock(m_mutex);
    if (m_writer)
        m_writer->Write(buffer.data());
}

std::vector<std::string> Log::Hold(const std::function<void()>& work)
{
    std::vector<std::string> lines;
    // A hold inside another keeps its own lines; the outer one takes over again after it.
    struct Restore
    {
        std::vector<std::string>* outer;
        ~Restore() { t_held = outer; }
    } restore{t_held};
    t_held = &lines;
    work();
    return lines;
}

void Log::ConsoleWriter::Write(const std::string& text)
{
    Write(text.c_str());
}

void Log::ConsoleWriter::Write(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace core
