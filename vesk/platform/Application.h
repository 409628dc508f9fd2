#pragma once

namespace platform
{

class IPlatform;

// The base of the game's application object: the hooks a platform calls while it runs the game,
// and the running flag its loop tests.
class Application
{
public:
    // Takes the platform installed at this moment (the null platform when none is).
    Application();
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Once, before the first frame.
    virtual void Init() {}
    // Once per pass of the run loop.
    virtual void Tick() {}
    // Once, after the loop ends.
    virtual void Shutdown() {}
    // A quit message arrived (a signal, the session ending): the run ends.
    virtual void Quit() { Stop(); }
    // The player closed the window: by default the same as Quit; a game may ask first.
    virtual void Close() { Quit(); }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The display switched between windowed and full screen and the renderer followed.
    virtual void OnDisplayChange() {}

    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }
    // A loop without a platform: Init, Tick while running, Shutdown.
    void Run();

    IPlatform* GetPlatform() const { return m_platform; }

private:
    IPlatform* m_platform;
    bool m_running = true;
};

} // namespace platform
