#pragma once

#include <memory>
#include <string>
#include <vector>

namespace test
{

// Installs a writer that keeps every log entry for the lifetime of the capture.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *m_lines; }
    bool Contains(const std::string& line) const;
    void Clear() { m_lines->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> m_lines;
};

} // namespace test
