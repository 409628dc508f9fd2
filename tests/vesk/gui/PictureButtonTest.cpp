/*
 * Runs each test against both picture buttons, "button" and "progress_button". Each is built
 * through the window factory from XML with on_update and on_click handlers. The pictures are 4 by
 * 4 PNG files written under the names in kNames. Frame draws once and names each DrawTile by
 * matching its texture in the texture cache, along with the alpha the renderer applies, so a fade
 * reads as "normal 1", "active 0.25". Style writes a style file and puts a fixed 10 by 20 test
 * font into it, so tests can count the labels made and the vertex buffers drawn.
 */
#include "tests/support/FixedFont.h"
#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace
{

using ::testing::ElementsAre;
using Pictures = std::vector<std::string>;

// Each name is both a picture file the fixture writes and a name Frame can report. A texture that
// matches none of them is reported as "?".
const char* const kNames[] = {"normal", "active", "pressed", "disabled", "shadow", "tile"};
const std::string kPictures = R"(default="normal.png" active="active.png" pressed="pressed.png")";

// The two picture buttons differ only in how a change without a fade time shows.
struct ButtonKind
{
    // The element name the factory creates, which also becomes the test-name suffix.
    const char* element;
    // A change without a fade time (pressing always) shows the new picture in its own frame.
    bool settlesAtOnce;
    // Labels made per style: the progress button adds its disabled one.
    size_t labels;
};

// Lets gtest print a parameter by its element name in failure messages.
std::ostream& operator<<(std::ostream& out, const ButtonKind& kind)
{
    return out << kind.element;
}

class PictureButton : public test::XmlFixture, public ::testing::WithParamInterface<ButtonKind>
{
protected:
    PictureButton()
    {
        for (const char* name : kNames)
            m_dir.Write(std::string(name) + ".png", test::PngOf(4, 4));
    }

    core::ptr<gui::Window> Make(const std::string& attributes)
    {
        const std::string element = GetParam().element;
        return gui::WindowFactory::Get().Create(
            Element("<" + element + " " + attributes +
                    R"(><handlers><handler name="on_update" code="update"/>
                       <handler name="on_click" code="click"/></handlers></)" +
                    element + ">"));
    }

    // A style file, "s.xml" unless named; its font is the fixed font unless told otherwise.
    void Style(const std::string& children, bool withFont = true, const std::string& file = "s.xml")
    {
        m_dir.Write(file, "<style>" + children + "</style>");
        // The test font is set on the style the library returns for this file, and the label
        // counts and caption positions below depend on buttons using it.
        if (withFont)
            gui::StyleLibrary::Get().Get(file)->text_font = m_font;
    }

    // The pictures one draw shows: "<name> <alpha>", with the alpha the renderer applies.
    Pictures Frame(gui::Window& button)
    {
        m_render.ClearCalls();
        button.Draw();
        Pictures pictures;
        for (const test::RenderCall& call : m_render.Calls("DrawTile"))
        {
            std::ostringstream text;
            // EffectiveColor folds in the renderer's overrides, so the alpha is the one that
            // reaches the screen.
            text << NameOf(call.texture) << ' ' << call.EffectiveColor().a;
            pictures.push_back(text.str());
        }
        return pictures;
    }

    static std::string NameOf(const render::ITexture* texture)
    {
        for (const char* name : kNames)
            if (render::TextureCache::Get().Get(std::string(name) + ".png").Get() == texture)
                return name;
        return "?";
    }

    static void Send(gui::Window& button, int32_t type)
    {
        // Button events carry a code and a position, while the other events are built from their
        // type alone.
        if (type == gui::Event::ButtonDown || type == gui::Event::ButtonUp)
            button.OnEvent(gui::Event(type, 0, math::Vec2()));
        else
            button.OnEvent(gui::Event(type));
    }

    // Every glyph is 10 wide and 20 high, which the caption arithmetic below relies on.
    core::ptr<test::FixedFont> m_font = core::make_ptr<test::FixedFont>(10.0f, 20.0f);
};

TEST_P(PictureButton, FadesTheNewPictureInOverTheOldOne)
{
    // switch2 sets the fade into the active picture to 100 ms. The new picture is drawn over the
    // old one at alpha elapsed/100, so 0 at first and 0.25 at 25 ms, and it is drawn alone once
    // 100 ms have passed.
    const auto button = Make(kPictures + R"( switch2="100")");
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1"));
    Send(*button, gui::Event::Enter);
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1", "active 0"));
    Advance(25);
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1", "active 0.25"));
    Advance(75);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1"));
}

