/*
 * Tests textures made by RenderD3D8 on a fake D3D8 device. Decoded pictures are padded to
 * power-of-two squares with UV scales, and the padding repeats the picture's edges. In 16-bit mode
 * the format is chosen from the file name. Undecodable streams and device failures are logged, and
 * texels are read or written only between Lock and Unlock. TriggerWriter lets a test inject a
 * device failure at the moment a given log line is written.
 */
#include "vesk/render/TextureD3D8.h"

#include "compat/d3d8/ITexture.h"
#include "tests/support/ImageOf.h"
#include "tests/support/StreamOf.h"
#include "tests/vesk/render/RenderD3D8Fixture.h"
#include "vesk/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Texture = core::ptr<render::ITexture>;

class TextureD3D8 : public test::RenderD3D8Fake
{
protected:
    // Brings up the renderer on the fake device before each test.
    void SetUp() override { Start(); }

    // The stream name matters: in 16-bit mode it decides the format.
    Texture Load(const std::string& bytes, const std::string& name = "data/gfx/image.png")
    {
        return m_render.CreateTexture(test::StreamOf(bytes, name));
    }

    // Reads the format of level 0 of the device texture; the cast requires a texture made by this
    // renderer.
    static d3d8::Format FormatOf(render::ITexture& texture)
    {
        d3d8::SurfaceDesc desc;
        static_cast<render::TextureD3D8&>(texture).GetD3DTexture()->GetLevelDesc(0, desc);
        return desc.format;
    }
};

// Runs an action when the log receives a given line, to make the next device call fail at the
// right moment.
class TriggerWriter final : public core::Log::Writer
{
public:
    TriggerWriter(std::string line, std::function<void()> action)
        : m_line(std::move(line)), m_action(std::move(action))
    {
    }
    // Both overloads end in the char form, so each line is recorded and matched once.
    void Write(const std::string& text) override { Write(text.c_str()); }
    void Write(const char* text) override
    {
        m_lines.emplace_back(text);
        // Exact match only; the action runs before Write returns, so it affects whatever the
        // caller does next.
        if (m_line == text)
            m_action();
    }
    std::vector<std::string> m_lines;

private:
    std::string m_line;
    std::function<void()> m_action;
};

