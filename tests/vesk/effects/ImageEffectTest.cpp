/*
 * Tests the image effect, a tile whose size comes from its rectangle attributes, centred on the
 * effect's position and drawn through the recording renderer. It is drawn in white unless an
 * enclosing affine effect supplies a colour. It passes Start to its children but neither updates
 * nor draws them, and it lives while running. Its clone shares its texture and children.
 */
#include "vesk/effects/ImageEffect.h"

#include "tests/vesk/effects/KindFixture.h"
#include "vesk/effects/AffineEffect.h"
#include "vesk/render/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ImageEffect = test::KindFixture;

const math::Color kWhite{1, 1, 1, 1};

TEST_F(ImageEffect, IsCentredOnItsPositionWhateverTheRectangleAttributesSaid)
{
    const auto image = FromXml(R"(<image x="7" y="9" w="40" h="20"/>)");
    ASSERT_NE(dynamic_cast<effects::ImageEffect*>(image.get()), nullptr);
    EXPECT_EQ(image->GetPosition(), math::Vec2(7, 9));

    image->Draw();
    image->SetPosition({100, 50});
    image->Draw();
    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    // A 40 by 20 tile centred on (7, 9) gives left 7 - 20 = -13, top 9 - 10 = -1, right 27 and
    // bottom 19.
    EXPECT_EQ(draws[0].rect, math::Rect(-13, -1, 27, 19));
    // After the move to (100, 50) it spans 80 to 120 across and 40 to 60 down.
    EXPECT_EQ(draws[1].rect, math::Rect(80, 40, 120, 60));

    // Any rectangle form gives only the size.
    const auto edges = FromXml(R"(<image left="300" top="10" right="310" bottom="40"/>)");
    edges->SetPosition({0, 0});
    edges->Draw();
    // The edges 300..310 and 10..40 give only a width of 10 and a height of 30, so at the origin
    // the tile spans -5..5 and -15..15.
    EXPECT_EQ(m_render.Last("DrawTile").rect, math::Rect(-5, -15, 5, 15));
}

TEST_F(ImageEffect, DrawsItsTileInWhiteOutsideAnyAffineEffect)
{
    const std::string name = Picture("data/gfx/star.png");
    // The image's own color attribute does not show when it is drawn alone. The rect child sets
    // the texture coordinates: x 0.5 with width 0.5 makes u run from 0.5 to 1.
    const auto image = FromXml(R"(<image color="ff000080" texture=")" + name +
                               R"(" w="4" h="4"><rect x="0.5" w="0.5" h="1"/></image>)");
    image->Draw();
    const test::RenderCall& draw = m_render.Last("DrawTile");
    EXPECT_EQ(draw.color, kWhite);
    EXPECT_EQ(draw.uv, math::Rect(0.5f, 0, 1, 1));
    // The texture comes from the shared cache by name, so both lookups give the same object.
    EXPECT_EQ(draw.texture, render::TextureCache::Get().Get(name).Get());
    EXPECT_NE(draw.texture, nullptr);
}

TEST_F(ImageEffect, WithoutTextureDrawsTheEmptyTile)
{
    const auto image = FromXml(R"(<image w="2" h="2"/>)");
    image->Draw();
    EXPECT_EQ(m_render.Last("DrawTile").texture, nullptr);
    EXPECT_EQ(m_render.Last("DrawTile").rect, math::Rect(-1, -1, 1, 1));
}

TEST_F(ImageEffect, TakesTheColourOfTheAffineEffectDrawingIt)
{
    // Both keys carry the same colour, so it is 20406080 at any time between them.
    const auto affine = FromXml(R"(<affine x="50" y="50">
        <key tm="0"><scale x="1" y="1"/><color value="20406080"/></key>
        <key tm="1000"><scale x="1" y="1"/><color value="20406080"/></key>
        <image w="10" h="10"/></affine>)");
    const auto after = FromXml(R"(<image color="00ff00" w="10" h="10"/>)");
    affine->Start(false);
    affine->Update();
    affine->Draw();
    after->Draw();

    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    // Each hex pair is divided by 255, in the order red, green, blue, alpha.
    EXPECT_EQ(draws[0].color,
              math::Color(0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 0x80 / 255.0f));
    // Once the affine effect has finished drawing, its colour no longer applies.
    EXPECT_EQ(draws[1].color, kWhite);
}

TEST_F(ImageEffect, NeitherUpdatesNorDrawsItsChildrenAndLivesWhileRunning)
{
    const auto image = FromXml(R"(<image w="2" h="2"><probe name="inner"/></image>)");
    ASSERT_EQ(image->GetChildren().size(), 1u);
    // It has not started yet, so it is not alive even though it has a child.
    EXPECT_FALSE(image->IsAlive());
    image->Start(false);
    // Starting, stopping and moving still reach them.
    EXPECT_EQ(Take(), std::vector<std::string>{"start:inner"});
    EXPECT_TRUE(image->IsAlive());
    image->Update();
    image->Draw();
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // The one tile is the image's own; the probe child logged no update and no draw.
    EXPECT_EQ(m_render.Count("DrawTile"), 1);
    image->Stop();
    image->Update();
    EXPECT_FALSE(image->IsAlive());
}

TEST_F(ImageEffect, CloneSharesTextureAndChildrenAndKeepsTheSize)
{
    const std::string name = Picture("data/gfx/dot.png");
    const auto image =
        FromXml(R"(<image texture=")" + name + R"(" w="6" h="8"><probe name="p"/></image>)");
    image->Start(false);
    image->SetPosition({10, 10});
    const auto clone = image->Clone();
    EXPECT_TRUE(clone->IsRunning());
    EXPECT_EQ(clone->GetPosition(), math::Vec2(10, 10));
    ASSERT_EQ(clone->GetChildren().size(), 1u);
    // Children are shared, not cloned: both effects hold the same handle.
    EXPECT_EQ(clone->GetChildren()[0], image->GetChildren()[0]);

    clone->SetPosition({100, 100});
    clone->Draw();
    image->Draw();
    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    // A 6 by 8 tile at (100, 100) spans 97..103 and 96..104, while the original stays at (10, 10).
    EXPECT_EQ(draws[0].rect, math::Rect(97, 96, 103, 104));
    EXPECT_EQ(draws[1].rect, math::Rect(7, 6, 13, 14));
    EXPECT_EQ(draws[0].texture, draws[1].texture);
}

} // namespace
