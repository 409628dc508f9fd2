#include "app/shell/Places.h"

#include "vesk/platform/UserFolder.h"

#include <unistd.h>

#ifndef VESK_INSTALLED_DATA
#error "VESK_INSTALLED_DATA comes from the install prefix"
#endif

namespace app
{

Places Places::ForProgram()
{
    using platform::UserFolder;
    using platform::UserFolderKind;
    Places places;
    places.data = DataFolder(platform::ProgramFolder(), VESK_INSTALLED_DATA "/");
    places.config = UserFolder(UserFolderKind::Config, FolderName);
    places.saves = UserFolder(UserFolderKind::Data, FolderName);
    places.state = UserFolder(UserFolderKind::State, FolderName);
    return places;
}

std::string Places::DataFolder(const std::string& programFolder, const std::string& installedFolder)
{
    if (!programFolder.empty() && access((programFolder + "data.pak").c_str(), F_OK) == 0)
        return programFolder;
    return installedFolder;
}

} // namespace app
