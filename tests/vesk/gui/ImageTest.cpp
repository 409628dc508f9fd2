/*
 * Checks how gui::Image windows built from `<image>` elements, styles or code choose their
 * picture, rectangle and texture filter when drawn. The fixture writes two PNG files and builds
 * windows through the window factory. Each test then reads the calls recorded by the fixture's
 * renderer (`m_render`). They cover the filter being set around a tile draw and then restored,
 * exact matching of filter names, a style's tile and size overriding the element's, untextured
 * pictures, skipping by level of detail, and images made directly from a tile or a texture.
 */
#include "vesk/gui/Image.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Style.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vesk/render/Tile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using ::testing::ElementsAre;

// Colour expected when nothing names one, as for a texture-only picture or a `<rect>`-only body.
const math::Color kWhite{1, 1, 1, 1};
const math::Color kRed{1, 0, 0, 1};

// Writes a.png (8×8) and b.png (4×4) into the fixture directory, so `texture` attributes and the
// texture cache can resolve them.
class ImageTest : public test::XmlFixture
{
protected:
    ImageTest()
    {
        m_dir.Write("a.png", test::PngOf(8, 8));
        m_dir.Write("b.png", test::PngOf(4, 4));
    }

    // Wraps the attributes and optional body in an `<image>` element and lets the factory pick the
    // window type from the tag, so tests may cast the result to gui::Image.
    core::ptr<gui::Window> Make(const std::string& attributes, const std::string& body = "")
    {
        return gui::WindowFactory::Get().Create(
            Element("<image " + attributes + ">" + body + "</image>"));
    }

    // Draws the window once and returns the calls it made, getters left out.
    std::vector<test::RenderCall> DrawCalls(gui::Window& window)
    {
        // Clearing first keeps calls made while building the window out of the result.
        m_render.ClearCalls();
        window.Draw();
        std::vector<test::RenderCall> calls;
        for (const auto& call : m_render.Calls())
            if (!call.query)
                calls.push_back(call);
        return calls;
    }

    // Reads the texture back from the cache, so tests compare it by pointer with the texture
    // handed to DrawTile; this relies on the cache returning the same object for the same name.
    render::ITexture* Texture(const std::string& name)
    {
        return render::TextureCache::Get().Get(name).Get();
    }
};

// Without a `filtering` attribute the filter is None. The image sets it (value 0), draws, then
// sets it again, leaving the renderer at Point. The rect shows x, y, w, h becoming left, top,
// right, bottom: 10, 20, 10+100, 20+50.
TEST_F(ImageTest, WithoutFilteringDrawsUnfilteredAndRestoresTheFilter)
{
    const auto image = Make(R"(x="10" y="20" w="100" h="50" texture="a.png")");
    const auto calls = DrawCalls(*image);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "SetTextureFilter");
    EXPECT_EQ(calls[0].value, 0);
    EXPECT_EQ(calls[1].name, "DrawTile");
    EXPECT_EQ(calls[1].state.textureFilter, render::TextureFilter::None);
    EXPECT_EQ(calls[1].rect, math::Rect(10, 20, 110, 70));
    EXPECT_EQ(calls[1].texture, Texture("a.png"));
    EXPECT_EQ(calls[2].name, "SetTextureFilter");
    EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Point);
}

// When the asked-for filter already matches the renderer's, the image only queries it once and
// draws. Names() lists no query, which is why the query is counted separately.
TEST_F(ImageTest, AFilterEqualToTheRenderersCallsNeitherFilterOperation)
{
    const auto image = Make(R"(w="10" h="10" filtering="point")");
    m_render.ClearCalls();
    image->Draw();
    EXPECT_THAT(m_render.Names(), ElementsAre("DrawTile"));
    EXPECT_EQ(m_render.Count("GetTextureFilter"), 1);
}

// Pairs a `filtering` attribute text with the filter it must produce.
struct FilterCase
{
    const char* text;
    render::TextureFilter filter;
};

class ImageFiltering : public ImageTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(ImageFiltering, NamesAreMatchedExactly)
{
    const auto window = Make(std::string(R"(w="10" h="10" filtering=")") + GetParam().text + "\"");
    const auto& image = static_cast<const gui::Image&>(*window);
    EXPECT_EQ(image.GetFilter(), GetParam().filter);
    const auto calls = DrawCalls(*window);
    const auto draw = std::find_if(calls.begin(), calls.end(),
                                   [](const auto& call) { return call.name == "DrawTile"; });
    ASSERT_NE(draw, calls.end());
    EXPECT_EQ(draw->state.textureFilter, GetParam().filter);
    EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Point);
}

// Only the three exact lowercase names map to a filter. Any change of case, a trailing space,
// another word or empty text gives None, and the renderer is still back at Point afterwards.
INSTANTIATE_TEST_SUITE_P(Texts, ImageFiltering,
                         ::testing::Values(FilterCase{"point", render::TextureFilter::Point},
                                           FilterCase{"linear", render::TextureFilter::Linear},
                                           FilterCase{"anisotropic",
                                                      render::TextureFilter::Anisotropic},
                                           FilterCase{"Linear", render::TextureFilter::None},
                                           FilterCase{"POINT", render::TextureFilter::None},
                                           FilterCase{"linear ", render::TextureFilter::None},
                                           FilterCase{"bilinear", render::TextureFilter::None},
                                           FilterCase{"", render::TextureFilter::None}));

