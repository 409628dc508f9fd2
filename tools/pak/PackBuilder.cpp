/*
 * Collects data folders into a pack and writes it whole. AddFolder walks a folder, names and sorts
 * its files, checks the size limits and adds each file as a lazily opened FileContent. Write saves
 * the pack to a temporary file beside the output, checks that every file was read fully and that
 * the size matches the totals kept while adding, syncs it and renames it over the output.
 */
#include "tools/pak/PackBuilder.h"

#include "vesk/io/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pak
{
namespace
{
struct Found
{
    std::string name;
    std::string path;
    uint64_t size;
};

bool SameFile(const fs::path& a, const std::string& b)
{
    std::error_code ignored;
    // An empty skip never matches. equivalent compares the files themselves, so another spelling
    // of the output's path still matches, and an error counts as no match.
    return !b.empty() && fs::equivalent(a, b, ignored);
}

// The name the game asks for the folder by: from the path's last part called "data" on
// ("game/data/gui" is "data/gui"), or "data" itself when no part is called so, since the game
// looks for every file below "data/".
std::string GameName(const fs::path& folder)
{
    fs::path name;
    for (const fs::path& part : folder)
    {
        if (part == "data")
            name = part;
        else if (!name.empty())
            name /= part;
    }
    return name.empty() ? std::string("data") : name.generic_string();
}

// Makes the temporary file's contents durable before the rename makes them the pack.
bool Sync(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

PackBuilder::PackBuilder(std::ostream& errors) : m_errors(errors) {}

bool PackBuilder::AddFolder(const std::string& folder, const std::string& skip)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        m_errors << "pak: no such data folder: " << folder << "\n";
        return false;
    }
    // Canonical form resolves links and '..', so GameName sees the real path parts.
    const fs::path root = fs::canonical(folder, error);
    if (error)
    {
        m_errors << "pak: cannot read the data folder " << folder << ": " << error.message()
                 << "\n";
        return false;
    }
    const std::string prefix = GameName(root) + "/";

    std::vector<Found> found;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
    {
        if (!it->is_regular_file() || SameFile(it->path(), skip))
            continue;
        // Under root game/data/gui, the file game/data/gui/logo.xml becomes data/gui/logo.xml.
        found.push_back({prefix + it->path().lexically_relative(root).generic_string(),
                         it->path().string(), it->file_size()});
    }
    // When the walk fails, nothing from this folder has been added yet.
    if (error)
    {
        m_errors << "pak: cannot read the data folder " << folder << ": " << error.message()
                 << "\n";
        return false;
    }
    // Sorted, so the same folder always gives the same pack.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.name < b.name; });

    for (const Found& file : found)
    {
        // The expected pack size starts at 4 bytes and grows by 12 plus the name's length for each
        // entry. Entries added before a limit is hit stay in the pack.
        m_directoryBytes += 12 + file.name.size();
        m_dataBytes += file.size;
        if (m_dataBytes > uint64_t(std::numeric_limits<int32_t>::max()) ||
            m_directoryBytes + m_dataBytes > std::numeric_limits<uint32_t>::max())
        {
            m_errors << "pak: the data folder " << folder
                     << " is too large for one pack (at most 2 GiB)\n";
            return false;
        }
        // The cast cannot cut the size, because the running total is under 2^31.
        auto content = core::make_ptr<FileContent>(file.path, static_cast<uint32_t>(file.size));
        m_contents.push_back(content);
        m_pack.Add(file.name, content);
    }
    return true;
}

bool PackBuilder::Write(const std::string& output)
{
    // The temporary file sits beside the output, so the final rename stays on one file system.
    std::string temporary = output + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
    {
        m_errors << "pak: cannot write " << output << ": " << std::strerror(errno) << "\n";
        return false;
    }
    // mkstemp makes the file private; a pack gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    if (!WriteTemporary(temporary, output))
    {
        std::remove(temporary.c_str());
        return false;
    }
    // Rename replaces the output in one step, so readers see either the old pack or the complete
    // new one.
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        m_errors << "pak: cannot write " << output << ": " << std::strerror(errno) << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool PackBuilder::WriteTemporary(const std::string& path, const std::string& output)
{
    // Save pulls from each FileContent in turn, so only one source file is open at a time.
    const bool saved = m_pack.Save(core::make_ptr<io::File>(path, io::File::MODE_WRITE));
    for (const core::ptr<FileContent>& content : m_contents)
        if (content->Failed())
        {
            m_errors << "pak: cannot read " << content->Name() << "\n";
            return false;
        }
    // Writes report nothing: a full disk shows as a short file.
    std::error_code error;
    const uint64_t written = fs::file_size(path, error);
    // Sync runs only once the other checks pass.
    if (!saved || error || written != m_directoryBytes + m_dataBytes || !Sync(path))
    {
        m_errors << "pak: cannot write " << output << "\n";
        return false;
    }
    return true;
}

} // namespace pak
