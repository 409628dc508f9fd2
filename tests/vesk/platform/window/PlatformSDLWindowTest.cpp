/*
 * Drives the SDL platform against a real SDL window on an X11 display. Each test uses the
 * fixture's m_platform, whose render calls are recorded in m_renderCalls, opens the 800x600 window
 * through CreateWindow or an application's Init, and checks flags, position, size, title, events
 * or the render calls. Some tests push SDL events by hand and run the platform's loop with a
 * TestApplication whose tick callback stops it once the effect is seen. Others read the window
 * through Xlib, including its size hints and the size the server holds. Settings tests switch to a
 * temporary working folder and rebuild Config there, and a death test checks that a renderer that
 * cannot start ends the process with code 1.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WindowTest.h"
#include "vesk/core/Log.h"
#include "vesk/core/Value.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/settings/Config.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// An application that opens the window in its Init, as the game does.
class WindowApplication : public test::TestApplication
{
public:
    explicit WindowApplication(int stopAfterTicks, bool fullscreen = false)
        : test::TestApplication(stopAfterTicks), m_fullscreen(fullscreen)
    {
    }
    void Init() override
    {
        test::TestApplication::Init();
        // Init runs inside the platform's Run, so the window opens from within the loop, after the
        // base Init has been recorded.
        platform::Platform::Get().CreateWindow(800, 600, 32, m_fullscreen);
    }

private:
    bool m_fullscreen;
};

// Log entries to standard error, where a death test can see them.
class ErrorWriter : public core::Log::Writer
{
public:
    // The string overload forwards to the C-string one, so either form ends as one line on
    // standard error, where EXPECT_EXIT matches it.
    void Write(const std::string& text) override { Write(text.c_str()); }
    void Write(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};

struct Position
{
    int x, y;
    bool operator==(const Position& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Position& p)
{
    return out << p.x << "," << p.y;
}

// Events are pumped first, so SDL has processed pending window events before its stored position
// is read.
Position WindowPosition(SDL_Window* window)
{
    SDL_PumpEvents();
    Position p{};
    SDL_GetWindowPosition(window, &p.x, &p.y);
    return p;
}

// SDL_GetWindowWMInfo needs the caller's SDL version filled in first; a failure marks the test,
// but the struct is returned anyway.
SDL_SysWMinfo SystemWindow(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info));
    return info;
}

// The size the X server gives the window.
Position SizeOnTheServer(SDL_Window* window)
{
    // Uses SDL's own X display connection and the native window handle to ask the server for the
    // window's attributes.
    const SDL_SysWMinfo info = SystemWindow(window);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {attributes.width, attributes.height};
}

// Resizes the window as another program may where no window manager stands in the way.
void ResizeFromAnotherProgram(SDL_Window* window, int width, int height)
{
    // A second connection to the X server makes the request come from another client, as a
    // separate program's would.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XResizeWindow(other, SystemWindow(window).info.x11.window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // XSync flushes the request and waits until the server has handled it, before the connection
    // closes.
    XSync(other, False);
    XCloseDisplay(other);
}

class PlatformWindow : public test::WindowTest
{
protected:
    // The top-left corner that centres an 800x600 window on display 0: on a 1920x1080 desktop it
    // is (560, 240).
    Position Centred() const
    {
        SDL_DisplayMode desktop = {};
        SDL_GetDesktopDisplayMode(0, &desktop);
        return {(desktop.w - 800) / 2, (desktop.h - 600) / 2};
    }
};
} // namespace

TEST_F(PlatformWindow, OpensAHiddenOpenGLWindowCentredOnTheDesktopAndStartsTheRenderer)
{
    test::LogCapture log;
    m_platform->CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    // Hidden until the renderer presents a picture in it, not black while the game starts.
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(WindowPosition(window), Centred());
    // The remembered windowed rectangle is left, top, right and bottom, so its size comes from
    // differences: right minus left is 800.
    const platform::PlatformSDL::WindowRect& rect = m_platform->GetWindowedRect();
    EXPECT_EQ((Position{rect.left, rect.top}), Centred());
    EXPECT_EQ((Position{rect.right - rect.left, rect.bottom - rect.top}), (Position{800, 600}));
    // The renderer is started exactly once, with the window's size, depth and mode.
    EXPECT_EQ(*m_renderCalls, (Calls{"Init 800x600x32 windowed"}));
    EXPECT_TRUE(log.Contains("WM_CREATE event"));
}

TEST_F(PlatformWindow, PreparedWindowIsTheSameOpenGLWindowAndPreparingAgainDoesNothing)
{
    // PrepareWindow may run before CreateWindow, which then uses that window; a second
    // PrepareWindow afterwards changes nothing, so the window stays hidden and centred and the
    // renderer is started once.
    m_platform->PrepareWindow();
    m_platform->CreateWindow(800, 600, 32, false);
    m_platform->PrepareWindow();

    SDL_Window* window = m_platform->GetWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_EQ(WindowPosition(window), Centred());
    EXPECT_EQ(*m_renderCalls, (Calls{"Init 800x600x32 windowed"}));
    // The library the other thread loaded serves the window's context.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr);
    EXPECT_NE(SDL_GL_GetProcAddress("glGetString"), nullptr);
    SDL_GL_DeleteContext(context);
}

TEST_F(PlatformWindow, SdlQueuesOnlyTheEventsTheLoopActsOn)
{
    m_platform->CreateWindow(800, 600, 32, false);
    // SDL_EventState with SDL_QUERY reports the state without changing it. The first list must be
    // ignored, so SDL never queues those events, and the second must be enabled.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_TEXTEDITING, SDL_KEYMAPCHANGED, SDL_JOYAXISMOTION,
                        SDL_CONTROLLERBUTTONDOWN, SDL_FINGERMOTION, SDL_DROPFILE,
                        SDL_CLIPBOARDUPDATE, SDL_AUDIODEVICEADDED})
        EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_IGNORE) << "type " << std::hex << type;
    for (Uint32 type : {SDL_QUIT, SDL_WINDOWEVENT, SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT,
                        SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_USEREVENT})
        EXPECT_EQ(SDL_EventState(type, SDL_QUERY), SDL_ENABLE) << "type " << std::hex << type;
}

TEST_F(PlatformWindow, CodePageComesFromTheConfigurationWhenTheWindowOpens)
{
    // The temporary folder becomes the working folder, and Config is destroyed first, so the next
    // Get() starts a fresh configuration there.
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    settings::Config::Destroy();
    settings::Config::Get().Set("codepage", core::Value("CP1251"));
    m_platform->CreateWindow(800, 600, 32, false);
    // The code page is read from the configuration when the window opens.
    EXPECT_EQ(m_platform->GetCodePage().Name(), "CP1251");
    settings::Config::Destroy(); // writes its file while the folder still exists
}

TEST_F(PlatformWindow, ActivationComesOnceRightAfterTheWindowIsShownBeforeTheRenderer)
{
    // The activation hook notes whether the renderer was started yet.
    class Watching : public WindowApplication
    {
    public:
        // Twenty ticks leave room for focus reports that SDL sends after the window is shown, so
        // they can be counted.
        explicit Watching(std::shared_ptr<Calls> renderCalls)
            : WindowApplication(20), m_render(std::move(renderCalls))
        {
        }
        void OnActivate() override
        {
            WindowApplication::OnActivate();
            // Notes whether the render link had been called by the time activation arrived.
            m_rendererStarted = !m_render->empty();
        }
        // Starts true, so if OnActivate never runs, the check below fails and does not pass by
        // default.
        bool m_rendererStarted = true;

    private:
        std::shared_ptr<Calls> m_render;
    } app(m_renderCalls);
    m_platform->Run(&app);
    ASSERT_GE(app.m_calls.size(), 2u);
    EXPECT_EQ(app.m_calls[0], "Init");
    EXPECT_EQ(app.m_calls[1], "OnActivate");
    EXPECT_EQ(app.Count("OnActivate"), 1) << "the focus SDL reports later changes nothing";
    EXPECT_EQ(app.Count("OnDeactivate"), 0);
    EXPECT_FALSE(app.m_rendererStarted);
    // Started once; the shown window's exposure may follow.
    ASSERT_FALSE(m_renderCalls->empty());
    EXPECT_EQ(m_renderCalls->front().rfind("Init ", 0), 0u);
    // Only the Init call counts; any number of "Exposed" calls may follow once the window shows.
    EXPECT_EQ(std::count_if(m_renderCalls->begin(), m_renderCalls->end(),
                            [](const std::string& call) { return call != "Exposed"; }),
              1);
}

TEST_F(PlatformWindow, TitleInTheCodePageAppearsInUtf8)
{
    // The title is stored before the window exists and applied at creation, converted from the
    // code page to UTF-8.
    m_platform->SetTitle("caf\xe9"); // before the window: applied when it opens
    m_platform->CreateWindow(800, 600, 32, false);
    // The single code-page byte 0xE9 becomes the two UTF-8 bytes 0xC3 0xA9.
    EXPECT_STREQ(SDL_GetWindowTitle(m_platform->GetWindow()), "caf\xc3\xa9");
    m_platform->SetTitle("\x80 5");
    // A later title goes straight to the open window, and the byte 0x80 becomes a three-byte UTF-8
    // sequence.
    EXPECT_STREQ(SDL_GetWindowTitle(m_platform->GetWindow()), "\xe2\x82\xac 5");
}

TEST_F(PlatformWindow, IconThatCannotBeLoadedIsSilent)
{
    test::TempDir dir;
    m_platform->CreateWindow(800, 600, 32, false);
    // A valid 32x32 BMP is written, so one SetIcon call has a real image to load; the other two
    // name a missing file and a file that is not an icon.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SaveBMP(image, dir.File("icon.bmp").c_str()), 0);
    SDL_FreeSurface(image);
    test::LogCapture log;
    m_platform->SetIcon(dir.File("icon.bmp"));
    m_platform->SetIcon(dir.File("missing.ico"));
    m_platform->SetIcon(dir.Write("broken.ico", "not an icon"));
    // None of the three calls logs anything, and the kept icon path is the last one asked for,
    // even though that one failed to load.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m_platform->GetIcon(), dir.File("broken.ico"));
}

TEST_F(PlatformWindow, FullScreenAndBackReturnsToWhereTheWindowWasLeft)
{
    m_platform->CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    // Moves the window off centre, so leaving full screen must restore this spot and not the
    // centre.
    SDL_SetWindowPosition(window, 50, 40);
    ASSERT_EQ(WindowPosition(window), (Position{50, 40}));

    m_platform->SetFullscreen(true);
    // The desktop full-screen flag includes the plain full-screen bit, so masking by it and
    // comparing the whole value tells desktop mode from exclusive mode.
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    m_platform->SetFullscreen(false);
    // Testing the plain bit alone covers both full-screen modes.
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(WindowPosition(window), (Position{50, 40}));
    // Each switch also reaches the render link.
    EXPECT_EQ(*m_renderCalls,
              (Calls{"Init 800x600x32 windowed", "SetFullscreen 1", "SetFullscreen 0"}));
}

TEST_F(PlatformWindow, StartedFullScreenItReturnsToTheCentredWindow)
{
    // Started full screen, the windowed rectangle is still the centred one computed at creation,
    // so leaving full screen lands there.
    m_platform->CreateWindow(800, 600, 32, true);
    SDL_Window* window = m_platform->GetWindow();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    EXPECT_EQ(*m_renderCalls, (Calls{"Init 800x600x32 fullscreen"}));
    m_platform->SetFullscreen(false);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(WindowPosition(window), Centred());
}

TEST_F(PlatformWindow, ClosingTheWindowQuitsAfterThatPassTicks)
{
    WindowApplication app(0);
    int ticks = 0;
    app.m_onTick = [&]
    {
        // On the third tick a close request for this window is pushed, in the form SDL itself
        // would send.
        if (++ticks == 3)
        {
            SDL_Event close = {};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = SDL_GetWindowID(m_platform->GetWindow());
            SDL_PushEvent(&close);
        }
        // Marks the test failed once a thousand ticks have passed without the close ending the
        // run.
        ASSERT_LT(ticks, 1000) << "the close never arrived";
    };
    m_platform->Run(&app);
    EXPECT_EQ(app.Count("Quit"), 1);
    ASSERT_GE(app.m_calls.size(), 3u);
    // The pass that handles the close calls Quit and still ticks once before Shutdown, so the last
    // three calls are Quit, Tick and Shutdown.
    EXPECT_EQ(app.m_calls[app.m_calls.size() - 3], "Quit");
    EXPECT_EQ(app.m_calls[app.m_calls.size() - 2], "Tick");
    EXPECT_EQ(app.m_calls.back(), "Shutdown");
}

TEST_F(PlatformWindow, TypedTextReachesTheQueueInTheCodePage)
{
    m_platform->CreateWindow(800, 600, 32, false);
    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(m_platform->GetWindow());
    // Pushes the two UTF-8 bytes of one character; the test expects the queue to hold the single
    // code-page byte 0xE9.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xc3\xa9");
    SDL_PushEvent(&text);
    test::TestApplication app(50);
    // Stops as soon as a character has arrived; 50 ticks is the cap if none ever does.
    app.m_onTick = [&]
    {
        if (!m_platform->m_typedChars.empty())
            app.Stop();
    };
    m_platform->Run(&app);
    EXPECT_EQ(std::string(m_platform->m_typedChars.begin(), m_platform->m_typedChars.end()),
              "\xe9");
}

TEST_F(PlatformWindow, IsResizable)
{
    m_platform->CreateWindow(800, 600, 32, false);
    EXPECT_TRUE(SDL_GetWindowFlags(m_platform->GetWindow()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(PlatformWindow, KeepsFourFifthsOfTheViewAtLeastWithOrWithoutAWindowManager)
{
    m_platform->CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    SDL_ShowWindow(window);
    // What a window manager keeps to.
    XSizeHints hints = {};
    long supplied = 0;
    const SDL_SysWMinfo info = SystemWindow(window);
    ASSERT_TRUE(XGetWMNormalHints(info.info.x11.display, info.info.x11.window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    // The window manager hint asks for a 640x480 minimum, four fifths of 800x600 in each
    // direction.
    EXPECT_EQ((Position{hints.min_width, hints.min_height}), (Position{640, 480}));

    // Without one, the game holds the minimum itself, and only there.
    const struct
    {
        // Each dimension is held on its own: 700x300 keeps its width but rises to 480 high,
        // 500x700 rises to 640 wide and keeps its height, and 900x650 is left alone.
        Position asked, kept;
    } cases[] = {
        {{1, 1}, {640, 480}},     {{200, 150}, {640, 480}}, {{700, 300}, {700, 480}},
        {{500, 700}, {640, 700}}, {{900, 650}, {900, 650}},
    };
    test::LogCapture log;
    // Counts the logged size changes, so each case can wait for one that came after its own
    // resize.
    const auto sizeChanges = [&log]
    {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [](const std::string& line)
                             { return line.find("WM_SIZE") != std::string::npos; });
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "resized to " << c.asked);
        const auto sizes = sizeChanges();
        // With no window manager to enforce the hints, any correction of a too-small size comes
        // from the game.
        ResizeFromAnotherProgram(window, c.asked.x, c.asked.y);
        // Until the game saw the change and the server holds the size it should keep, then a
        // little longer for anything that would follow.
        int settled = 0;
        test::TestApplication app(1000);
        app.m_onTick = [&]
        {
            // Stops only when a new size change has been logged, the server holds the expected
            // size, and that has held for more than twenty further ticks; 1000 ticks is the cap.
            if (sizeChanges() > sizes && SizeOnTheServer(window) == c.kept && ++settled > 20)
                app.Stop();
        };
        m_platform->Run(&app);
        EXPECT_EQ(SizeOnTheServer(window), c.kept);
    }
}

TEST_F(PlatformWindow, F11AndAltEnterSwitchFullScreenAndKeepTheChoice)
{
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    settings::Config::Destroy();
    // Config exists before the window opens, and the switches below write their choice into it.
    settings::Config::Get(); // the game's configuration is loaded before its window opens
    m_platform->CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    // Builds a key event for this window and queues it; repeat marks an auto-repeated press.
    const auto key = [window](Uint32 type, SDL_Keycode code, bool repeat = false)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    };
    // A held F11 repeats without switching again; Enter alone switches nothing.
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_F11, true);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    // Alt held while Enter goes down is the combination that switches.
    key(SDL_KEYDOWN, SDLK_LALT);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_LALT);

    // Each change of mode, with the kept choice and whether the game saw Enter down.
    struct State
    {
        bool fullscreen;
        bool sdlFullscreen;
        std::string kept;
        bool enter;
        bool operator==(const State& o) const
        {
            return fullscreen == o.fullscreen && sdlFullscreen == o.sdlFullscreen &&
                   kept == o.kept && enter == o.enter;
        }
    };
    // The first entry is the state before any key. Later entries are added only when the state
    // differs from the last one, so several events handled in one pass show as a single change.
    std::vector<State> states = {{false, false, "", false}};
    test::TestApplication app(200);
    app.m_onTick = [&]
    {
        // The platform's own flag and SDL's window flag are both recorded, so any disagreement
        // between them shows.
        const State now{m_platform->IsFullscreen(),
                        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0,
                        settings::Config::Get().Get("fullscreen").AsString(),
                        m_platform->IsKeyDown(platform::VirtualKey::Return)};
        if (!(states.back() == now))
            states.push_back(now);
        SDL_Event waiting;
        // SDL_PEEKEVENT looks without removing anything; the run stops once no key event is
        // waiting in the queue.
        if (SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYUP) == 0)
            app.Stop();
    };
    m_platform->Run(&app);

    // F11 goes full screen and keeps "1", and the repeat and the release change nothing. Lone
    // Enter shows as down and then up without a switch. Alt+Enter returns to a window and keeps
    // "0", with Enter not seen down at that point.
    const std::vector<State> expected = {{false, false, "", false},
                                         {true, true, "1", false},
                                         {true, true, "1", true},
                                         {true, true, "1", false},
                                         {false, false, "0", false}};
    ASSERT_EQ(states.size(), expected.size());
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_TRUE(states[i] == expected[i])
            << "change " << i << ": full screen " << states[i].fullscreen << ", SDL's "
            << states[i].sdlFullscreen << ", kept '" << states[i].kept << "', Enter down "
            << states[i].enter;
    // Only two switches reach the renderer, out of the F11 and Enter presses above.
    EXPECT_EQ(*m_renderCalls,
              (Calls{"Init 800x600x32 windowed", "SetFullscreen 1", "SetFullscreen 0"}));
    settings::Config::Destroy(); // writes its file while the folder still exists
    // The kept choice is found in config.cfg in the temporary folder.
    EXPECT_NE(dir.Read("config.cfg").find("fullscreen = 0"), std::string::npos);
}

using PlatformWindowDeathTest = PlatformWindow;

TEST_F(PlatformWindowDeathTest, RendererThatCannotStartEndsTheProgramWithAnError)
{
    // The threadsafe style runs each death statement in a freshly started copy of the test
    // program, not in a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        bool hasRenderer;
        const char* line;
    } cases[] = {{true, "Can't init render"}, {false, "No render implementation found"}};
    // With a renderer that fails to start, the log says it cannot init; with none at all, it says
    // none was found.
    for (const auto& c : cases)
    {
        // The statement runs in the child, which must exit with code 1 and whose standard error
        // must match the expected line that ErrorWriter puts there.
        EXPECT_EXIT(
            {
                core::Log::Get().SetWriter(std::make_unique<ErrorWriter>());
                // Owned by the facade, as in the game, so that the exit handlers release it.
                platform::Platform::Destroy();
                auto sdl = std::make_unique<platform::PlatformSDL>();
                sdl->SetRenderLink(std::make_unique<test::FakeRenderLink>(std::make_shared<Calls>(),
                                                                          c.hasRenderer, false));
                platform::Platform::Get().SetImplementation(std::move(sdl));
                platform::Platform::Get().CreateWindow(800, 600, 32, false);
            },
            testing::ExitedWithCode(1), c.line);
    }
}
