/*
 * Routes log output into a shared vector of strings while a LogCapture exists. The constructor
 * installs a CapturingWriter that holds the same vector, and the destructor replaces it with no
 * writer.
 */
#include "tests/support/LogCapture.h"

#include "vesk/core/Log.h"

#include <algorithm>

namespace test
{
namespace
{
class CapturingWriter final : public core::Log::Writer
{
public:
    // Shared ownership lets the log own the writer while the capture still reads the same lines.
    explicit CapturingWriter(std::shared_ptr<std::vector<std::string>> lines)
        : m_lines(std::move(lines))
    {
    }
    void Write(const std::string& text) override { m_lines->push_back(text); }
    void Write(const char* text) override { m_lines->emplace_back(text); }

private:
    std::shared_ptr<std::vector<std::string>> m_lines;
};
} // namespace

LogCapture::LogCapture() : m_lines(std::make_shared<std::vector<std::string>>())
{
    core::Log::Get().SetWriter(std::make_unique<CapturingWriter>(m_lines));
}

LogCapture::~LogCapture()
{
    core::Log::Get().SetWriter(nullptr);
}

bool LogCapture::Contains(const std::string& line) const
{
    return std::find(m_lines->begin(), m_lines->end(), line) != m_lines->end();
}

} // namespace test
