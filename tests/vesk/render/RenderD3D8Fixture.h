#pragma once

#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/fake/FakeDevice.h"
#include "compat/d3d8/fake/FakeSystem.h"
#include "tests/support/LogCapture.h"
#include "vesk/render/RenderD3D8.h"

#include <gtest/gtest.h>

#include <memory>

namespace test
{

// A renderer on the fake device: the test tells the fake system what the adapter reports and
// what fails, then reads the device's records.
class RenderD3D8Fake : public ::testing::Test
{
protected:
    bool Init(bool fullscreen = false, int bpp = 32, int width = 800, int height = 600)
    {
        return m_render.Init(width, height, bpp, fullscreen);
    }
    // Init, view size and a clean record, as the game starts.
    void Start()
    {
        ASSERT_TRUE(Init());
        m_render.SetViewSize(800.0f, 600.0f);
        Device().ForgetRecords();
        m_log.Clear();
    }

    d3d8::FakeDevice& Device() { return *m_system->Device(); }
    uint32_t RenderState(d3d8::RenderState state)
    {
        uint32_t value = 0;
        Device().GetRenderState(state, value);
        return value;
    }
    uint32_t StageState(uint32_t stage, d3d8::TextureStageState state)
    {
        uint32_t value = 0;
        Device().GetTextureStageState(stage, state, value);
        return value;
    }

    d3d8::FakeSystemPtr m_system = std::make_shared<d3d8::FakeSystem>();
    LogCapture m_log;
    render::RenderD3D8 m_render{[system = m_system](int, int) { return system->CreateAdapter(); }};
};

} // namespace test
