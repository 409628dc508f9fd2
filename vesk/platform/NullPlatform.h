#pragma once

#include "vesk/platform/IPlatform.h"

#include <string>

namespace platform
{

// The platform while none is installed: no window, no loop, no sleeping, so tools and tests run
// without a display. User data goes to the working folder.
class NullPlatform final : public IPlatform
{
public:
    void Sleep(int /*milliseconds*/) override {}
    void CreateWindow(int /*width*/, int /*height*/, int /*bpp*/, bool /*fullscreen*/) override {}
    void SetFullscreen(bool /*fullscreen*/) override {}
    void CloseWindow() override {}
    void Run(Application* /*application*/) override {}
    // "./" followed by the sub-folder, no separator after it.
    std::string GetUserDataPath(int /*kind*/, const std::string& subfolder) override
    {
        return "./" + subfolder;
    }
    void SetIcon(const std::string& /*file*/) override {}
    void SetTitle(const std::string& /*title*/) override {}
    bool OpenWebPage(const std::string& /*address*/) override { return false; }
    SDL_Window* GetWindow() const override { return nullptr; }
};

} // namespace platform
