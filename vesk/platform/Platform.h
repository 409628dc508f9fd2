#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/platform/IPlatform.h"

#include <memory>

namespace platform
{

// The one way to the installed platform. Without one every operation does nothing and gives a
// neutral result, so tools and tests run without a window.
class Platform : public IPlatform, public core::Singleton<Platform>
{
public:
    Platform();
    ~Platform() override;

    // Installs and owns the implementation when none is installed yet and returns true; otherwise
    // the installed one stays and the offered one is destroyed.
    bool SetImplementation(std::unique_ptr<IPlatform> implementation);
    IPlatform* GetImplementation() const { return m_implementation.get(); }

    void Sleep(int milliseconds) override;
    void CreateWindow(int width, int height, int bpp, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;
    void CloseWindow() override;
    void Run(Application* application) override;
    // Without an implementation: "./" followed by the sub-folder, no separator after it.
    std::string GetUserDataPath(int kind, const std::string& subfolder) override;
    void SetIcon(const std::string& file) override;
    void SetTitle(const std::string& title) override;

    // Only remembered: nothing in the platform layer acts on it.
    virtual void SetHardwareCursor(bool hardware) { m_hardwareCursor = hardware; }
    bool GetHardwareCursor() const { return m_hardwareCursor; }

private:
    std::unique_ptr<IPlatform> m_implementation;
    bool m_hardwareCursor = false;
};

} // namespace platform
