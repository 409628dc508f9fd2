#pragma once

#include <string>

namespace test
{

// A fresh folder that is removed with everything in it when the object dies. With
// EnterAsWorkingDirectory the process works inside it until then (for code that uses fixed
// relative names such as "config.cfg"); on leaving it resets every service first, as the stores
// write their files there when they die and must not write into the folder left behind.
class TempDir
{
public:
    enum class Enter
    {
        No,
        AsWorkingDirectory,
    };

    explicit TempDir(Enter enter = Enter::No);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a file inside the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes a file (creating its folders) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
    std::string m_previousDirectory;
};

} // namespace test
