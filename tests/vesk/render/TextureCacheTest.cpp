/*
 * Tests the TextureCache singleton. Get loads through the renderer once and shares the result, and
 * it also remembers failed loads. Every failed load is reported to the lost-data record. Names on
 * the exception list are loaded anew on each request. A localized file is loaded under the
 * requested name, and DumpStats writes a size report. Each test runs in a temporary working
 * directory with a recording renderer installed and the log captured.
 */
#include "vesk/render/TextureCache.h"

#include "tests/support/FakeTexture.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/Render.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using ::testing::ElementsAre;

class TextureCache : public ::testing::Test
{
protected:
    render::TextureCache& Cache() { return render::TextureCache::Get(); }

    // Counts log lines equal to the given one, to tell how often a load ran.
    long Lines(const std::string& line) const
    {
        return std::count(m_log.Lines().begin(), m_log.Lines().end(), line);
    }

    // Makes the relative data/... paths resolve inside the temporary directory.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::RecordingRender m_render;
    test::LogCapture m_log;
};

TEST_F(TextureCache, LoadsATextureOnceAndSharesIt)
{
    m_dir.Write("data/gfx/marker.png", test::PngOf(16, 8));
    core::ptr<render::ITexture> first = Cache().Get("data/gfx/marker.png");
    core::ptr<render::ITexture> second = Cache().Get("data/gfx/marker.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetWidth(), 16);
    // Both the cache's line and the loader's line appear once, so the second Get was answered from
    // memory.
    EXPECT_EQ(Lines("Loading texture data/gfx/marker.png"), 1);
    EXPECT_EQ(Lines("LOAD: data/gfx/marker.png"), 1);
    EXPECT_EQ(m_render.Count("CreateTexture"), 1);
    // The cache line comes before the loader's.
    EXPECT_EQ(m_log.Lines().front(), "Loading texture data/gfx/marker.png");
}

TEST_F(TextureCache, RemembersAFileThatIsMissingOrNoImage)
{
    m_dir.Write("data/gfx/broken.png", "not an image");
    // A missing file and a non-image are both remembered: the second Get logs no new load line.
    for (const char* name : {"data/gfx/missing.png", "data/gfx/broken.png"})
    {
        EXPECT_FALSE(Cache().Get(name)) << name;
        EXPECT_FALSE(Cache().Get(name)) << name;
        EXPECT_TRUE(Cache().Contains(name)) << name;
        EXPECT_EQ(Lines(std::string("Loading texture ") + name), 1) << name;
    }
    // The renderer is asked even without a file: the empty stream gives no texture.
    EXPECT_EQ(m_render.Calls("CreateTexture")[0].text, "");
    // The broken file reaches the renderer recorded under its file name.
    EXPECT_EQ(m_render.Calls("CreateTexture")[1].text, "data/gfx/broken.png");
}

// Every load of a picture that fails, asked for or read and made apart (as the preload does), is
// required data lost: a remembered failure once, a name on the exception list at every request.
TEST_F(TextureCache, APictureThatFailsToLoadIsRequiredDataLostOnEitherWayIn)
{
    m_dir.Write("data/gfx/broken.png", "not an image");
    m_dir.Write("data/gfx/marker.png", test::PngOf(2, 2));
    Cache().AddException("data/gfx/gone.png");
    // Records the names reported as lost from here on.
    const test::LostData lost;
    // A successful load reports nothing.
    Cache().Get("data/gfx/marker.png");
    Cache().Get("data/gfx/missing.png");
    // The repeat is answered by the remembered failure and is not reported again.
    Cache().Get("data/gfx/missing.png");
    // Read, Make and Keep done apart still report the broken picture.
    Cache().Keep("data/gfx/broken.png", Cache().Make(Cache().Read("data/gfx/broken.png")));
    Cache().Get("data/gfx/gone.png");
    // gone.png is on the exception list, so it is never remembered and is reported at both
    // requests.
    Cache().Get("data/gfx/gone.png");
    EXPECT_THAT(lost.Names(), ElementsAre("data/gfx/missing.png", "data/gfx/broken.png",
                                          "data/gfx/gone.png", "data/gfx/gone.png"));
}

TEST_F(TextureCache, ExceptionsFromTheListAreLoadedAnewEveryTime)
{
    m_dir.Write("data/gfx/a.png", test::PngOf(2, 2));
    m_dir.Write("data/gfx/b.png", test::PngOf(2, 2));
    m_dir.Write("data/gfx/c.png", test::PngOf(2, 2));
    m_dir.Write("data/gfx/d.png", test::PngOf(2, 2));
    // A lone "\n" does not separate names, and the list ends at a zero byte.
    m_dir.Write(
        "data/txexceptions",
        std::string("data/gfx/a.png\r\ndata/gfx/b.png\ndata/gfx/c.png\r\n\0data/gfx/d.png", 62));
    // The length 62 keeps the zero byte and d.png in the file. Only \r\n splits the text, which
    // yields a.png, the joined "b.png\nc.png" and an empty piece; nothing after the zero byte is
    // read.
    Cache().AddExceptionsFrom("data/txexceptions");
    EXPECT_TRUE(Cache().HasException("data/gfx/a.png"));
    EXPECT_TRUE(Cache().HasException("data/gfx/b.png\ndata/gfx/c.png"));
    EXPECT_TRUE(Cache().HasException("")); // the piece after the final "\r\n"
    EXPECT_FALSE(Cache().HasException("data/gfx/d.png"));

    // Each Get of an exception loads again: two distinct textures, two load lines, and nothing
    // kept.
    core::ptr<render::ITexture> first = Cache().Get("data/gfx/a.png");
    core::ptr<render::ITexture> second = Cache().Get("data/gfx/a.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Lines("Loading texture data/gfx/a.png"), 2);
    EXPECT_FALSE(Cache().Contains("data/gfx/a.png"));

    // d.png is not on the list, so it is cached and shared.
    EXPECT_EQ(Cache().Get("data/gfx/d.png"), Cache().Get("data/gfx/d.png"));
    EXPECT_TRUE(Cache().Contains("data/gfx/d.png"));
}

TEST_F(TextureCache, AMissingExceptionListEntersNothing)
{
    // With no list file nothing is added, not even the empty name.
    Cache().AddExceptionsFrom("data/txexceptions");
    EXPECT_FALSE(Cache().HasException(""));
}

TEST_F(TextureCache, TheLanguageSubstitutesTheFileButNotTheName)
{
    // The localization maps the key data/gfx/title.png to a different file.
    m_dir.Write("data/i18n/de.xml", R"(<localization><textures>
        <texture key="data/gfx/title.png" name="data/gfx/de/title.png"/>
      </textures></localization>)");
    m_dir.Write("data/gfx/title.png", test::PngOf(4, 4));
    m_dir.Write("data/gfx/de/title.png", test::PngOf(8, 4));
    settings::Localization::Get().Load("data/i18n/de.xml");

    // Get loads the 8 wide localized file but keeps it under the requested name, the only entry in
    // Names.
    core::ptr<render::ITexture> title = Cache().Get("data/gfx/title.png");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetWidth(), 8);
    EXPECT_EQ(Lines("Loading texture data/gfx/de/title.png"), 1);
    EXPECT_EQ(Lines("LOAD: data/gfx/de/title.png"), 1);
    EXPECT_EQ(Cache().Names(), std::vector<std::string>{"data/gfx/title.png"});
}

TEST_F(TextureCache, WithoutARendererGivesNothing)
{
    // The cast picks the pointer overload; with no renderer installed, Get yields nothing.
    render::Render::Get().SetImplementation(static_cast<render::IRender*>(nullptr));
    m_dir.Write("data/gfx/marker.png", test::PngOf(2, 2));
    EXPECT_FALSE(Cache().Get("data/gfx/marker.png"));
}

TEST_F(TextureCache, DumpStatsListsHeldTexturesAndTheirTotal)
{
    m_dir.Write("data/gfx/b.png", test::PngOf(64, 64));
    m_dir.Write("data/gfx/a.png", test::PngOf(32, 128));
    Cache().Get("data/gfx/b.png");
    Cache().Get("data/gfx/missing.png");
    Cache().Get("data/gfx/a.png");
    Cache().DumpStats();
    // Entries are sorted by name, with bytes as 4 × width × height: 32 × 128 × 4 = 16384 and 64 ×
    // 64 × 4 = 16384, totalling 32768. The failed missing.png is not listed, and lines end in
    // \r\n.
    EXPECT_EQ(m_dir.Read("txstat.txt"), "data/gfx/a.png\t32x128@1\t16384\r\n"
                                        "data/gfx/b.png\t64x64@1\t16384\r\n"
                                        "Total: 32768 bytes\r\n");
}

} // namespace
