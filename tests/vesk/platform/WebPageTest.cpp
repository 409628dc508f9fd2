#include "vesk/platform/WebPage.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// A stand-in xdg-open first on the PATH that writes its argument count and first argument, and
// adds the argument to a list of every launch.
class WebPage : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string script = m_dir.Write(
            "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$VESK_OPENED.all\"\n"
                            "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$VESK_OPENED.part\"\n"
                            "mv \"$VESK_OPENED.part\" \"$VESK_OPENED\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        m_env.Set("PATH", m_dir.File("bin") + ":/usr/bin:/bin");
        m_env.Set("VESK_OPENED", m_dir.File("opened"));
    }

    // What the stand-in received, once it has run.
    std::string Opened()
    {
        for (int i = 0; i < 1000 && !std::filesystem::exists(m_dir.File("opened")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(m_dir.File("opened")) ? m_dir.Read("opened") : "";
    }

    test::TempDir m_dir;
    test::ScopedEnv m_env;
};
} // namespace

TEST_F(WebPage, AddressReachesXdgOpenAsOneArgumentUntouchedByAnyShell)
{
    const std::string address = "https://example.org/a?b=1&c=$(touch${IFS}x);d=`id`|e'f\"";
    EXPECT_TRUE(platform::OpenWebPage(address));
    EXPECT_EQ(Opened(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("x")));
}

TEST_F(WebPage, PlainHttpInAnyCaseIsAccepted)
{
    EXPECT_TRUE(platform::OpenWebPage("HTTP://example.org/"));
    EXPECT_EQ(Opened(), "1\nHTTP://example.org/\n");
}

TEST_F(WebPage, AnythingButAWebAddressIsRefusedAndLogged)
{
    for (const char* address :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "--help",
          "example.org", "http:/x", "https://a b", "https://a\nb", "mailto:a@example.org"})
    {
        test::LogCapture log;
        EXPECT_FALSE(platform::OpenWebPage(address)) << address;
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{std::string("Not a web address: ") + address}));
    }
    // A launch takes a while to write: a last, good address is waited for, and by then it must
    // be the only launch.
    EXPECT_TRUE(platform::OpenWebPage("https://example.org/last"));
    EXPECT_EQ(Opened(), "1\nhttps://example.org/last\n");
    EXPECT_EQ(m_dir.Read("opened.all"), "https://example.org/last\n");
}

TEST_F(WebPage, MissingXdgOpenIsLogged)
{
    m_env.Set("PATH", m_dir.File("nothing-here"));
    test::LogCapture log;
    EXPECT_FALSE(platform::OpenWebPage("https://example.org/"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Can't open web page https://example.org/"}));
}
