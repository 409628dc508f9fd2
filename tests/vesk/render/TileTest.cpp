/*
 * Checks how render::Tile reads an XML element (colour, texture path, UV rectangle), how its
 * texture goes through TextureCache and the localization's substitution, and how copies share one
 * texture handle. Read parses the text with TinyXML and builds the tile from the root element.
 * Each test runs in a temporary working directory, so the relative paths written with m_dir are
 * the files the tile loads, and a recording render counts texture creation.
 */
#include "vesk/render/Tile.h"

#include "tests/support/FakeTexture.h"
#include "tests/support/ImageOf.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

namespace
{

class Tile : public ::testing::Test
{
protected:
    // The tile read from the first element of the text.
    static render::Tile Read(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // The check is non-fatal, so a parse error is reported but the tile is still built; a null
        // root element gives the default tile, as the null case below shows.
        EXPECT_FALSE(document.Error()) << xml;
        return render::Tile(document.RootElement());
    }

    // Entered as the working directory, so paths such as data/gfx/board.png resolve inside the
    // temporary folder.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    // Built with the default install choice, unlike Install::No elsewhere, so the CreateTexture
    // call made while loading is recorded.
    test::RecordingRender m_render;
};

// The default tile has the unit UV rectangle, opaque white and an empty handle, whose texture
// reads as null.
void ExpectDefault(const render::Tile& tile)
{
    EXPECT_EQ(tile.m_uv, math::Rect(0, 0, 1, 1));
    EXPECT_EQ(tile.m_color, math::Color(1, 1, 1, 1));
    EXPECT_TRUE(tile.m_texture.Empty());
    EXPECT_EQ(tile.GetTexture(), nullptr);
}

TEST_F(Tile, AnElementWithoutAttributesOrChildrenIsTheDefaultTile)
{
    ExpectDefault(render::Tile());
    ExpectDefault(Read("<image/>"));
    // An unknown attribute and a child other than rect are ignored.
    ExpectDefault(Read(R"(<image other="1"><frame x="3"/></image>)"));
    ExpectDefault(render::Tile(static_cast<const TiXmlElement*>(nullptr)));
}

TEST_F(Tile, ReadsColourTextureAndUvRectangle)
{
    m_dir.Write("data/gfx/board.png", test::PngOf(8, 8));
    const render::Tile tile = Read(R"(<image color="ff000080" texture="data/gfx/board.png">
        <rect x="0.5" y="0" w="0.5" h="0.5"/></image>)");
    // The rect is given as x, y, w, h and stored as edges: right is 0.5 + 0.5 = 1 and bottom is 0
    // + 0.5 = 0.5.
    EXPECT_EQ(tile.m_uv, math::Rect(0.5f, 0.0f, 1.0f, 0.5f));
    // Eight digits are red, green, blue and alpha pairs: ff gives 1 and 80 (128) gives 128/255.
    EXPECT_EQ(tile.m_color, math::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_NE(tile.GetTexture(), nullptr);
    // The tile holds the cache's own entry for the path, so one texture is created for it.
    EXPECT_EQ(tile.GetTexture(), render::TextureCache::Get().Get("data/gfx/board.png").Get());
    EXPECT_EQ(m_render.Count("CreateTexture"), 1);
}

TEST_F(Tile, ColourWithSixDigitsIsOpaque)
{
    EXPECT_EQ(Read(R"(<i color="00ff00"/>)").m_color, math::Color(0, 1, 0, 1));
    // An eighth pair sets alpha, here 00, fully transparent.
    EXPECT_EQ(Read(R"(<i color="00ff0000"/>)").m_color, math::Color(0, 1, 0, 0));
}

TEST_F(Tile, ReversedRectangleEdgesAreSwapped)
{
    // The edge form of rect: left 1 and right 0 come out as 0 and 1.
    EXPECT_EQ(Read(R"(<i><rect left="1" right="0" top="0" bottom="1"/></i>)").m_uv,
              math::Rect(0, 0, 1, 1));
}

TEST_F(Tile, AMissingTextureLeavesTheHandleTheCacheGives)
{
    // No file is written, yet the cache keeps an entry for the path, with a null texture.
    const render::Tile tile = Read(R"(<i texture="data/gfx/none.png"/>)");
    EXPECT_EQ(tile.GetTexture(), nullptr);
    EXPECT_TRUE(render::TextureCache::Get().Contains("data/gfx/none.png"));
}

TEST_F(Tile, TheLanguageSubstitutesTheTexture)
{
    m_dir.Write("data/i18n/de.xml", R"(<localization><textures>
        <texture key="data/gfx/title.png" name="data/gfx/de/title.png"/>
      </textures></localization>)");
    // Only the substituted file exists, so a texture of width 8 proves the tile loaded the name
    // the localization gave rather than the key.
    m_dir.Write("data/gfx/de/title.png", test::PngOf(8, 4));
    settings::Localization::Get().Load("data/i18n/de.xml");
    const render::Tile tile = Read(R"(<i texture="data/gfx/title.png"/>)");
    ASSERT_NE(tile.GetTexture(), nullptr);
    EXPECT_EQ(tile.GetTexture()->GetWidth(), 8);
}

TEST_F(Tile, CopiesShareTheTextureAndTheLastOneReleasesIt)
{
    bool destroyed = false;
    // Sets the caller's flag when destroyed, so the test can see when the last handle lets go.
    struct Texture : test::FakeTexture
    {
        explicit Texture(bool& gone) : FakeTexture(2, 2), m_gone(gone) {}
        ~Texture() override { m_gone = true; }
        bool& m_gone;
    };
    {
        auto first = std::make_unique<render::Tile>(core::make_ptr<Texture>(destroyed),
                                                    math::Rect(0, 0, 0.5f, 0.5f));
        render::Tile copy(*first);
        render::Tile assigned;
        assigned = *first;
        // Three handles: the original, the copy and the assigned tile.
        EXPECT_EQ(first->m_texture.UseCount(), 3);
        first.reset();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(copy.m_uv, math::Rect(0, 0, 0.5f, 0.5f));
        EXPECT_EQ(copy.GetTexture(), assigned.GetTexture());
        // Its own handle again: nothing is released.
        copy.SetTexture(copy.m_texture);
        // The assigned tile drops its handle, leaving the copy as the only one, hence the count of
        // 1.
        assigned.SetTexture({});
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(copy.m_texture.UseCount(), 1);
    }
    // Leaving the block destroys the copy, the last handle, and so the texture.
    EXPECT_TRUE(destroyed);
}

TEST(TileConstructors, SetWhatTheyAreGiven)
{
    const core::ptr<render::ITexture> texture(new test::FakeTexture(4, 4));
    const math::Rect uv(0.25f, 0.25f, 0.5f, 0.5f);
    const math::Color red(1, 0, 0, 1);
    const math::Color white(1, 1, 1, 1);
    struct Case
    {
        render::Tile tile;
        math::Rect uv;
        math::Color color;
    };
    // A missing rectangle gives math::Rect::Unit and a missing colour opaque white.
    const Case cases[] = {
        {render::Tile(texture), math::Rect::Unit, white},
        {render::Tile(texture, uv), uv, white},
        {render::Tile(texture, red), math::Rect::Unit, red},
        {render::Tile(texture, uv, red), uv, red},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.tile.m_uv, c.uv);
        EXPECT_EQ(c.tile.m_color, c.color);
        EXPECT_EQ(c.tile.GetTexture(), texture.Get());
    }
    render::Tile tile;
    tile.SetColor(red);
    EXPECT_EQ(tile.m_color, red);
}

} // namespace
