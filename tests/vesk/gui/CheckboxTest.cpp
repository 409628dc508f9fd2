/*
 * Tests the checkbox window end to end. Each test writes four 4x4 PNG pictures and uses the window
 * factory to build a box at (10, 20), 30 by 40, with script handlers for check, uncheck, click and
 * update. It then drives the box with ButtonDown, ButtonUp, Enter and Leave events. Results are
 * read in two places: the textures one Draw passes to DrawTile, and the boolean the box keeps in
 * the global context under its value_key. Checked behaviour covers toggling and handler order,
 * writes by other code, abandoned presses, missing pictures, styles, the disabled state and level
 * of detail.
 */
#include "vesk/gui/Checkbox.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Each name serves twice: as a file the fixture writes (name + ".png") and as a key NameOf
// compares textures against, so a texture outside this list reports as "?".
const char* const kNames[] = {"normal", "active", "pressed", "mark"};
// Binds the default, active and pressed states and the check mark to the four written files; tests
// append further attributes after it, each starting with a space.
const std::string kPictures =
    R"(default="normal.png" active="active.png" pressed="pressed.png" checkmark="mark.png")";

// Builds boxes from XML through the factory and reports what they draw and store, so tests need no
// knowledge of the checkbox's internals.
class CheckboxTest : public test::XmlFixture
{
protected:
    CheckboxTest()
    {
        // Writes every picture before any test makes a box that names them.
        for (const char* name : kNames)
            m_dir.Write(std::string(name) + ".png", test::PngOf(4, 4));
    }

    core::ptr<gui::Window> Make(const std::string& attributes)
    {
        // The rect x=10, y=20, w=30, h=40 gives the screen rect (10, 20)-(40, 60) that Frame
        // expects of every tile; handler codes are single words, so the script log reads "Eval
        // check", "Eval click" and so on.
        return gui::WindowFactory::Get().Create(
            Element(R"(<checkbox x="10" y="20" w="30" h="40" )" + attributes +
                    R"(><handlers><handler name="on_check" code="check"/>
                       <handler name="on_uncheck" code="uncheck"/>
                       <handler name="on_click" code="click"/>
                       <handler name="on_update" code="update"/></handlers></checkbox>)"));
    }

    // The pictures one draw shows, by texture name.
    std::vector<std::string> Frame(gui::Window& box)
    {
        // Without this the calls of earlier draws would be counted too.
        m_render.ClearCalls();
        box.Draw();
        std::vector<std::string> pictures;
        for (const test::RenderCall& call : m_render.Calls("DrawTile"))
        {
            // Every tile, state picture or mark alike, covers the whole box: right = 10 + 30 = 40,
            // bottom = 20 + 40 = 60.
            EXPECT_EQ(call.rect, math::Rect(10.0f, 20.0f, 40.0f, 60.0f));
            // Pushes keep draw order, so the state picture comes before the mark.
            pictures.push_back(NameOf(call.texture));
        }
        return pictures;
    }

    static std::string NameOf(const render::ITexture* texture)
    {
        // Matches by pointer, so a name is found only when the cache's entry for that file is the
        // very texture that was drawn.
        for (const char* name : kNames)
            if (render::TextureCache::Get().Get(std::string(name) + ".png").Get() == texture)
                return name;
        return "?";
    }

    static void Click(gui::Window& box)
    {
        // (15, 25) lies inside (10, 20)-(40, 60); a down and an up at the same point make one full
        // click.
        box.OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(15.0f, 25.0f)));
        box.OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(15.0f, 25.0f)));
    }

    static bool Stored(const std::string& key) { return core::Context::Get().Get(key).AsBool(); }
};

// The handlers read the context at the moment they run, so seen shows the value each one observes.
TEST_F(CheckboxTest, AClickWritesTheValueThenFiresCheckOrUncheckThenClick)
{
    const auto box = Make(kPictures + R"( value_key="sound")");
    std::vector<bool> seen;
    for (const char* handler : {"check", "uncheck", "click"})
        m_script.On(handler, [&] { seen.push_back(Stored("sound")); });
    // Unchecked at first: the default picture and no mark.
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    Click(*box);
    EXPECT_TRUE(Stored("sound"));
    // After the click the box draws its active picture with the mark over it.
    EXPECT_THAT(Frame(*box), ElementsAre("active", "mark"));
    Click(*box);
    EXPECT_FALSE(Stored("sound"));
    EXPECT_THAT(Frame(*box), ElementsAre("active"));
    EXPECT_THAT(m_script.Runs(),
                ElementsAre("Eval check", "Eval click", "Eval uncheck", "Eval click"));
    // true, true after the first click shows the value is written before check and before click
    // run; false, false after the second shows the same for uncheck.
    EXPECT_THAT(seen, ElementsAre(true, true, false, false));
}

