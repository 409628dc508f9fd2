/*
 * Creates a uniquely named folder under the system temporary directory with mkdtemp and can make
 * it the working directory. On destruction it resets the services, returns to the earlier
 * directory and deletes the folder.
 */
#include "tests/support/TempDir.h"

#include "vesk/core/SingletonRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace test
{

TempDir::TempDir(Enter enter)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the created path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    if (enter == Enter::AsWorkingDirectory)
    {
        m_previousDirectory = std::filesystem::current_path().string();
        std::filesystem::current_path(m_path);
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A non-empty earlier directory shows that the constructor entered the folder.
    if (!m_previousDirectory.empty())
    {
        // Services are destroyed while the folder is still current, so the files they write as
        // they die land in it before it is removed.
        core::SingletonRegistry::DestroyAll();
        std::filesystem::current_path(m_previousDirectory, ignored);
    }
    // The error code is ignored, so the destructor never throws for a failed removal.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = File(name);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string TempDir::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened yields an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace test
