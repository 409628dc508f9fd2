/*
 * Finds the per-user base folder of a kind from its XDG variable or HOME, appends an optional
 * sub-folder, creates the chain with owner-only rights and returns it with one trailing slash, or
 * an empty string on any failure. ProgramFolder reads the running executable's folder from /proc.
 */
#include "vesk/platform/UserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace platform
{
namespace
{

struct BaseFolder
{
    const char* variable;
    const char* underHome;
};

BaseFolder BaseOf(UserFolderKind kind)
{
    switch (kind)
    {
    case UserFolderKind::Config:
        return {"XDG_CONFIG_HOME", "/.config"};
    case UserFolderKind::State:
        return {"XDG_STATE_HOME", "/.local/state"};
    case UserFolderKind::Data:
    default:
        return {"XDG_DATA_HOME", "/.local/share"};
    }
}

std::string BaseFolderOf(UserFolderKind kind)
{
    const BaseFolder base = BaseOf(kind);
    const char* xdg = std::getenv(base.variable);
    // The XDG value wins only when absolute; otherwise HOME plus the suffix, so HOME=/h with Data
    // gives /h/.local/share.
    if (xdg && xdg[0] == '/') // a relative value is invalid and ignored
        return xdg;
    // A relative HOME would put the folders in the working directory.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + base.underHome;
    return {};
}

// Like mkdir -p, but what it makes only the user may enter: the folders hold profiles and logs.
bool MakeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    // Parents are made first, recursively; the root stops it, as its parent path equals itself.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !MakeFolders(folder.parent_path()))
        return false;
    // EEXIST covers a folder made meanwhile by another process; the final check still fails if the
    // name is a file.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST
               ? std::filesystem::is_directory(folder, error)
               : false;
}

} // namespace

std::string UserFolder(UserFolderKind kind, const std::string& subfolder)
{
    std::string path = BaseFolderOf(kind);
    if (path.empty())
        return {};
    if (!subfolder.empty())
        path += "/" + subfolder;
    // A sub-folder given as "x/" ends in "/" here; trimming gives MakeFolders a clean path, while
    // a bare root stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!MakeFolders(path))
        return {};
    return path == "/" ? path : path + "/";
}

std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return {};
    std::string folder = program.parent_path().string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace platform
