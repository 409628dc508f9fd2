#pragma once

#include "vesk/platform/CodePage.h"
#include "vesk/platform/IPlatform.h"
#include "vesk/platform/OpenGLPreload.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform
{

class IEventSource;
class IRenderLink;
struct Message;

// The platform on SDL2: the game's one window (windowed, centred and resizable down to four fifths
// of the view, or desktop-sized full screen; F11 and Alt+Enter switch between them), the run loop
// that drives the application one frame per pass, and the raw key, button, wheel and character
// input that loop records.
class PlatformSDL : public IPlatform
{
public:
    struct WindowRect
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // Takes its events from SDL.
    PlatformSDL();
    // Takes its events from the given source (tests script them).
    explicit PlatformSDL(std::unique_ptr<IEventSource> events);
    ~PlatformSDL() override;
    PlatformSDL(const PlatformSDL&) = delete;
    PlatformSDL& operator=(const PlatformSDL&) = delete;

    void Sleep(int milliseconds) override;
    // Starts SDL's video as CreateWindow would, then loads the OpenGL driver on another thread.
    void PrepareWindow() override;
    // Creates the window (hidden until the renderer presents into it), calls the application's
    // activation, then starts the renderer through the render link. No display (SDL would fall
    // back to a driver that shows nothing, unless one was asked for), or a window or renderer
    // that cannot start, ends the process through ExitWithError.
    void CreateWindow(int width, int height, int bpp, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;
    // Minimises the window.
    void CloseWindow() override;
    void Run(Application* application) override;
    // "$XDG_DATA_HOME/<subfolder>/" or "$HOME/.local/share/<subfolder>/" for kinds 0 and 1,
    // created with its parents; "" when there is no such folder.
    std::string GetUserDataPath(int kind, const std::string& subfolder) override;
    void SetIcon(const std::string& file) override;
    // The title is text in the code page.
    void SetTitle(const std::string& title) override;
    // Through xdg-open (platform::OpenWebPage): http and https only, never a shell.
    bool OpenWebPage(const std::string& address) override;

    // The renderer's side of window creation and mode switches; none means no renderer.
    void SetRenderLink(std::unique_ptr<IRenderLink> link);
    // The 8-bit code page of typed text and of the title: "CP1252" until set, or until the window
    // opens and the configuration names one under "codepage".
    void SetCodePage(const std::string& name) { m_codePage.Select(name); }
    CodePage& GetCodePage() { return m_codePage; }

    // Null before CreateWindow.
    SDL_Window* GetWindow() const override { return m_window; }
    // The size given to CreateWindow: the view the renderer's back buffer has.
    int GetViewWidth() const { return m_viewWidth; }
    int GetViewHeight() const { return m_viewHeight; }
    bool IsFullscreen() const { return m_fullscreen; }
    // Where the window goes when it returns to windowed mode.
    const WindowRect& GetWindowedRect() const { return m_windowedRect; }
    // The recorded state of a virtual key (0 to 255); false for any other number.
    bool IsKeyDown(int virtualKey) const;
    const std::string& GetIcon() const { return m_icon; }
    const std::string& GetTitle() const { return m_title; }

private:
    void Act(const Message& message);
    // F11, or Enter with Alt held, as desktop games switch.
    bool IsFullscreenSwitch(uint32_t virtualKey) const;
    // Switches and keeps the choice as the options screen keeps it.
    void SwitchFullscreen();
    void SetButton(int button, bool down);
    // Back to the minimum size when something made the window smaller.
    void HoldMinimumSize();
    // The steps of CreateWindow; each ends the process when it fails, as the game cannot run on.
    void StartVideo();
    // Centred on the desktop, shown and active.
    void OpenWindow(int width, int height, bool fullscreen);
    void StartRenderer(int width, int height, int bpp, bool fullscreen);
    void ApplyWindowMode();
    void ApplyIcon();
    void ApplyTitle();
    [[noreturn]] void EndProcess(const std::string& reason);
    // SDL's video, given a few tries.
    static bool InitVideo();
    // False on a video driver that shows nothing which nobody asked for.
    static bool HasDisplay();

    CodePage m_codePage;
    std::unique_ptr<IEventSource> m_events;
    std::unique_ptr<IRenderLink> m_renderLink;
    // Released after the window, before the video stops.
    std::unique_ptr<OpenGLPreload> m_openGL;
    SDL_Window* m_window = nullptr;
    bool m_videoStarted = false;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    bool m_fullscreen = false;
    WindowRect m_windowedRect;
    // A window manager drew a frame round the window when it last left windowed mode.
    bool m_framedByManager = false;
    std::string m_icon;
    std::string m_title;
    bool m_keys[256] = {};
};

} // namespace platform
