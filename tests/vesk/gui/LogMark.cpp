/*
 * Makes a window that writes its name to the log when updated and when drawn, and registers the
 * element name "mark" with the window factory so XML can create it.
 */
#include "tests/vesk/gui/LogMark.h"

#include "vesk/core/Log.h"
#include "vesk/gui/WindowFactory.h"

namespace test
{

namespace
{
core::ptr<gui::Window> NewMark(const TiXmlElement* element)
{
    return core::make_ptr<LogMark>(element);
}
} // namespace

LogMark::LogMark(const TiXmlElement* element) : gui::Window(element) {}

void LogMark::Register()
{
    gui::WindowFactory::Get().Register("mark", &NewMark);
}

void LogMark::Update()
{
    core::Log::Get().Write(GetName() + " update");
}

void LogMark::Draw()
{
    // When BeginDraw declines, the window logs nothing and skips EndDraw, so "draw" lines appear
    // only for windows that really draw.
    if (!BeginDraw())
        return;
    core::Log::Get().Write(GetName() + " draw");
    EndDraw();
}

} // namespace test
