/*
 * Sets up the application over the recording fakes and tears it down again, so that each test
 * starts from the same empty engine. The constructor and destructor clear the board's shared
 * pictures and effects and the root window, and the destructor first drops the application. Tests
 * write screens and config into the temporary folder, then call Start, which creates the
 * application, hands it to the fake platform and runs Init. The static helpers read the
 * process-wide root window, context store and functor registry.
 */
#include "tests/app/shell/AppFixture.h"

#include "players/LevelSet.h"
#include "players/Users.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <algorithm>

namespace test
{
namespace
{

// The board's shared pictures and effects outlive the services; the windows that show them go
// first.
void ReleaseBoardResources()
{
    gui::RootWindow::Destroy();
    vodad::Game::ReleaseBallResources();
    vodad::BoardState::ReleaseEffects();
}

} // namespace

AppFixture::AppFixture()
{
    // Clearing before the test as well means nothing left in these process-wide stores by an
    // earlier test shows up in this one.
    ReleaseBoardResources();
}

AppFixture::~AppFixture()
{
    // The application is dropped before the board resources are released.
    m_app.reset();
    ReleaseBoardResources();
    // A test that changes the renderer's m_lod does not pass that value on to the next test.
    render::Render::Get().m_lod = 10;
}

void AppFixture::WriteScreen(const std::string& stem, const std::string& windows)
{
    // With no windows, stem "logo" gives <container id="logo" left="0" top="0" right="10"
    // bottom="10"/>, so the root's children show which screens were loaded.
    const std::string content = windows.empty() ? "<container id=\"" + stem +
                                                      "\" left=\"0\" top=\"0\" right=\"10\" "
                                                      "bottom=\"10\"/>"
                                                : windows;
    // The on_load code is the bare stem, so the recording engine logs "Eval logo" when the logo
    // screen loads.
    m_dir.Write("data/gui/" + stem + ".xml", "<gui>" + content +
                                                 "<handlers><handler name=\"on_load\" code=\"" +
                                                 stem + "\"/></handlers></gui>");
}

void AppFixture::WriteLogoScreens()
{
    WriteScreen("logo");
    WriteScreen("logo_not_loaded");
    WriteScreen("logo_loaded");
}

void AppFixture::WriteConfig(const std::string& lines)
{
    m_dir.Write("config.cfg", lines);
}

std::unique_ptr<app::OrlApp> AppFixture::MakeApp()
{
    return std::make_unique<app::OrlApp>(std::make_unique<RecordingServices>(m_installs));
}

app::OrlApp& AppFixture::Start()
{
    m_app = MakeApp();
    // The platform must know the application before Init, so that the hooks called during start-up
    // reach it.
    m_platform->SetApplication(m_app.get());
    m_app->Init();
    return *m_app;
}

std::vector<std::string> AppFixture::RootChildren()
{
    std::vector<std::string> names;
    for (const core::ptr<gui::Window>& child : gui::RootWindow::Get().GetChildren().Windows())
        names.push_back(child->GetName());
    // Sorted, so that expectations do not depend on the order in which screens added their
    // windows.
    std::sort(names.begin(), names.end());
    return names;
}

core::Value AppFixture::ContextValue(const std::string& key)
{
    return core::Context::Get().Get(key);
}

bool AppFixture::Runnable(const std::string& name)
{
    // The created command is thrown away at once; only whether one was made counts.
    return static_cast<bool>(core::FunctorRegistry::Get().Create(name));
}

int AppFixture::LogCount(const std::string& line) const
{
    // Only whole-line matches count; a line that merely contains the text does not.
    return static_cast<int>(std::count(m_log.Lines().begin(), m_log.Lines().end(), line));
}

} // namespace test
