#include "vesk/io/AtomicFile.h"

#include "vesk/core/Log.h"
#include "vesk/core/Notices.h"
#include "vesk/io/PlayerFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace io
{
namespace
{
// Tries this many names before giving up; another writer would have to hold them all.
constexpr int kNameAttempts = 100;
// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;
// Marks the new files as this class's own, so that no player's file is taken for one.
constexpr const char* kMark = ".vesk-save-";

// "." + the file's name + the mark + "<pid>-<count>.tmp": hidden, and unlike any name a player
// gives.
const std::regex& LeftoverPattern()
{
    static const std::regex pattern(R"(\.(.+)\.vesk-save-[0-9]+-[0-9]+\.tmp)");
    return pattern;
}

// What older versions named their new files: "<file>.<pid>-<count>-<attempt>.tmp". A kill left
// one of attempt 0, as another attempt needed a name taken by a live writer.
const std::regex& OldLeftoverPattern()
{
    static const std::regex pattern(R"((.+)\.[0-9]+-[0-9]+-0\.tmp)");
    return pattern;
}

// The folder part of a path, with its "/"; "" for a name alone.
std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

std::string NameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// A name no other writer of this process or of another one uses at the same moment. A long file
// name is cut to leave room for the rest, within the system's limit for one name.
std::string TemporaryName(const std::string& target)
{
    static unsigned counter = 0;
    const std::string ending =
        kMark + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const std::string name = NameOf(target);
    return FolderOf(target) + "." + name.substr(0, size_t{NAME_MAX} - 1 - ending.size()) + ending;
}

// Makes the rename itself durable; a folder that cannot be synchronised changes nothing.
void SyncFolderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

bool IsPlainFile(const std::filesystem::directory_entry& entry)
{
    std::error_code error;
    return entry.symlink_status(error).type() == std::filesystem::file_type::regular;
}

bool IsOldLeftoverOf(const std::string& name, const std::vector<std::string>& ownFiles)
{
    std::smatch match;
    if (!std::regex_match(name, match, OldLeftoverPattern()))
        return false;
    const std::string file = match[1].str();
    return std::any_of(ownFiles.begin(), ownFiles.end(),
                       [&](const std::string& pattern)
                       { return fnmatch(pattern.c_str(), file.c_str(), 0) == 0; });
}

// The new files of saves made through a symbolic link: beside the file it names, and of that
// file only (a name cut to the limit holds the start of the file's name).
void RemoveLeftoversBeside(const std::string& target)
{
    const std::string name = NameOf(target);
    const std::string folder = FolderOf(target);
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? std::string(".") : folder, error))
    {
        const std::string other = entry.path().filename().string();
        std::smatch match;
        if (!IsPlainFile(entry) || !std::regex_match(other, match, LeftoverPattern()))
            continue;
        const std::string stem = match[1].str();
        if (stem == name || (other.size() == NAME_MAX && name.compare(0, stem.size(), stem) == 0))
            std::filesystem::remove(entry.path(), error);
    }
}
} // namespace

