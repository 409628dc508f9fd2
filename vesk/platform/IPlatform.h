#pragma once

#include <deque>
#include <string>

struct SDL_Window;

namespace platform
{

class Application;

// An operating-system platform: window, message loop, sleeping, user-data folder. It also holds
// the raw input that its message loop records and the input classes read.
class IPlatform
{
public:
    enum MouseButton
    {
        MouseLeft,
        MouseRight,
        MouseMiddle,
        MouseButtonCount
    };

    virtual ~IPlatform() = default;

    virtual void Sleep(int milliseconds) = 0;
    // Starts what the window needs, some of it on another thread: the caller calls nothing of the
    // platform until CreateWindow, which waits for it.
    virtual void PrepareWindow() {}
    // Creates the game's one window and starts the renderer in it.
    virtual void CreateWindow(int width, int height, int bpp, bool fullscreen) = 0;
    // Switches between windowed and full-screen display; tells the application afterwards.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void CloseWindow() = 0;
    // Runs the application: Init, one Tick per pass while it runs, Shutdown; returns at the end.
    virtual void Run(Application* application) = 0;
    // The per-user (kind 0) or all-users (kind 1) data folder joined with the sub-folder.
    virtual std::string GetUserDataPath(int kind, const std::string& subfolder) = 0;
    virtual void SetIcon(const std::string& file) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Shows an http or https address in the user's browser; true when that was started.
    virtual bool OpenWebPage(const std::string& address) = 0;
    // The window the renderer draws into (made with OpenGL support); null while there is none.
    virtual SDL_Window* GetWindow() const = 0;

    // As the window gaining or losing the foreground: calls the running application's hook, only
    // when the state changes.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }

    // Written by the message loop, read by the mouse and keyboard. Mouse buttons are recorded only
    // while the flag is set, which the mouse implementation does.
    bool m_recordMouseButtons = false;
    bool m_mouseButtons[MouseButtonCount] = {false, false, false};
    // Wheel notches since the mouse last took them (away from the user positive), recorded as
    // the buttons are.
    int m_wheelNotches = 0;
    // Typed characters, one byte each, oldest at the front.
    std::deque<char> m_typedChars;

protected:
    // The application whose hooks the platform calls; Run sets it for the run's length.
    void SetApplication(Application* application) { m_application = application; }
    Application* GetApplication() const { return m_application; }

private:
    Application* m_application = nullptr;
    bool m_active = false;
};

} // namespace platform
