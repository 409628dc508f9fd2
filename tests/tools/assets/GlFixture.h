#pragma once

#include "tests/support/HeadlessVideo.h"
#include "tests/support/LogCapture.h"
#include "vesk/io/Loader.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test
{

// The renderer on real OpenGL (Mesa's software renderer, SDL's offscreen driver), working in the
// generated data tree so that the loader finds its files by their game names.
class GeneratedTreeOnGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(StartHeadlessVideo()) << SDL_GetError();
        std::filesystem::current_path(ASSET_TREE);
        ASSERT_TRUE(m_render.Init(800, 600, 32, false));
        m_render.SetViewSize(800.0f, 600.0f);
        render::Render::Get().SetImplementation(&m_render);
    }

    void TearDown() override
    {
        render::TextureCache::Destroy();
        io::Loader::Destroy();
        render::Render::Get().SetImplementation(nullptr);
        std::filesystem::current_path(m_previous);
    }

    // Lines of the log that report an error.
    std::vector<std::string> ErrorLines() const
    {
        std::vector<std::string> errors;
        for (const std::string& line : m_log.Lines())
            if (line.find("Error") != std::string::npos || line.find("Can't") != std::string::npos)
                errors.push_back(line);
        return errors;
    }

    std::filesystem::path m_previous = std::filesystem::current_path();
    LogCapture m_log;
    render::RenderD3D8 m_render;
};

} // namespace test
