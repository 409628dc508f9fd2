#include "vesk/platform/Platform.h"

namespace platform
{

Platform::Platform() = default;

Platform::~Platform() = default;

bool Platform::SetImplementation(std::unique_ptr<IPlatform> implementation)
{
    if (m_implementation)
        return false;
    m_implementation = std::move(implementation);
    return m_implementation != nullptr;
}

void Platform::Sleep(int milliseconds)
{
    if (m_implementation)
        m_implementation->Sleep(milliseconds);
}

void Platform::CreateWindow(int width, int height, int bpp, bool fullscreen)
{
    if (m_implementation)
        m_implementation->CreateWindow(width, height, bpp, fullscreen);
}

void Platform::SetFullscreen(bool fullscreen)
{
    if (m_implementation)
        m_implementation->SetFullscreen(fullscreen);
}

void Platform::CloseWindow()
{
    if (m_implementation)
        m_implementation->CloseWindow();
}

void Platform::Run(Application* application)
{
    if (m_implementation && application)
        m_implementation->Run(application);
}

std::string Platform::GetUserDataPath(int kind, const std::string& subfolder)
{
    if (m_implementation)
        return m_implementation->GetUserDataPath(kind, subfolder);
    return "./" + subfolder;
}

void Platform::SetIcon(const std::string& file)
{
    if (m_implementation)
        m_implementation->SetIcon(file);
}

void Platform::SetTitle(const std::string& title)
{
    if (m_implementation)
        m_implementation->SetTitle(title);
}

} // namespace platform
