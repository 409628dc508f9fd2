/*
 * Appends one text line per call to a log shared through shared_ptr, so the test still reads it
 * after the platform destroys the link. Init returns the result fixed at construction;
 * SetFullscreen always returns true.
 */
#include "tests/support/FakeRenderLink.h"

namespace test
{

FakeRenderLink::FakeRenderLink(std::shared_ptr<Calls> calls, bool hasRenderer, bool initSucceeds)
    : m_calls(std::move(calls)), m_hasRenderer(hasRenderer), m_initSucceeds(initSucceeds)
{
}

bool FakeRenderLink::Init(int width, int height, int bpp, bool fullscreen)
{
    m_calls->push_back("Init " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                       std::to_string(bpp) + (fullscreen ? " fullscreen" : " windowed"));
    return m_initSucceeds;
}

bool FakeRenderLink::SetFullscreen(bool fullscreen)
{
    m_calls->push_back(fullscreen ? "SetFullscreen 1" : "SetFullscreen 0");
    return true;
}

} // namespace test
