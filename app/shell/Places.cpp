/*
 * Decides the folders the program uses: data comes from the program's own folder or from the
 * install prefix, and player files come from the XDG user folders under the game's folder name.
 */
#include "app/shell/Places.h"

#include "vesk/platform/UserFolder.h"

#include <unistd.h>

#if !defined(VESK_INSTALLED_DATA) || !defined(VESK_INSTALLED_DATA_FROM_PROGRAM)
#error "VESK_INSTALLED_DATA and VESK_INSTALLED_DATA_FROM_PROGRAM come from the install prefix"
#endif

namespace app
{

Places Places::ForProgram()
{
    using platform::UserFolder;
    using platform::UserFolderKind;
    Places places;
    const std::string programFolder = platform::ProgramFolder();
    // With no known program folder, the absolute installed path is used; otherwise the prefix path
    // relative to the program folder.
    places.data =
        DataFolder(programFolder, programFolder.empty()
                                      ? VESK_INSTALLED_DATA "/"
                                      : programFolder + VESK_INSTALLED_DATA_FROM_PROGRAM "/");
    places.config = UserFolder(UserFolderKind::Config, FolderName);
    places.saves = UserFolder(UserFolderKind::Data, FolderName);
    places.state = UserFolder(UserFolderKind::State, FolderName);
    return places;
}

std::string Places::DataFolder(const std::string& programFolder, const std::string& installedFolder)
{
    // Only the presence of data.pak is tested, so a build's run folder is preferred over an
    // installation.
    if (!programFolder.empty() && access((programFolder + "data.pak").c_str(), F_OK) == 0)
        return programFolder;
    return installedFolder;
}

} // namespace app
