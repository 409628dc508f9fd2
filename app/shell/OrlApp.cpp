#include "app/shell/OrlApp.h"

#include "app/shell/CheckedConfig.h"
#include "app/shell/LocaleLanguage.h"
#include "app/shell/Prefetch.h"
#include "app/shell/SystemServices.h"
#include "players/script/GameFunctions.h"
#include "vesk/audio/Device.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/ObjectFunctor.h"
#include "vesk/core/Value.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/input/Mouse.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFileSource.h"
#include "vesk/io/RequiredData.h"
#include "vesk/platform/Platform.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vesk/script/Engine.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"
#include "widgets/UserListBox.h"

#include <string>
#include <utility>

#ifndef VESK_JUMP_SITE
#error "VESK_JUMP_SITE comes from the build setting of the same name"
#endif

namespace app
{

namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;

using Command = void (OrlApp::*)();

struct NamedCommand
{
    const char* name;
    Command command;
};

// Registered in this order.
const NamedCommand kCommands[] = {
    {"play", &OrlApp::PlayCommand},
    {"preload", &OrlApp::PreloadCommand},
    {"exit", &OrlApp::ExitCommand},
    {"other_games", &OrlApp::OtherGamesCommand},
};

// Windows are drawn up to this level of detail unless they name another.
constexpr int kMaxLod = 10;
constexpr int kActiveLimit = 100;
constexpr int kInactiveLimit = 15;
// A frame a millisecond.
constexpr int kMaxFrameLimit = 1000;
// Loading between frames takes at most about a third of a frame at the active limit.
constexpr uint32_t kPrefetchMsPerFrame = 3;

using Form = CheckedConfig::Form;

const char* const kPrelude = "data/scripts/prelude.rb";
const char* const kLanguageFolder = "data/i18n/";
const char* const kLanguageExtension = ".xml";

bool ShipsLanguage(const std::string& language)
{
    return !!io::Loader::Get().Open(kLanguageFolder + language + kLanguageExtension);
}

// A first start takes the locale's language and keeps it as the options screen keeps a choice,
// so that a later change of the locale leaves the player's game as it was.
void KeepLocaleLanguage()
{
    if (settings::Config::Get().Get("language").GetType() != core::Value::UNSET)
        return;
    const std::string language = LocaleLanguage(ShipsLanguage);
    if (ShipsLanguage(language))
        settings::Config::Get().Set("language", core::Value(language));
}

} // namespace

OrlApp::OrlApp() : OrlApp(std::make_unique<SystemServices>()) {}

OrlApp::OrlApp(std::unique_ptr<Services> services)
    : m_services(std::move(services)), m_jumpSite(VESK_JUMP_SITE)
{
}

OrlApp::~OrlApp()
{
    if (!core::FunctorRegistry::Exists())
        return;
    // Only those still bound to this application: a newer registration of a name stays.
    for (size_t i = 0; i < m_commands.size(); ++i)
        core::FunctorRegistry::Get().UnregisterInstance(kCommands[i].name, m_commands[i].Get());
}

void OrlApp::Init()
{
    io::Loader::Get().AddSource(core::make_ptr<io::PakFileSource>("data.pak"));
    platform::Platform& platform = platform::Platform::Get();
    // The graphics driver loads on another thread meanwhile; nothing here touches the platform.
    platform.PrepareWindow();
    gui::RegisterWindowTypes();
    // The player list reads the profile store, which the window framework does not reach.
    widgets::UserListBox::Register();
    vodad::Game::Register();
    effects::RegisterEffects();
    players::AddGameFunctions();
    m_services->InstallScript();
    // The helpers that the screens' handlers share, before the first screen runs one.
    const bool preludeRan = script::Engine::Get().RunFile(kPrelude);

    platform.CreateWindow(kWidth, kHeight, 32, settings::Config::Get().Get("fullscreen").AsBool());
    // Without the helpers no button does anything. Told once the driver has loaded: the program
    // may end on it, and an end must not tear the driver down under the thread loading it.
    if (!preludeRan)
        io::RequiredData::Get().Failed(kPrelude);
    platform.SetTitle("Orlanda Vedor");
    platform.SetIcon(io::Loader::Get().LooseFolder() + "vivazarudiza.ico");
    m_services->InstallAudio();
    audio::SampleCache::Get().SetBasePath("data/sfx/");
    render::FontCache::Get().SetBasePath("data/fonts/");
    m_services->InstallInput();
    m_renderer = &render::Render::Get().GetImplementation();
    render::Render::Get().SetViewSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    InstallCursor();
    render::Render::Get().m_lod = CheckedConfig::Number("lod", 0, kMaxLod, kMaxLod);
    // After the cursor: listing the cursor there does not stop it from being kept.
    render::TextureCache::Get().AddExceptionsFrom("data/txexceptions");
    // After the cursor too, so the language's substitutions never reach it.
    KeepLocaleLanguage();
    const std::string language =
        CheckedConfig::ShippedFile("language", kLanguageFolder, kLanguageExtension, Form::Name);
    if (!language.empty())
        settings::Localization::Get().Load(language);
    // The first screen's script changes to the stored set; a name it cannot have means the first.
    const core::Value levelSet = settings::Config::Get().Get("levelset");
    if (levelSet.GetType() != core::Value::UNSET &&
        CheckedConfig::ShippedFile("levelset", "data/levels/", ".xml", Form::FileName).empty())
        settings::Config::Get().Set("levelset", core::Value(std::string()));
    core::Context::Get().Set("version", core::Value(std::string("v ") + Version));
    ReadConfiguredLimits();
    RegisterCommands();

    Preload();
    ShowFirstScreen();
}