AtomicFile::AtomicFile(std::string path, Existing existing)
    : m_path(std::move(path)), m_existing(existing)
{
    if (m_path.empty())
        Fail("no file name");
    else
        Open();
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Fail(std::string reason)
{
    if (m_reason.empty())
        m_reason = std::move(reason);
}

void AtomicFile::Open()
{
    // A file that is only made is never reached through a link.
    m_target = m_existing == Existing::Replace ? TargetOf(m_path) : m_path;
    struct stat old;
    const bool exists = (m_existing == Existing::Keep ? lstat(m_target.c_str(), &old)
                                                      : stat(m_target.c_str(), &old)) == 0;
    if (!exists && errno != ENOENT)
        return Fail(std::strerror(errno)); // a loop of links, a folder that may not be searched
    if (exists && m_existing == Existing::Keep)
        return Fail(std::strerror(EEXIST));
    if (exists && !S_ISREG(old.st_mode))
        return Fail(PlayerFile::kNotPlain);
    if (exists && faccessat(AT_FDCWD, m_target.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
        return Fail(std::strerror(errno));
    for (int attempt = 0; attempt < kNameAttempts && m_descriptor < 0; ++attempt)
    {
        m_temporary = TemporaryName(m_target);
        m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && errno != EEXIST)
            break;
    }
    if (m_descriptor < 0)
    {
        Fail(std::strerror(errno));
        m_temporary.clear();
    }
    else if (exists)
        fchmod(m_descriptor, old.st_mode & 07777); // the file keeps who may read it
}

void AtomicFile::Write(const void* data, uint32_t length)
{
    if (m_descriptor < 0 || !m_reason.empty())
        return;
    const auto* bytes = static_cast<const char*>(data);
    size_t left = length;
    while (left > 0)
    {
        const ssize_t done = write(m_descriptor, bytes, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
        {
            // A full disk: the whole write is void.
            return Fail(done < 0 ? std::strerror(errno) : std::strerror(ENOSPC));
        }
        bytes += done;
        left -= static_cast<size_t>(done);
    }
    m_written += length;
}

bool AtomicFile::Commit()
{
    if (m_descriptor < 0)
        return false;
    if (m_reason.empty() && fsync(m_descriptor) != 0)
        Fail(std::strerror(errno));
    if (close(m_descriptor) != 0)
        Fail(std::strerror(errno));
    m_descriptor = -1;
    if (m_reason.empty() && !Move(m_temporary, m_target, m_existing))
        Fail(std::strerror(errno));
    if (!m_reason.empty())
    {
        Discard();
        return false;
    }
    m_temporary.clear();
    SyncFolderOf(m_target);
    return true;
}

bool AtomicFile::CommitOrWarn()
{
    if (Commit())
        return true;
    core::Log::Get().Printf("Warning: %s could not be saved; the old file is kept", m_path.c_str());
    core::Notices::Get().Tell(m_path + " cannot be saved (" + m_reason +
                              "); it keeps what it held before, and changes not saved are lost "
                              "when the game ends");
    return false;
}

bool AtomicFile::Move(const std::string& from, const std::string& to, Existing existing)
{
    if (existing == Existing::Replace)
        return rename(from.c_str(), to.c_str()) == 0;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename without replacing: a second name fails as well where the
    // name is taken.
    if ((errno != EINVAL && errno != ENOSYS) || link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

std::string AtomicFile::TargetOf(const std::string& path)
{
    std::string target = path;
    char named[PATH_MAX];
    for (int hop = 0; hop < kMaxLinks; ++hop)
    {
        const ssize_t length = readlink(target.c_str(), named, sizeof named);
        // Not a link, or one naming more than a path holds: the open that follows says why.
        if (length <= 0 || static_cast<size_t>(length) == sizeof named)
            break;
        const std::string link(named, static_cast<size_t>(length));
        target = link.front() == '/' ? link : FolderOf(target) + link;
    }
    // A link's folder as the player knows it, without the ".." a relative link climbs by.
    const std::string folder = FolderOf(target);
    if (target == path || folder.empty() || !realpath(folder.c_str(), named))
        return target;
    return (std::string(named) == "/" ? "" : std::string(named)) + "/" + NameOf(target);
}

bool AtomicFile::IsLeftoverName(const std::string& name)
{
    return std::regex_match(name, LeftoverPattern());
}

void AtomicFile::RemoveLeftovers(const std::string& folder,
                                 const std::vector<std::string>& ownFiles)
{
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? std::string(".") : folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink(error))
            RemoveLeftoversBeside(TargetOf(entry.path().string()));
        else if (IsPlainFile(entry) && (IsLeftoverName(name) || IsOldLeftoverOf(name, ownFiles)))
            std::filesystem::remove(entry.path(), error);
    }
}

void AtomicFile::Discard()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}

} // namespace io
