#include "vesk/platform/UserFolder.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// The XDG rules take absolute paths only: a relative one is ignored, and without an absolute
// HOME to fall back on there is no folder; nothing is ever made in the working folder.
TEST(UserFolder, RelativePathsAreIgnoredAndNothingIsMadeInTheWorkingFolder)
{
    test::TempDir home;
    test::TempDir data;
    test::TempDir working(test::TempDir::Enter::AsWorkingDirectory);
    struct Case
    {
        const char* what;
        const char* home;
        const char* dataHome;
        std::string folder;
    };
    const Case cases[] = {
        {"absolute", home.Path().c_str(), data.Path().c_str(), data.Path() + "/game/"},
        {"no XDG variable", home.Path().c_str(), nullptr, home.Path() + "/.local/share/game/"},
        {"relative XDG variable", home.Path().c_str(), "relative",
         home.Path() + "/.local/share/game/"},
        {"relative HOME", "relhome", nullptr, ""},
        {"relative HOME beside an absolute XDG variable", "relhome", data.Path().c_str(),
         data.Path() + "/game/"},
        {"empty HOME", "", nullptr, ""},
        {"no HOME", nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::ScopedEnv environment;
        if (c.home)
            environment.Set("HOME", c.home);
        else
            environment.Unset("HOME");
        if (c.dataHome)
            environment.Set("XDG_DATA_HOME", c.dataHome);
        else
            environment.Unset("XDG_DATA_HOME");
        EXPECT_EQ(platform::UserFolder(platform::UserFolderKind::Data, "game"), c.folder);
        EXPECT_TRUE(std::filesystem::is_empty(working.Path()));
    }
}

} // namespace
