#include "players/User.h"
#include "players/Users.h"
#include "tests/app/shell/AppFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/Observer.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/Window.h"
#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test
{
namespace
{

// Ends the process with status 3 and the reason when a window outlives what it must leave.
void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

// Like a player list: observes the profile store from its creation until it dies.
class PlayersWindow final : public gui::Window, public core::Observer
{
public:
    explicit PlayersWindow(const TiXmlElement* element) : Window(element)
    {
        players::Users::Get().observers.Add(this);
    }
    ~PlayersWindow() override
    {
        Require(players::Users::Exists(), "a player list outlived the profile store");
        players::Users::Get().observers.Remove(this);
    }
    static core::ptr<gui::Window> Create(const TiXmlElement* element)
    {
        return core::make_ptr<PlayersWindow>(element);
    }
};

// Like an edit box: holds the keyboard focus and a context link until it dies.
class FocusWindow final : public gui::Window
{
public:
    explicit FocusWindow(const TiXmlElement* element) : Window(element), m_link("player_name")
    {
        gui::RootWindow::Get().SetFocus(this);
    }
    ~FocusWindow() override
    {
        Require(core::Context::Exists(), "an edit box outlived the context store");
        gui::RootWindow::Get().RemoveFocus(this);
    }
    static core::ptr<gui::Window> Create(const TiXmlElement* element)
    {
        return core::make_ptr<FocusWindow>(element);
    }

private:
    core::Context::Link m_link;
};

// Never destroyed, as the program never destroys its application.
app::OrlApp* g_application = nullptr;

using Exit = AppFixture;

// Keeps a copy of "users.dat" and dates the file back, so that a write afterwards shows.
void MarkUsersFile(const std::filesystem::file_time_type& old)
{
    std::filesystem::copy_file(players::Users::FileName, "users.before",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(players::Users::FileName, old);
}

TEST_F(Exit, WindowsOnScreenAndSavedLeaveTheStoresBeforeTheyDie)
{
    players::Users::Get().Add(core::make_ptr<players::User>("Ann"));
    players::Users::Destroy();
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // The real widgets too, once they are registered; until then their elements make nothing.
    const std::string windows = "<players id=\"p\"/><focus id=\"f\"/>"
                                "<userlistbox id=\"u\"/><editbox id=\"e\"/>";
    WriteScreen("logo", windows);
    WriteScreen("logo_not_loaded");
    WriteScreen("logo_loaded", windows);
    m_dir.Write("data/txpreload", "");

    EXPECT_EXIT(
        {
            m_app = MakeApp();
            m_platform->SetApplication(m_app.get());
            gui::WindowFactory::Get().Register("players", &PlayersWindow::Create);
            gui::WindowFactory::Get().Register("focus", &FocusWindow::Create);
            m_app->Init();
            gui::RootWindow::Get().PushState();
            gui::RootWindow::Get().LoadGui("data/gui/logo_loaded.xml", true);
            m_app->Tick();
            m_app->Stop();
            m_app->Finish();
            g_application = m_app.release();
            MarkUsersFile(old);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_EQ(m_dir.Read(players::Users::FileName), m_dir.Read("users.before"));
    EXPECT_EQ(std::filesystem::last_write_time(players::Users::FileName), old);
}

} // namespace
} // namespace test
