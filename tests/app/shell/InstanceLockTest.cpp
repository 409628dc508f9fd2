#include "app/shell/InstanceLock.h"

#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Outcome = app::InstanceLock::Outcome;

// The locks belong to an open file, so a second Take in this process stands for a second copy of
// the game. A folder the player may not write in still keeps the second copy out; one that may be
// neither read nor written gives no lock at all, which the program refuses to run without.
TEST(InstanceLock, ASecondCopyFindsTheLockHeldWhateverTheFolderAllows)
{
    struct Case
    {
        const char* what;
        mode_t mode;
        Outcome first;
        Outcome second;
    };
    const Case cases[] = {
        {"a folder the player may write in", 0700, Outcome::Taken, Outcome::HeldElsewhere},
        {"a folder the player may only read", 0500, Outcome::Taken, Outcome::HeldElsewhere},
        {"a folder the player may only enter", 0100, Outcome::Impossible, Outcome::Impossible},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string folder = dir.Path() + "/";
        // The player's own folder; a test that has no super-user's rights owns it already.
        if (chown(dir.Path().c_str(), 65534, 65534) != 0 && geteuid() == 0)
            FAIL() << "cannot give the folder to the player";
        chmod(dir.Path().c_str(), c.mode);
        {
            test::Unprivileged player;
            EXPECT_EQ(app::InstanceLock::Take(folder), c.first);
            EXPECT_EQ(app::InstanceLock::Take(folder), c.second);
        }
        chmod(dir.Path().c_str(), 0700);
    }
}

} // namespace
