#pragma once

#include "vesk/core/Mutex.h"
#include "vesk/core/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core
{

// The single global log. An entry is exactly the message text: no time stamp, no level.
class Log : public Singleton<Log>
{
public:
    class Writer
    {
    public:
        virtual ~Writer() = default;
        virtual void Write(const std::string& text) = 0;
        virtual void Write(const char* text) = 0;
    };

    // Writes to a file; a library of its own above the streams it writes through
    // ("vesk/core/logfile/LogFileWriter.h").
    class FileWriter;

    class ConsoleWriter final : public Writer
    {
    public:
        void Write(const std::string& text) override;
        void Write(const char* text) override;
    };

    Log() = default;
    ~Log();

    // Installs the writer; null silences the log. The old writer is uninstalled before it is
    // destroyed, so whatever its destructor logs goes to the new one.
    void SetWriter(std::unique_ptr<Writer> writer);
    void Write(const std::string& text);
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Runs the work with the lines this thread writes kept back, and returns them in order; other
    // threads write as usual. For work done ahead of its turn whose lines belong at its turn.
    std::vector<std::string> Hold(const std::function<void()>& work);

private:
    Mutex m_mutex;
    std::unique_ptr<Writer> m_writer;
};

} // namespace core