TEST_F(CheckboxTest, AWriteByAnotherShowsAtOnceAndTheNextClickInvertsTheValueThen)
{
    // Set before the box exists, so the box starts checked.
    core::Context::Get().Set("music", core::Value(true));
    const auto box = Make(kPictures + R"( value_key="music")");
    EXPECT_THAT(Frame(*box), ElementsAre("normal", "mark"));
    // A write by other code shows on the very next draw, with no event to the box.
    core::Context::Get().Set("music", core::Value(false));
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    // The click inverts the value stored now (false), not the one the box started with, giving
    // true and running check rather than uncheck.
    Click(*box);
    EXPECT_TRUE(Stored("music"));
    EXPECT_THAT(Frame(*box), ElementsAre("active", "mark"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval check", "Eval click"));
}

TEST_F(CheckboxTest, PressLeaveAndReleaseOutsideTogglesNothing)
{
    const auto box = Make(kPictures + R"( value_key="sound")");
    box->OnEvent(gui::Event(gui::Event::Enter));
    box->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(15.0f, 25.0f)));
    // Pressed inside after Enter shows the pressed picture.
    EXPECT_THAT(Frame(*box), ElementsAre("pressed"));
    box->OnEvent(gui::Event(gui::Event::Leave));
    // Leave returns the look to normal even though the button is still down.
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    // (0, 0) is outside the box, so this release completes no click.
    box->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(0.0f, 0.0f)));
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    // The key was never written, so it stays unset, and no handler ran.
    EXPECT_EQ(core::Context::Get().Get("sound").GetType(), core::Value::UNSET);
    EXPECT_THAT(m_script.Runs(), ElementsAre());
}

TEST_F(CheckboxTest, TwoBoxesOnOneKeyBothShowItsValue)
{
    const auto first = Make(kPictures + R"( value_key="sound")");
    // Both boxes bind the same key; only the first is clicked.
    const auto second = Make(kPictures + R"( value_key="sound")");
    Click(*first);
    EXPECT_TRUE(Stored("sound"));
    EXPECT_THAT(Frame(*first), ElementsAre("active", "mark"));
    // The second box shows the shared value with its mark but keeps its normal picture, since the
    // pointer never reached it.
    EXPECT_THAT(Frame(*second), ElementsAre("normal", "mark"));
}

TEST_F(CheckboxTest, WithoutACheckMarkItTogglesButLooksTheSame)
{
    // Only the default picture, so active, pressed and the mark have nothing to draw.
    const auto box = Make(R"(default="normal.png" value_key="sound")");
    Click(*box);
    EXPECT_TRUE(Stored("sound"));
    // The clicked box is now in its active state, which has no picture, so the draw is empty even
    // though the value was toggled.
    EXPECT_THAT(Frame(*box), ElementsAre());
    box->OnEvent(gui::Event(gui::Event::Leave));
    // Leave brings back the normal state and its picture; the handlers still ran as usual.
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval check", "Eval click"));
}

TEST_F(CheckboxTest, AStateWithoutAPictureStillShowsTheMark)
{
    // Only a check mark and no value_key at all.
    const auto box = Make(R"(checkmark="mark.png")");
    Click(*box);
    // The state picture is missing, yet the mark is drawn alone once checked.
    EXPECT_THAT(Frame(*box), ElementsAre("mark"));
}

TEST_F(CheckboxTest, DisabledKeepsItsStatesLookAndUpdateRunsNothing)
{
    const auto box = Make(kPictures);
    // The box turns active on Enter before it is disabled.
    box->OnEvent(gui::Event(gui::Event::Enter));
    box->SetEnabled(false);
    // Disabling keeps the active look rather than switching to another picture.
    EXPECT_THAT(Frame(*box), ElementsAre("active"));
    box->Update();
    // Update runs no on_update handler while disabled.
    EXPECT_THAT(m_script.Runs(), ElementsAre());
}

TEST_F(CheckboxTest, PicturesTheElementLacksComeFromItsStyle)
{
    // The style's tile_active names mark.png, so if the style outranked the element, the active
    // frame would read "mark", "mark".
    m_dir.Write("box.xml", R"(<style><tile texture="normal.png"/><tile_active texture="mark.png"/>
                                <tile_pressed texture="pressed.png"/><checkmark texture="mark.png"/>
                              </style>)");
    const auto box = Make(R"(active="active.png" style="box.xml" value_key="sound")");
    // The default picture comes from the style's tile, since the element lacks one.
    EXPECT_THAT(Frame(*box), ElementsAre("normal"));
    box->OnEvent(gui::Event(gui::Event::Enter));
    box->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(15.0f, 25.0f)));
    // The pressed picture also comes from the style.
    EXPECT_THAT(Frame(*box), ElementsAre("pressed"));
    box->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(15.0f, 25.0f)));
    EXPECT_TRUE(Stored("sound"));
    EXPECT_THAT(Frame(*box), ElementsAre("active", "mark")) << "the element's own active picture";
}

TEST_F(CheckboxTest, OutsideItsLevelOfDetailDrawsNothing)
{
    // Under this fixture's render settings, max_lod="5" suppresses drawing.
    const auto box = Make(kPictures + R"( max_lod="5")");
    Click(*box);
    m_render.ClearCalls();
    box->Draw();
    // Not even the mark that the click added reaches the renderer.
    EXPECT_THAT(m_render.Names(), ElementsAre());
}

} // namespace
