#pragma once

// Header only, for the smoke programs below this folder that run on the X display; they define
// RUN_FOLDER.

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"

#include <filesystem>
#include <memory>
#include <string>

namespace test
{

// Where the program runs on a desktop: data.pak and the icon in a fresh working folder, a fresh
// home with no XDG variable set, and the SDL platform on the X display with the graphics-layer
// renderer installed. The program on it destroys the platform once it has finished.
class DesktopSetting
{
public:
    DesktopSetting()
    {
        m_env.Set("SDL_VIDEODRIVER", "x11");
        m_env.Set("HOME", m_folder.Path());
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            m_env.Unset(variable);
        for (const char* file : {"data.pak", "vivazarudiza.ico"})
            std::filesystem::copy_file(std::string(RUN_FOLDER) + "/" + file, m_folder.File(file));
        auto sdl = std::make_unique<platform::PlatformSDL>();
        sdl->SetRenderLink(std::make_unique<render::RenderLink>());
        m_platform = sdl.get();
        platform::Platform::Get().SetImplementation(std::move(sdl));
        render::Render::Get().SetImplementation(&Renderer());
    }

    platform::PlatformSDL* Platform() const { return m_platform; }

    // One renderer for the process, as the program keeps its own.
    static render::RenderD3D8& Renderer()
    {
        static render::RenderD3D8* renderer = new render::RenderD3D8();
        return *renderer;
    }

private:
    TempDir m_folder{TempDir::Enter::AsWorkingDirectory};
    ScopedEnv m_env;
    platform::PlatformSDL* m_platform = nullptr;
};

} // namespace test
