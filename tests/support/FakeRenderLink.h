#pragma once

#include "vesk/platform/IRenderLink.h"

#include <memory>
#include <string>
#include <vector>

namespace test
{

// A renderer seen from the platform: answers as told and records the calls in a log the test
// keeps, since the platform owns the link.
class FakeRenderLink : public platform::IRenderLink
{
public:
    using Calls = std::vector<std::string>;

    explicit FakeRenderLink(std::shared_ptr<Calls> calls, bool hasRenderer = true,
                            bool initSucceeds = true);

    bool HasRenderer() override { return m_hasRenderer; }
    // Recorded as "Init 800x600x32 windowed" or "... fullscreen".
    bool Init(int width, int height, int bpp, bool fullscreen) override;
    // Recorded as "SetFullscreen 1" or "SetFullscreen 0".
    bool SetFullscreen(bool fullscreen) override;
    void Shutdown() override { m_calls->push_back("Shutdown"); }
    void Exposed() override { m_calls->push_back("Exposed"); }

private:
    std::shared_ptr<Calls> m_calls;
    bool m_hasRenderer;
    bool m_initSucceeds;
};

} // namespace test
