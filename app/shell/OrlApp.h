#pragma once

#include "app/shell/Services.h"
#include "vesk/core/FrameCounter.h"
#include "vesk/core/Functor.h"
#include "vesk/core/ptr.h"
#include "vesk/platform/Application.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class IRender;
class ITexture;
} // namespace render

namespace app
{

class Prefetch;

// The game's application: brings the engine up around the platform and renderer that the program
// entry installed (window, sound, input, view, window and effect types, scripts, cursor, detail
// level, texture exceptions, frame limits, language, version, commands), preloads the listed
// resources behind the logo screen and shows the first screen; then paces, updates and draws one
// frame per tick, follows the foreground and runs the commands "play", "preload", "exit" and
// "other_games".
class OrlApp : public platform::Application
{
public:
    static constexpr const char* Version = "1.03";
    static constexpr const char* JumpPath = "/jump/from/vivazarudiza";

    // The machine's own services.
    OrlApp();
    explicit OrlApp(std::unique_ptr<Services> services);
    // Withdraws its commands.
    ~OrlApp() override;

    void Init() override;
    void Tick() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDisplayChange() override;
    // The screen's "on_close" when it has one (a game asks before it is lost), else the end.
    void Close() override;

    // Shows the logo screen while the files named in "data/txpreload" load into their caches in
    // their order, drawn at once and then once a display frame's time has passed. Leaves the logo
    // screen's state saved for the caller to pop; without the list it shows and saves nothing.
    void Preload();

    // Shows the main menu; the first time, the files named in "data/txprefetch" and the board's
    // resources start loading between the frames that follow (see Prefetch).
    void PlayCommand();
    void PreloadCommand();
    void ExitCommand();
    void OtherGamesCommand();

    // After the run: empties the window tree and the board's shared tables while the services
    // their destructors reach still exist, then opens the jump page.
    void Finish();

    // The frame period for a limit in frames per second: 1000 / limit, truncated; 0 (no limit) for
    // a limit of 0 or above 1000.
    static uint32_t PeriodFor(uint32_t limit);

    // The site's scheme and host (the build setting by default; empty opens nothing).
    void SetJumpSite(const std::string& site) { m_jumpSite = site; }
    // The site followed by the jump path; empty when there is no site.
    std::string JumpPage() const;

    uint32_t GetPeriod() const { return m_frameCounter.GetPeriod(); }
    uint32_t GetActiveLimit() const { return m_fpsLimitActive; }
    uint32_t GetInactiveLimit() const { return m_fpsLimitInactive; }

private:
    void InstallCursor();
    void ReadConfiguredLimits();
    void RegisterCommands();
    void ShowFirstScreen();
    render::IRender& Renderer() const;
    void OpenJumpPage() const;

    std::unique_ptr<Services> m_services;
    render::IRender* m_renderer = nullptr;
    core::FrameCounter m_frameCounter;
    uint32_t m_fpsLimitActive = 100;
    uint32_t m_fpsLimitInactive = 15;
    core::ptr<render::ITexture> m_cursor;
    std::string m_jumpSite;
    // The registered commands, in registration order.
    std::vector<core::ptr<core::Functor>> m_commands;
    // Made by the first "play", gone once done.
    std::unique_ptr<Prefetch> m_prefetch;
    bool m_prefetchStarted = false;
};

} // namespace app