TEST_P(PictureButton, LeavingMidFadeFadesFromTheActivePictureAtFull)
{
    const auto button = Make(kPictures + R"( switch1="200" switch2="100")");
    Send(*button, gui::Event::Enter);
    Advance(50);
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1", "active 0.5"));
    // After Leave the fade starts from the active picture at full alpha, not from the half-faded
    // mix, and fades normal in over switch1's 200 ms, reaching 0.5 at 100 ms.
    Send(*button, gui::Event::Leave);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1", "normal 0"));
    Advance(100);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1", "normal 0.5"));
    Advance(100);
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1"));
}

TEST_P(PictureButton, PressingNeverFadesAndReleasingFadesBackToActive)
{
    const auto button = Make(kPictures + R"( switch1="100" switch2="100")");
    Send(*button, gui::Event::Enter);
    Advance(100);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1"));
    Send(*button, gui::Event::ButtonDown);
    // The progress button shows pressed in the same frame. The plain button first draws pressed at
    // alpha 0 over active for one frame.
    if (GetParam().settlesAtOnce)
        EXPECT_THAT(Frame(*button), ElementsAre("pressed 1"));
    else
        EXPECT_THAT(Frame(*button), ElementsAre("active 1", "pressed 0"));
    Advance(10);
    EXPECT_THAT(Frame(*button), ElementsAre("pressed 1"));
    Send(*button, gui::Event::ButtonUp);
    // Releasing fades active back in over switch2: 50 of 100 ms gives 0.5.
    Advance(50);
    EXPECT_THAT(Frame(*button), ElementsAre("pressed 1", "active 0.5"));
    // The press and release run the click handler once, and nothing else is run.
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval click"));
}

TEST_P(PictureButton, WithoutFadeTimesAChangeShowsAtOnceOrOneFrameLate)
{
    const auto button = Make(kPictures);
    Send(*button, gui::Event::Enter);
    // With no fade times, the progress button switches in the frame of the event. The plain button
    // takes one more frame, drawing the new picture at alpha 0 first.
    if (GetParam().settlesAtOnce)
        EXPECT_THAT(Frame(*button), ElementsAre("active 1"));
    else
        EXPECT_THAT(Frame(*button), ElementsAre("normal 1", "active 0"));
    Advance(1);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1"));
}

TEST_P(PictureButton, DisabledShowsShadowAndDisabledPictureOnly)
{
    Style("<text_color value=\"ffffff\"/>");
    const auto button = Make(kPictures + R"( disabled="disabled.png" shadow="shadow.png")" +
                             R"( style="s.xml" text="go")");
    Send(*button, gui::Event::Enter);
    button->SetEnabled(false);
    // With a disabled picture, the shadow and that picture are drawn and nothing else. The caption
    // is skipped, and the colour and alpha overrides are left as they were.
    EXPECT_THAT(Frame(*button), ElementsAre("shadow 1", "disabled 1"));
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    EXPECT_EQ(m_render.Count("SetTextureFilter"), 0);
    EXPECT_EQ(m_render.State().overrideColor.a, 1.0f);
    EXPECT_FALSE(m_render.State().alphaOverride);
}

TEST_P(PictureButton, DisabledWithoutADisabledPictureDrawsItsStateAndCaption)
{
    Style("<text_color value=\"ffffff\"/>");
    const auto button =
        Make(kPictures + R"( shadow="shadow.png" style="s.xml" text="go" switch2="100")");
    Send(*button, gui::Event::Enter);
    Advance(100);
    button->SetEnabled(false);
    // Without a disabled picture, the picture of the current state (active, its fade finished)
    // stays on show. The caption is drawn with label 1, the one the active state uses in the
    // caption test below.
    EXPECT_THAT(Frame(*button), ElementsAre("shadow 1", "active 1"));
    ASSERT_EQ(m_render.Count("DrawVertexBuffer"), 1);
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").vertices, m_font->Labels()[1]->m_vertices.get());
}

