#pragma once

#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"
#include "vesk/platform/IPlatform.h"
#include "vesk/platform/NullPlatform.h"

#include <memory>

namespace platform
{

// The one way to the installed platform; the null platform stands in while none is installed.
class Platform : public IPlatform,
                 public core::Singleton<Platform>,
                 public core::Facade<IPlatform, NullPlatform>
{
public:
    Platform();
    ~Platform() override;

    // Installs and owns the implementation when none is installed yet and returns true; otherwise
    // the installed one stays and the offered one is destroyed. ReleaseImplementation uninstalls.
    bool SetImplementation(std::unique_ptr<IPlatform> implementation);

    void Sleep(int milliseconds) override;
    void PrepareWindow() override;
    void CreateWindow(int width, int height, int bpp, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;
    void CloseWindow() override;
    void Run(Application* application) override;
    std::string GetUserDataPath(int kind, const std::string& subfolder) override;
    void SetIcon(const std::string& file) override;
    void SetTitle(const std::string& title) override;
    bool OpenWebPage(const std::string& address) override;
    SDL_Window* GetWindow() const override;

    // Only remembered: nothing in the platform layer acts on it.
    virtual void SetHardwareCursor(bool hardware) { m_hardwareCursor = hardware; }
    bool GetHardwareCursor() const { return m_hardwareCursor; }

private:
    bool m_hardwareCursor = false;
};

} // namespace platform
