#include "vesk/platform/PlatformSDL.h"

#include "vesk/core/Log.h"
#include "vesk/platform/Application.h"
#include "vesk/platform/BoxProcess.h"
#include "vesk/platform/DisplayLoss.h"
#include "vesk/platform/EventSourceSDL.h"
#include "vesk/platform/FatalError.h"
#include "vesk/platform/IRenderLink.h"
#include "vesk/platform/Message.h"
#include "vesk/platform/QuitSignals.h"
#include "vesk/platform/UserFolder.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/platform/WebPage.h"
#include "vesk/settings/Config.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>

namespace platform
{
namespace
{

void LogSystem()
{
    struct utsname name = {};
    uname(&name);
    core::Log::Get().Write(std::string("OS: Linux ") + name.release);
    struct sysinfo info = {};
    sysinfo(&info);
    const unsigned long long unit = info.mem_unit ? info.mem_unit : 1;
    core::Log::Get().Printf("Memory: %lluK total, %lluK free\n", info.totalram * unit / 1024,
                            info.freeram * unit / 1024);
}

// A display to wait for: the environment names one.
bool NamesADisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(variable);
        if (value && value[0])
            return true;
    }
    return false;
}

// The window shows the view at four fifths at least: text drawn 14 view pixels high stays 11
// pixels high, still easily read.
constexpr int kMinimumShareTimes = 4;
constexpr int kMinimumShareOver = 5;

// The share of a view side, but never more than the desktop's side (0: unknown) holds.
int MinimumSide(int view, int desktop)
{
    const int share = view * kMinimumShareTimes / kMinimumShareOver;
    return desktop > 0 ? std::min(share, desktop) : share;
}

} // namespace

PlatformSDL::PlatformSDL() : PlatformSDL(nullptr) {}

PlatformSDL::PlatformSDL(std::unique_ptr<IEventSource> events) : m_events(std::move(events))
{
    if (!m_events)
        m_events = std::make_unique<EventSourceSDL>(m_codePage);
    LogSystem();
}