TEST_F(TextureD3D8, ImagesArePaddedToPowerOfTwoSquaresWithScales)
{
    struct Case
    {
        int width;
        int height;
        int side;
        float scaleU;
        float scaleV;
    };
    // 100 by 30 needs a 128 square, so the scales are 100 / 128 = 0.78125 and 30 / 128 = 0.234375.
    // 256 by 128 becomes 256 with 0.5 vertically. 1 by 1 is already a square power of two.
    const Case cases[] = {{64, 64, 64, 1.0f, 1.0f},
                          {100, 30, 128, 0.78125f, 0.234375f},
                          {256, 128, 256, 1.0f, 0.5f},
                          {1, 1, 1, 1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        m_log.Clear();
        Texture texture = Load(test::PngOf(c.width, c.height));
        ASSERT_TRUE(texture) << c.width;
        EXPECT_EQ(texture->GetWidth(), c.side) << c.width;
        EXPECT_EQ(texture->GetHeight(), c.side) << c.width;
        EXPECT_EQ(texture->GetScaleU(), c.scaleU) << c.width;
        EXPECT_EQ(texture->GetScaleV(), c.scaleV) << c.width;
        // Four bytes per texel of the square, for example 4 × 128 × 128 = 65536 for 100 by 30.
        EXPECT_EQ(texture->GetByteSize(), 4 * c.side * c.side);
        const bool padded = c.side != c.width || c.side != c.height;
        EXPECT_EQ(m_log.Contains("Converting texture to powerof2"), padded) << c.width;
        // A plain image reports its depth; a padded square has only its size.
        EXPECT_EQ(texture->GetDepth(), padded ? 0 : 1) << c.width;
    }
}

// The rest of the square repeats the picture's last column and row, so that linear filtering at
// the picture's right and bottom edges blends its own border rather than transparent black.
TEST_F(TextureD3D8, ThePaddedSquareHoldsTheImageInItsTopLeftCornerAndRepeatsItsEdges)
{
    // One colour throughout, with the top-left, top-right (half transparent) and bottom-right
    // texels marked.
    std::vector<uint32_t> pixels(100 * 30, 0xFF204060u);
    pixels[0] = 0xFFFF0000u;
    pixels[99] = 0x8000FF00u;
    pixels[29 * 100 + 99] = 0xFF0000FFu;
    Texture texture = Load(test::PngOf(100, 30, pixels));
    ASSERT_TRUE(texture);
    // Columns 100..127 repeat column 99, and rows 30..127 repeat row 29. The corner area takes the
    // bottom-right texel, and x = 128 lies past the square, so it reads 0.
    const struct
    {
        int x;
        int y;
        uint32_t pixel;
    } cases[] = {
        {0, 0, 0xFFFF0000u},    {99, 0, 0x8000FF00u},   {50, 10, 0xFF204060u},
        {99, 29, 0xFF0000FFu},  {100, 0, 0x8000FF00u},  {127, 0, 0x8000FF00u},   // last column
        {0, 30, 0xFF204060u},   {0, 127, 0xFF204060u},  {50, 127, 0xFF204060u},  // last row
        {120, 29, 0xFF0000FFu}, {99, 127, 0xFF0000FFu}, {127, 127, 0xFF0000FFu}, // corner
        {128, 0, 0u}, // outside the texture
    };
    // Texels can be read only while locked.
    texture->Lock(true);
    for (const auto& c : cases)
        EXPECT_EQ(texture->GetPixel(c.x, c.y), c.pixel) << c.x << ", " << c.y;
    texture->Unlock();
}

TEST_F(TextureD3D8, SixteenBitModeChoosesTheFormatByFileName)
{
    struct Case
    {
        const char* name;
        d3d8::Format format;
    };
    // Only the lower-case .jpg suffix after a non-empty name picks R5G6B5, which has no alpha.
    // .JPG, .png and the name ".jpg" alone get A4R4G4B4.
    const Case cases[] = {{"data/gfx/a.jpg", d3d8::Format::R5G6B5},
                          {"data/gfx/a.JPG", d3d8::Format::A4R4G4B4},
                          {"data/gfx/a.png", d3d8::Format::A4R4G4B4},
                          {".jpg", d3d8::Format::A4R4G4B4}};
    // Mode 2 makes 16-bit textures, at two bytes per texel.
    m_render.SetTextureMode(2);
    for (const Case& c : cases)
    {
        Texture texture = Load(test::PngOf(16, 16), c.name);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(FormatOf(*texture), c.format) << c.name;
        EXPECT_EQ(texture->GetByteSize(), 2 * 16 * 16) << c.name;
    }
    // Padding keeps the chosen format: a 128 square at 2 bytes gives 32768.
    Texture padded = Load(test::PngOf(100, 30), "data/gfx/b.jpg");
    EXPECT_EQ(FormatOf(*padded), d3d8::Format::R5G6B5);
    EXPECT_EQ(padded->GetByteSize(), 2 * 128 * 128);
    padded->Lock(true);
    EXPECT_EQ(padded->GetPixel(0, 0), 0u); // opaque black in R5G6B5, two bytes
    padded->Unlock();

    // Other modes mean 32-bit textures.
    m_render.SetTextureMode(3);
    // In mode 3 even a .jpg name gets A8R8G8B8.
    Texture wide = Load(test::PngOf(16, 16), "data/gfx/a.jpg");
    EXPECT_EQ(FormatOf(*wide), d3d8::Format::A8R8G8B8);
    EXPECT_EQ(wide->GetByteSize(), 4 * 16 * 16);
}

TEST_F(TextureD3D8, BadStreamsGiveNoTexture)
{
    // An empty stream fails without logging.
    EXPECT_FALSE(m_render.CreateTexture({}));
    EXPECT_TRUE(m_log.Lines().empty());
    // Undecodable bytes fail with a single error line.
    EXPECT_FALSE(Load("not an image"));
    EXPECT_EQ(m_log.Lines(),
              std::vector<std::string>{"Error: D3DXCreateTextureFromFileInMemoryEx"});
    EXPECT_FALSE(Load(""));
}

TEST_F(TextureD3D8, APaddingFailureKeepsTheDecodedImage)
{
    struct Case
    {
        d3d8::FakeFailure failure;
        const char* line;
    };
    const Case cases[] = {{d3d8::FakeFailure::CreateTexture, "Can't create texture"},
                          {d3d8::FakeFailure::LockSurface, "Can't lock texture surface"},
                          {d3d8::FakeFailure::LockTexture, "Can't lock texture"}};
    for (const Case& c : cases)
    {
        // Arms the failure when the padding line is logged, so it hits the padding step after
        // decoding has already succeeded.
        auto owner = std::make_unique<TriggerWriter>("Converting texture to powerof2",
                                                     [&] { m_system->Fail(c.failure, 1); });
        const TriggerWriter* writer = owner.get();
        // The log takes ownership; writer stays usable until the writer is replaced at the end of
        // the case.
        core::Log::Get().SetWriter(std::move(owner));
        Texture texture = Load(test::PngOf(100, 30));
        // The texture comes back unpadded at 100 by 30 with scale 1, and the last log line names
        // the failed step.
        ASSERT_TRUE(texture) << c.line;
        EXPECT_EQ(texture->GetWidth(), 100) << c.line;
        EXPECT_EQ(texture->GetHeight(), 30) << c.line;
        EXPECT_EQ(texture->GetScaleU(), 1.0f) << c.line;
        EXPECT_EQ(writer->m_lines.back(), c.line);
        // Clears the writer so the next case installs its own trigger.
        core::Log::Get().SetWriter(nullptr);
    }
}

TEST_F(TextureD3D8, PixelsAreReadAndWrittenOnlyWhileLocked)
{
    // 128 is already a power of two: 4 × 128 × 128 = 65536 bytes, with scale 1.
    Texture texture(m_render.CreateEmptyTexture(128, 128));
    EXPECT_EQ(texture->GetByteSize(), 65536);
    EXPECT_EQ(texture->GetScaleU(), 1.0f);
    // Written while unlocked, so ignored: the read after Lock gives 0.
    texture->SetPixel(1, 1, math::Color(1, 1, 1, 1));
    texture->Lock(false);
    EXPECT_EQ(texture->GetPixel(1, 1), 0u);
    texture->SetPixel(1, 1, math::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Each component becomes a byte, with 0.5 giving 0x7F, so the result is 0xFFFF7F00 in ARGB
    // order.
    EXPECT_EQ(texture->GetPixel(1, 1), 0xFFFF7F00u);
    // SetPixelValue stores the raw 32-bit value.
    texture->SetPixelValue(2, 1, 0x01020304u);
    EXPECT_EQ(texture->GetPixel(2, 1), 0x01020304u);
    // Coordinates outside 0..127 are ignored and read back as 0.
    texture->SetPixelValue(-1, 0, 5u);
    texture->SetPixelValue(128, 0, 5u);
    EXPECT_EQ(texture->GetPixel(-1, 0), 0u);
    texture->Unlock();
    // After Unlock, reads give 0 and writes are dropped.
    EXPECT_EQ(texture->GetPixel(1, 1), 0u);
    texture->SetPixel(3, 3, math::Color(1, 1, 1, 1));
    texture->Unlock(); // a second unlock does nothing

    // Relocking shows the value written under the first lock and not the one written while
    // unlocked.
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(1, 1), 0xFFFF7F00u);
    EXPECT_EQ(texture->GetPixel(3, 3), 0u);
    texture->Unlock();

    texture->Lock(false);
    // Fill sets every texel; alpha 0.5 also becomes 0x7F.
    texture->Fill(math::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(texture->GetPixel(0, 0), 0x7F0000FFu);
    EXPECT_EQ(texture->GetPixel(127, 127), 0x7F0000FFu);
    texture->Unlock();
}

TEST_F(TextureD3D8, AFailedLockLeavesTheTextureUnlocked)
{
    Texture texture(m_render.CreateEmptyTexture(4, 4));
    // Makes the next texture lock fail.
    m_system->Fail(d3d8::FakeFailure::LockTexture, 1);
    texture->Lock(false);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Can't lock texture"});
    // The failed lock left the texture unlocked, so this write is dropped and the next lock reads
    // 0.
    texture->SetPixelValue(0, 0, 7u);
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(0, 0), 0u);
    texture->Unlock();
}

TEST_F(TextureD3D8, AnEmptyTextureWithoutPixelsStillAnswersItsSize)
{
    // Creation fails: the texture exists with its requested size but has no pixels, so locking and
    // writing have no effect.
    m_system->Fail(d3d8::FakeFailure::CreateTexture, 1);
    Texture texture(m_render.CreateEmptyTexture(32, 16));
    ASSERT_TRUE(texture);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Can't create texture"});
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_EQ(texture->GetHeight(), 16);
    texture->Lock(false);
    texture->SetPixelValue(0, 0, 1u);
    EXPECT_EQ(texture->GetPixel(0, 0), 0u);
    // Sizes that are not positive never reach the device.
    Texture none(m_render.CreateEmptyTexture(-5, 0));
    // A width of −5 is reported as 0.
    EXPECT_EQ(none->GetWidth(), 0);
}

} // namespace