TEST_P(PictureButton, OutsideItsLevelOfDetailDrawsNothingAtAll)
{
    Style("<tile texture=\"tile.png\"/>");
    const auto button =
        Make(kPictures + R"( shadow="shadow.png" style="s.xml" text="go" max_lod="5")");
    m_render.ClearCalls();
    button->Draw();
    // max_lod 5 puts the button outside the fixture's level of detail, so not even the tile or the
    // shadow is drawn.
    EXPECT_THAT(m_render.Names(), ElementsAre());
}

TEST_P(PictureButton, AStyleWithoutAFontIsIgnoredEntirely)
{
    // Without the test font, the style's tile, shadow, size, switch time and caption are all
    // ignored. So the rectangle stays as given, the fade takes switch2's 100 ms rather than 1000,
    // and no caption is drawn.
    Style(R"(<tile texture="tile.png"/><shadow texture="shadow.png"/><size x="120" y="40"/>
             <switch_time2 value="1000"/><text_font name="missing.fnt"/>)",
          false);
    const auto button =
        Make(kPictures + R"( x="10" y="20" w="30" h="40" switch2="100" style="s.xml" text="go")");
    EXPECT_EQ(button->GetRect(), math::Rect(10.0f, 20.0f, 40.0f, 60.0f));
    EXPECT_THAT(Frame(*button), ElementsAre("normal 1"));
    Send(*button, gui::Event::Enter);
    Advance(100);
    EXPECT_THAT(Frame(*button), ElementsAre("active 1"));
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
}

TEST_P(PictureButton, AStyleWithOnlyATileGivesEveryLook)
{
    // A tile in the style replaces every picture, whatever the state, disabled included.
    Style(R"(<tile texture="tile.png"/>)");
    const auto button = Make(kPictures + R"( disabled="disabled.png" style="s.xml")");
    EXPECT_THAT(Frame(*button), ElementsAre("tile 1"));
    for (int32_t event : {gui::Event::Enter, gui::Event::ButtonDown})
    {
        Send(*button, event);
        Advance(1);
        EXPECT_THAT(Frame(*button), ElementsAre("tile 1"));
    }
    button->SetEnabled(false);
    EXPECT_THAT(Frame(*button), ElementsAre("tile 1"));
}

TEST_P(PictureButton, AStyleSizeResizesFromTheTopLeftCorner)
{
    Style(R"(<size x="0" y="0"/>)", true, "zero.xml");
    Style(R"(<size x="120" y="40"/>)", true, "sized.xml");
    // A 0 by 0 size leaves the rectangle alone. A size of 120 by 40 keeps the top-left at 10,20
    // and gives right 10 + 120 = 130 and bottom 20 + 40 = 60.
    EXPECT_EQ(Make(R"(x="10" y="20" w="30" h="40" style="zero.xml")")->GetRect(),
              math::Rect(10.0f, 20.0f, 40.0f, 60.0f));
    EXPECT_EQ(Make(R"(x="10" y="20" w="30" h="40" style="sized.xml")")->GetRect(),
              math::Rect(10.0f, 20.0f, 130.0f, 60.0f));
}

TEST_P(PictureButton, CentresTheCaptionAndMovesItByTheStatesAdjust)
{
    // The eight-glyph caption is 80 by 20. Centred in 200 by 50 at 5,7, it starts at 5 + 60 = 65
    // and 7 + 15 = 22, and the normal adjust adds 2 to give y 24. The active adjust gives 65 + 4 =
    // 69 and 22.
    Style(R"(<text_adjust x="0" y="2"/><text_adjust_active x="4" y="0"/>)");
    const auto button = Make(R"(x="5" y="7" w="200" h="50" style="s.xml" text="abcdefgh")");
    Frame(*button);
    EXPECT_EQ(m_render.Last("MultiplyWorldMatrix").matrix,
              math::Matrix4::Translation(65.0f, 24.0f, 0.0f));
    Send(*button, gui::Event::Enter);
    Frame(*button);
    EXPECT_EQ(m_render.Last("MultiplyWorldMatrix").matrix,
              math::Matrix4::Translation(69.0f, 22.0f, 0.0f));
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").vertices, m_font->Labels()[1]->m_vertices.get());
}