void OrlApp::InstallCursor()
{
    m_cursor = render::TextureCache::Get().Get("data/gfx/mouse/cursor1.png");
    Renderer().SetCursor(m_cursor);
    platform::Platform::Get().SetHardwareCursor(true);
}

void OrlApp::ReadConfiguredLimits()
{
    // 0 is no limit.
    m_fpsLimitActive = static_cast<uint32_t>(
        CheckedConfig::Number("fps_limit_active", 0, kMaxFrameLimit, kActiveLimit));
    m_fpsLimitInactive = static_cast<uint32_t>(
        CheckedConfig::Number("fps_limit_inactive", 0, kMaxFrameLimit, kInactiveLimit));
    m_frameCounter.SetPeriod(PeriodFor(m_fpsLimitActive));
}

void OrlApp::RegisterCommands()
{
    m_commands.clear();
    for (const NamedCommand& entry : kCommands)
    {
        m_commands.push_back(core::make_ptr<core::ObjectFunctor<OrlApp>>(this, entry.command));
        core::FunctorRegistry::Get().RegisterInstance(entry.name, m_commands.back());
    }
}

void OrlApp::ShowFirstScreen()
{
    gui::RootWindow& root = gui::RootWindow::Get();
    root.PopState();
    root.LoadGui("data/gui/logo_loaded.xml", false);
}

uint32_t OrlApp::PeriodFor(uint32_t limit)
{
    // Written as a division by the limit in floating point, 0 would divide by zero.
    if (limit == 0 || limit > 1000)
        return 0;
    return 1000 / limit;
}

render::IRender& OrlApp::Renderer() const
{
    return m_renderer ? *m_renderer : render::Render::Get().GetImplementation();
}

void OrlApp::Tick()
{
    input::Mouse::Get().Update();
    core::Clock::Get().Update();
    m_frameCounter.Tick();
    gui::RootWindow::Get().Update();
    Renderer().BeginFrame();
    gui::RootWindow::Get().Draw();
    Renderer().EndFrame();
    if (m_prefetch)
    {
        m_prefetch->Step(kPrefetchMsPerFrame);
        if (m_prefetch->Done())
            m_prefetch.reset();
    }
}

void OrlApp::OnActivate()
{
    m_frameCounter.SetPeriod(PeriodFor(m_fpsLimitActive));
    audio::Device::Get().GetImplementation().Pause(false);
    gui::RootWindow::Get().FireHandler("on_activate");
    platform::Platform::Get().SetHardwareCursor(true);
}

void OrlApp::OnDeactivate()
{
    m_frameCounter.SetPeriod(PeriodFor(m_fpsLimitInactive));
    audio::Device::Get().GetImplementation().Pause(true);
    gui::RootWindow::Get().FireHandler("on_deactivate");
}

void OrlApp::OnDisplayChange()
{
    Renderer().SetCursor(m_cursor);
    platform::Platform::Get().SetHardwareCursor(true);
}

void OrlApp::PlayCommand()
{
    gui::RootWindow::Get().LoadGui("data/gui/splash/splash1.xml", true);
    // The first screen is left: what the screens after it show loads while the player reads the
    // menu, not before the first screen, which then holds only its own.
    if (!m_prefetchStarted)
    {
        m_prefetchStarted = true;
        m_prefetch = std::make_unique<Prefetch>("data/txprefetch");
    }
}

void OrlApp::PreloadCommand()
{
    Preload();
    ShowFirstScreen();
}

void OrlApp::Close()
{
    gui::RootWindow& root = gui::RootWindow::Get();
    if (root.GetHandlers().count("on_close") != 0)
        root.FireHandler("on_close");
    else
        Quit();
}

void OrlApp::ExitCommand()
{
    Stop();
}

void OrlApp::OtherGamesCommand()
{
    OpenJumpPage();
}

std::string OrlApp::JumpPage() const
{
    return m_jumpSite.empty() ? std::string() : m_jumpSite + JumpPath;
}

void OrlApp::OpenJumpPage() const
{
    const std::string page = JumpPage();
    if (!page.empty())
        platform::Platform::Get().OpenWebPage(page);
}

void OrlApp::Finish()
{
    // The root's destructor lets go of the screens, the saved states and the focus list while the
    // stores their windows leave (players, context values) still exist; left to the exit
    // handlers, the stores made after the root would die first.
    gui::RootWindow::Destroy();
    // Their running effects reach the sound and graphics layers, which die at exit.
    vodad::Game::ReleaseBallResources();
    vodad::BoardState::ReleaseEffects();
    OpenJumpPage();
}

} // namespace app