// The style's size of 50×20 replaces w and h: (10, 20) grows to (60, 40). Its tile's texture and
// red replace a.png and green. The tile's `<rect>` with x 0.25 and w 0.5 becomes uv (0.25, 0,
// 0.75, 1).
TEST_F(ImageTest, AStyleReplacesThePictureAndTheSize)
{
    m_dir.Write("full.xml", R"(<style><tile color="ff0000" texture="b.png">
        <rect x="0.25" y="0" w="0.5" h="1"/></tile><size x="50" y="20"/></style>)");
    const auto image = Make(R"(x="10" y="20" w="100" h="100" texture="a.png" color="00ff00" )"
                            R"(style="full.xml")");
    EXPECT_EQ(image->GetRect(), math::Rect(10, 20, 60, 40));
    m_render.ClearCalls();
    image->Draw();
    const auto draws = m_render.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, Texture("b.png"));
    EXPECT_EQ(draws[0].color, kRed);
    EXPECT_EQ(draws[0].uv, math::Rect(0.25f, 0, 0.75f, 1));
    EXPECT_EQ(draws[0].rect, math::Rect(10, 20, 60, 40));
    // The picture is the style's own tile, not a copy.
    const auto& picture = static_cast<const gui::Image&>(*image).GetPicture();
    EXPECT_EQ(picture, image->GetStyle()->tile);
}

// A style with only a size resizes the window to 30×40 but draws nothing, even with a `texture`
// attribute. A style with only a tile collapses the rectangle to zero size, yet still draws once
// in the tile's red.
TEST_F(ImageTest, AStyleWithoutTileShowsNothingAndOneWithoutSizeEmptiesTheRectangle)
{
    m_dir.Write("sized.xml", R"(<style><size x="30" y="40"/></style>)");
    m_dir.Write("tiled.xml", R"(<style><tile color="ff0000"/></style>)");
    const auto untiled = Make(R"(x="5" y="6" w="100" h="100" texture="a.png" style="sized.xml")");
    EXPECT_EQ(untiled->GetRect(), math::Rect(5, 6, 35, 46));
    untiled->Draw();
    EXPECT_TRUE(m_render.Draws().empty());

    const auto unsized = Make(R"(x="5" y="6" w="100" h="100" style="tiled.xml")");
    EXPECT_EQ(unsized->GetRect(), math::Rect(5, 6, 5, 6));
    m_render.ClearCalls();
    unsized->Draw();
    ASSERT_EQ(m_render.Draws().size(), 1u);
    EXPECT_EQ(m_render.Draws()[0].color, kRed);
}

TEST_F(ImageTest, APictureWithoutTextureDrawsUntextured)
{
    // A body `<rect>` sets uv only; with no texture the tile draws with a null texture in white,
    // and x 0.5 plus w 0.5 gives a right edge of 1.
    const auto image = Make(R"(w="10" h="10")", R"(<rect x="0.5" y="0.5" w="0.5" h="0.5"/>)");
    image->Draw();
    const auto draws = m_render.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].color, kWhite);
    EXPECT_EQ(draws[0].uv, math::Rect(0.5f, 0.5f, 1, 1));
}

// With the renderer's level at 3 and the image's lod at 5, Draw makes no call at all, not even the
// filter query.
TEST_F(ImageTest, OutsideItsLevelOfDetailItTouchesNothing)
{
    render::Render::Get().m_lod = 3;
    const auto image = Make(R"(w="10" h="10" lod="5" texture="a.png" filtering="linear")");
    m_render.ClearCalls();
    image->Draw();
    EXPECT_TRUE(m_render.Calls().empty());
}

TEST_F(ImageTest, BuiltInCodeFromATileOrATexture)
{
    const auto texture = render::TextureCache::Get().Get("a.png");
    render::Tile tile(texture, kRed);
    // The colour change on the tile after construction does not reach fromTile, which still draws
    // red below.
    gui::Image fromTile("t", math::Rect(0, 0, 4, 4), tile);
    tile.SetColor(kWhite);
    gui::Image fromTexture("x", math::Rect(0, 0, 4, 4), texture);
    fromTile.Draw();
    fromTexture.Draw();
    const auto draws = m_render.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, kRed);
    EXPECT_EQ(draws[0].texture, texture.Get());
    EXPECT_EQ(draws[1].color, kWhite);
    // An image made from a texture alone draws the whole texture (unit uv) in white.
    EXPECT_EQ(draws[1].uv, math::Rect::Unit);
    // Emptying the texture keeps the image drawing, now with a null texture.
    fromTexture.SetTexture({});
    m_render.ClearCalls();
    fromTexture.Draw();
    EXPECT_EQ(m_render.Last("DrawTile").texture, nullptr);
}

} // namespace