TEST_P(PictureButton, LabelsAreMadeFromAnEmptyCaption)
{
    Style(R"(<text_color value="ff0000"/>)");
    const auto button = Make(R"(style="s.xml")");
    // One label per state, each made from the empty string: three for the plain button and four
    // for the progress button.
    EXPECT_EQ(m_font->Made(), std::vector<std::string>(GetParam().labels, ""));
    Frame(*button);
    EXPECT_EQ(m_render.Count("PushWorldMatrix"), 0);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);

    // Once the text attribute is present, even as an empty string, the caption is drawn.
    const auto empty = Make(R"(style="s.xml" text="")");
    Frame(*empty);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 1);
}

TEST_P(PictureButton, ACaptionWithoutLabelsStillPlacesTheMatrixAndFilter)
{
    const auto button = Make(R"(text="go")");
    m_render.SetTextureFilter(render::TextureFilter::Linear);
    Frame(*button);
    // Without a style there are no labels, yet the draw still places the world matrix and switches
    // to the point filter, which it leaves set afterwards.
    EXPECT_THAT(m_render.Names(),
                ElementsAre("SetBlendMode", "PushColorOverride", "SetAlphaOverride",
                            "PushWorldMatrix", "MultiplyWorldMatrix", "SetTextureFilter",
                            "PopWorldMatrix", "PopColorOverride"));
    EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Point);
}

TEST_P(PictureButton, LeavesAlphaBlendingThePointFilterAndTheOverridesAsTheyWere)
{
    Style(R"(<text_color value="ff0000"/>)");
    const math::Color tint(0.5f, 0.25f, 1.0f, 0.5f);
    for (const bool captioned : {false, true})
    {
        const auto button = Make(kPictures + R"( switch2="100" style="s.xml")" +
                                 (captioned ? R"( text="go")" : ""));
        Send(*button, gui::Event::Enter);
        Advance(50);
        m_render.SetBlendMode(render::BlendMode::AlphaAdditive);
        m_render.SetTextureFilter(render::TextureFilter::Linear);
        m_render.SetColorOverride(tint);
        m_render.SetAlphaOverride(0.5f);
        Frame(*button);
        // The fade sets only the alpha; the colour override keeps its red, green and blue.
        EXPECT_EQ(m_render.Last("DrawTile").EffectiveColor(), math::Color(0.5f, 0.25f, 1.0f, 0.5f));
        const test::RenderState& state = m_render.State();
        EXPECT_EQ(state.blendMode, render::BlendMode::Alpha);
        // Only drawing a caption changes the filter, and it stays on point after the draw.
        EXPECT_EQ(state.textureFilter,
                  captioned ? render::TextureFilter::Point : render::TextureFilter::Linear);
        EXPECT_TRUE(state.colorOverride);
        EXPECT_TRUE(state.alphaOverride);
        EXPECT_EQ(state.overrideColor, tint);
    }
}

TEST_P(PictureButton, NeverRunsOnUpdate)
{
    const auto button = Make(kPictures);
    // An on_update handler is defined, but Update does not evaluate it.
    button->Update();
    EXPECT_THAT(m_script.Runs(), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureButton,
                         ::testing::Values(ButtonKind{"button", false, 3},
                                           ButtonKind{"progress_button", true, 4}),
                         [](const auto& param) { return std::string(param.param.element); });

using ProgressButtonLabels = PictureButton;

TEST_P(ProgressButtonLabels, TheDisabledLabelIsMadeAndNeverDrawn)
{
    Style(R"(<text_color value="ff0000"/><text_color_disabled value="00ff00"/>)");
    // The progress button makes a fourth label in text_color_disabled, green here. Once disabled,
    // it keeps drawing one of its other labels whatever event arrives.
    const auto button = Make(R"(style="s.xml" text="go")");
    ASSERT_EQ(m_font->Made().size(), 4u);
    EXPECT_EQ(m_font->MadeColors()[3], math::Color(0.0f, 1.0f, 0.0f, 1.0f));
    button->SetEnabled(false);
    for (int32_t event : {gui::Event::Leave, gui::Event::Enter, gui::Event::ButtonDown})
    {
        Send(*button, event);
        Frame(*button);
        ASSERT_EQ(m_render.Count("DrawVertexBuffer"), 1);
        EXPECT_NE(m_render.Last("DrawVertexBuffer").vertices,
                  m_font->Labels()[3]->m_vertices.get());
    }
}

// Only the progress button makes the disabled label, so this suite runs for it alone.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressButtonLabels,
                         ::testing::Values(ButtonKind{"progress_button", true, 4}));

} // namespace