PlatformSDL::~PlatformSDL()
{
    if (DisplayLoss::HasHappened())
    {
        // The teardown would wait for ever on the lost connection.
        if (m_openGL)
            m_openGL->Abandon();
        return;
    }
    if (m_window)
    {
        if (m_renderLink)
            m_renderLink->Shutdown();
        SDL_DestroyWindow(m_window);
    }
    m_openGL.reset();
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PlatformSDL::Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PlatformSDL::SetRenderLink(std::unique_ptr<IRenderLink> link)
{
    m_renderLink = std::move(link);
}

void PlatformSDL::PrepareWindow()
{
    if (m_window || m_openGL)
        return;
    StartVideo();
    m_openGL = std::make_unique<OpenGLPreload>();
}

void PlatformSDL::CreateWindow(int width, int height, int bpp, bool fullscreen)
{
    if (m_window)
        return; // the game has one window
    if (m_openGL)
        m_openGL->Wait();
    StartVideo();
    m_fullscreen = fullscreen;
    m_viewWidth = width;
    m_viewHeight = height;
    OpenWindow(width, height, fullscreen);
    StartRenderer(width, height, bpp, fullscreen);
    ApplyWindowMode();
}

void PlatformSDL::StartVideo()
{
    if (m_videoStarted)
        return;
    // Closing the window is a request the game may answer with a question: without this SDL
    // would follow it with a quit message of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!InitVideo())
    {
        core::Log::Get().Printf("Error: Can't register window class");
        EndProcess(std::string("cannot open a window: ") + SDL_GetError());
    }
    m_videoStarted = true;
    if (!HasDisplay())
    {
        core::Log::Get().Printf("Error: Can't register window class");
        EndProcess("no display to open a window on (is DISPLAY set to a running X server?)");
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        DisplayLoss::Watch();
    // The game has loaded its configuration by now; a tool without one keeps the default.
    if (settings::Config::Exists())
    {
        const std::string codePage = settings::Config::Get().Get("codepage").AsString();
        if (!codePage.empty())
            m_codePage.Select(codePage);
    }
}

void PlatformSDL::OpenWindow(int width, int height, bool fullscreen)
{
    SDL_DisplayMode desktop = {};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        desktop.w = desktop.h = 0;
    const int left = std::max((desktop.w - width) / 2, 0);
    const int top = std::max((desktop.h - height) / 2, 0);
    m_windowedRect = {left, top, left + width, top + height};

    // The renderer makes its OpenGL context on this window.
    // Any size: the view is scaled to fit with bars, as in full screen.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The window can hold the renderer's back buffer itself, sparing a copy a frame, and
    // without depth and stencil, which the renderer adds off the window when it needs them, a
    // software driver fills fastest.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    m_window = SDL_CreateWindow("vesk_win", left, top, width, height, flags);
    if (!m_window)
    {
        core::Log::Get().Printf("Can't create window");
        EndProcess(std::string("cannot open a window: ") + SDL_GetError());
    }
    core::Log::Get().Printf("WM_CREATE event");
    SDL_SetWindowMinimumSize(m_window, MinimumSide(width, desktop.w),
                             MinimumSide(height, desktop.h));
    ApplyIcon();
    ApplyTitle();
    // Left hidden: the renderer shows it with the first frame, not black while the game starts.
    SDL_StartTextInput();
    EventSourceSDL::IgnoreUnusedEvents(); // after text input, which turns text editing back on
    // SDL reports focus only later, from the queue; the game needs its activation now, before
    // the first frame, as it had it during window creation.
    SetActive(true);
}

void PlatformSDL::StartRenderer(int width, int height, int bpp, bool fullscreen)
{
    if (!m_renderLink || !m_renderLink->HasRenderer())
    {
        core::Log::Get().Printf("No render implementation found");
        EndProcess("no renderer to draw with");
    }
    if (!m_renderLink->Init(width, height, bpp, fullscreen))
    {
        core::Log::Get().Printf("Can't init render");
        EndProcess("the graphics could not start (OpenGL 3.3 is needed)");
    }
}

void PlatformSDL::EndProcess(const std::string& reason)
{
    CloseWindow();
    ExitWithError(reason);
}

bool PlatformSDL::InitVideo()
{
    // A display server under load now and then refuses a new connection; a moment later it
    // takes it. SDL then fails, or, asked for no driver in particular, settles on one that shows
    // nothing: both are tried again while the environment names a display to wait for.
    const bool displayNamed = NamesADisplay();
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt)
    {
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (started && (HasDisplay() || !displayNamed))
            return true;
        if (attempt == kAttempts || !displayNamed)
            return started;
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
}

bool PlatformSDL::HasDisplay()
{
    // Without a display SDL falls back to drivers that show nothing: the game would run unseen.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool showsNothing = ShowsNothing(SDL_GetCurrentVideoDriver());
    return !showsNothing || (asked && asked[0]);
}

void PlatformSDL::ApplyWindowMode()
{
    if (!m_window)
        return;
    if (m_fullscreen)
    {
        // Onto the display's corner first: without a window manager nobody else moves it there.
        // A manager does, and would bring the window back to the corner afterwards.
        SDL_Rect bounds = {};
        if (!m_framedByManager &&
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &bounds) == 0)
            SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(m_window, 0);
    const WindowRect& rect = m_windowedRect;
    SDL_SetWindowSize(m_window, rect.right - rect.left, rect.bottom - rect.top);
    // A window manager puts the frame back where it was by itself; a move now would place the
    // window by the frame of full screen, which has none, and each round trip would lower it by
    // the height of its title bar.
    if (!m_framedByManager)
        SDL_SetWindowPosition(m_window, rect.left, rect.top);
}

void PlatformSDL::SetFullscreen(bool fullscreen)
{
    if (fullscreen == m_fullscreen)
        return;
    if (m_window && !m_fullscreen)
    {
        // Back in windowed mode the window returns to where the user left it.
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(m_window, &x, &y);
        SDL_GetWindowSize(m_window, &width, &height);
        m_windowedRect = {x, y, x + width, y + height};
        int top = 0;
        m_framedByManager =
            SDL_GetWindowBordersSize(m_window, &top, nullptr, nullptr, nullptr) == 0 && top > 0;
    }
    m_fullscreen = fullscreen;
    ApplyWindowMode();
    if (m_renderLink && m_renderLink->HasRenderer())
        m_renderLink->SetFullscreen(fullscreen);
    if (Application* application = GetApplication())
        application->OnDisplayChange();
}

bool PlatformSDL::IsFullscreenSwitch(uint32_t virtualKey) const
{
    return virtualKey == VirtualKey::F11 ||
           (virtualKey == VirtualKey::Return && m_keys[VirtualKey::Menu]);
}

void PlatformSDL::SwitchFullscreen()
{
    SetFullscreen(!m_fullscreen);
    if (settings::Config::Exists())
        settings::Config::Get().Set("fullscreen",
                                    core::Value(std::string(m_fullscreen ? "1" : "0")));
}

void PlatformSDL::CloseWindow()
{
    if (m_window)
        SDL_MinimizeWindow(m_window);
}

void PlatformSDL::Run(Application* application)
{
    if (!application)
        return;
    QuitSignals quitSignals;
    // Stored first: the window, created inside Init, already calls the activation hooks.
    SetApplication(application);
    application->Init();
    while (application->IsRunning())
    {
        // At most one message per pass, and one frame per pass whether or not one came.
        Message message;
        if (m_events->Poll(message))
            Act(message);
        application->Tick();
        // The notices told so far, over the window once the first frame has shown it.
        if (BoxProcess::Exists())
            BoxProcess::Get().ShowQueued(m_window);
    }
    application->Shutdown();
    SetApplication(nullptr);
}

void PlatformSDL::Act(const Message& message)
{
    switch (message.number)
    {
    case Message::Close:
        GetApplication()->Close();
        break;
    case Message::Quit:
        GetApplication()->Quit();
        break;
    case Message::Char:
        for (char c : message.text)
            if (c != 8 && c != 9 && c != 10 && c != 13 && c != 27) // editing keys, not text
                m_typedChars.push_back(c);
        break;
    case Message::LeftButtonDown:
    case Message::LeftButtonUp:
        SetButton(MouseLeft, message.number == Message::LeftButtonDown);
        break;
    case Message::RightButtonDown:
    case Message::RightButtonUp:
        SetButton(MouseRight, message.number == Message::RightButtonDown);
        break;
    case Message::MiddleButtonDown:
    case Message::MiddleButtonUp:
        SetButton(MouseMiddle, message.number == Message::MiddleButtonDown);
        break;
    case Message::MouseWheel:
        if (m_recordMouseButtons)
            m_wheelNotches += message.notches;
        break;
    case Message::KeyDown:
    case Message::SysKeyDown:
        if (IsFullscreenSwitch(message.param))
        {
            // The key stays up for the game, so that Enter does not also press a button.
            if (!message.repeat)
                SwitchFullscreen();
            break;
        }
        [[fallthrough]];
    case Message::KeyUp:
    case Message::SysKeyUp:
        if (message.param < 256)
            m_keys[message.param] =
                message.number == Message::KeyDown || message.number == Message::SysKeyDown;
        break;
    case Message::ActivateApp:
        SetActive(message.param == 1);
        break;
    case Message::Size:
        core::Log::Get().Printf("WM_SIZE event");
        HoldMinimumSize();
        break;
    case Message::Paint:
        if (m_renderLink)
            m_renderLink->Exposed();
        break;
    default:
        break;
    }
}

void PlatformSDL::HoldMinimumSize()
{
    // A window manager keeps to the minimum given to SDL; without one any program may resize the
    // window to anything, so the game puts it back.
    if (!m_window || m_fullscreen)
        return;
    int width = 0, height = 0, minimumWidth = 0, minimumHeight = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_GetWindowMinimumSize(m_window, &minimumWidth, &minimumHeight);
    if (width < minimumWidth || height < minimumHeight)
        SDL_SetWindowSize(m_window, std::max(width, minimumWidth), std::max(height, minimumHeight));
}

void PlatformSDL::SetButton(int button, bool down)
{
    if (m_recordMouseButtons)
        m_mouseButtons[button] = down;
}

bool PlatformSDL::IsKeyDown(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < 256 && m_keys[virtualKey];
}

std::string PlatformSDL::GetUserDataPath(int kind, const std::string& subfolder)
{
    if (kind != 0 && kind != 1)
        return {};
    return UserFolder(UserFolderKind::Data, subfolder);
}

void PlatformSDL::SetIcon(const std::string& file)
{
    m_icon = file;
    ApplyIcon();
}

void PlatformSDL::ApplyIcon()
{
    if (!m_window || m_icon.empty())
        return;
    SDL_Surface* icon = IMG_Load(m_icon.c_str());
    if (!icon)
        return; // the window keeps the icon it has
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

void PlatformSDL::SetTitle(const std::string& title)
{
    m_title = title;
    ApplyTitle();
}

void PlatformSDL::ApplyTitle()
{
    if (m_window && !m_title.empty())
        SDL_SetWindowTitle(m_window, m_codePage.ToUtf8(m_title).c_str());
}

bool PlatformSDL::OpenWebPage(const std::string& address)
{
    return platform::OpenWebPage(address);
}

} // namespace platform
