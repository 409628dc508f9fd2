/*
 * Tests the image box, whose image children are stored under their key attribute. The box draws
 * the one whose key equals the text of the context value named by value_key. Make builds a box
 * with a fixed set of children, and Write stores a value under "pick" in the context. Shown draws
 * one frame and returns the single tile's colour after checking its rectangle.
 */
#include "vesk/gui/ImageBox.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/Render.h"
#include "vesk/render/Tile.h"

#include <gtest/gtest.h>

namespace
{

// These colours match the children's color attributes, so each expected colour names which image
// was chosen.
const math::Color kRed{1, 0, 0, 1};
const math::Color kGreen{0, 1, 0, 1};
const math::Color kBlue{0, 0, 1, 1};
const math::Color kGrey{0.2f, 0.2f, 0.2f, 1};

// Image boxes bound to "pick", with pictures told apart by their colours.
class ImageBoxTest : public test::XmlFixture
{
protected:
    core::ptr<gui::Window> Make(const std::string& attributes = R"(value_key="pick")")
    {
        // The children cover keys 3, true and the empty key, an image with no key, a foreign
        // <other> element, and two images both keyed x.
        return gui::WindowFactory::Get().Create(
            Element("<imagebox x=\"1\" y=\"2\" w=\"30\" h=\"40\" " + attributes + R"(>
                <image key="3" color="ff0000"/>
                <image key="true" color="00ff00"/>
                <image key="" color="333333"/>
                <image color="ffffff"/>
                <other key="4" color="ffffff"/>
                <image key="x" color="ffffff"/>
                <image key="x" color="0000ff"/>
            </imagebox>)"));
    }

    // The colour the box draws, or nothing (alpha 0) when it draws nothing.
    math::Color Shown(gui::Window& box)
    {
        m_render.ClearCalls();
        box.Draw();
        const auto draws = m_render.Draws();
        // A colour with alpha 0 stands for "drew nothing", so tests can check .a alone.
        if (draws.empty())
            return math::Color(0, 0, 0, 0);
        EXPECT_EQ(draws.size(), 1u);
        // The rectangle is x,y plus w,h: 1+30 and 2+40 give 31,42.
        EXPECT_EQ(draws[0].rect, math::Rect(1, 2, 31, 42));
        return draws[0].color;
    }

    static void Write(const core::Value& value) { core::Context::Get().Set("pick", value); }
};

TEST_F(ImageBoxTest, TheValuesTextSelectsThePicture)
{
    const auto box = Make();
    // The key starts unset, whose text is the empty key.
    EXPECT_EQ(Shown(*box), kGrey);
    Write(core::Value(3));
    EXPECT_EQ(Shown(*box), kRed);
    Write(core::Value(true));
    EXPECT_EQ(Shown(*box), kGreen);
    // " 3" with its leading space matches no key, and the green picture from the previous write
    // stays shown.
    Write(core::Value(" 3"));
    EXPECT_EQ(Shown(*box), kGreen);
    Write(core::Value("3"));
    EXPECT_EQ(Shown(*box), kRed);
    // An empty Value again has the empty text, so the grey image returns.
    Write(core::Value());
    EXPECT_EQ(Shown(*box), kGrey);
}

TEST_F(ImageBoxTest, ALaterImageOfTheSameKeyWinsAndOneWithoutKeyIsSkipped)
{
    const auto box = Make();
    Write(core::Value("x"));
    EXPECT_EQ(Shown(*box), kBlue);
    // Neither the keyless image nor the foreign element was stored under some key.
    Write(core::Value("4"));
    EXPECT_EQ(Shown(*box), kBlue);
}

TEST_F(ImageBoxTest, NoMatchingKeyFromTheStartDrawsNothingUntilOneIsWritten)
{
    // Setting a value with no matching key before creation means the box starts with no picture
    // and draws nothing.
    core::Context::Get().Set("pick", core::Value("none"));
    const auto box = Make();
    EXPECT_EQ(Shown(*box).a, 0.0f);
    Write(core::Value(3));
    EXPECT_EQ(Shown(*box), kRed);
}

TEST_F(ImageBoxTest, WritesAreFollowedOutsideTheLevelOfDetailRange)
{
    // The box's lod is 5, so at render level 3 nothing is drawn. The write made while hidden is
    // still taken and shows once level 7 is reached.
    const auto box = Make(R"(value_key="pick" lod="5")");
    render::Render::Get().m_lod = 3;
    Write(core::Value(3));
    EXPECT_EQ(Shown(*box).a, 0.0f);
    render::Render::Get().m_lod = 7;
    EXPECT_EQ(Shown(*box), kRed);
}

TEST_F(ImageBoxTest, WithoutValueKeyThePictureIsChosenOnceByTheEmptyKey)
{
    // Without value_key the picture is chosen once by the empty key at creation. Setting the
    // context's "" entry later does not change it.
    const auto box = Make("");
    EXPECT_EQ(Shown(*box), kGrey);
    core::Context::Get().Set("", core::Value(3));
    EXPECT_EQ(Shown(*box), kGrey);
}

} // namespace
