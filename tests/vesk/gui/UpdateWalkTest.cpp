#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/RootWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Tree walks whose handlers change the tree under them. Run under the address sanitizer, these
// also show that nothing released is touched.
class UpdateWalk : public test::XmlFixture
{
};

TEST_F(UpdateWalk, ALoadStopsEveryEnclosingWalkAndEachEnclosingWindowStillFiresOnUpdate)
{
    // outer holds inner (newest) and y; inner holds loader (newest) and z.
    const auto outer = MakeContainer("outer");
    const auto inner = MakeContainer("inner");
    const auto loader = MakeWindow("loader");
    inner->AddChild(MakeWindow("z"));
    inner->AddChild(loader);
    outer->AddChild(MakeWindow("y"));
    outer->AddChild(inner);
    outer->SetHandlerCode("on_update", "outer");
    inner->SetHandlerCode("on_update", "inner");
    loader->SetHandlerCode("on_update", "load");
    m_dir.Write("next.xml", "<gui/>");
    m_script.On("load", [] { gui::RootWindow::Get().LoadGui("next.xml", false); });

    outer->Update();
    EXPECT_THAT(Take(), ElementsAre("outer update", "inner update", "loader update"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval load", "Eval inner", "Eval outer"));
}

TEST_F(UpdateWalk, AHandlerClearingItsParentsChildrenEndsTheWalkOverThem)
{
    const auto parent = MakeContainer("parent");
    const auto clearer = MakeWindow("clearer");
    parent->AddChild(MakeWindow("older"));
    parent->AddChild(clearer);
    parent->SetHandlerCode("on_update", "parent");
    clearer->SetHandlerCode("on_update", "clear");
    m_script.On("clear", [&] { parent->ClearChildren(); });

    parent->Update();
    // The older sibling is not updated, and dies when the walk lets go of it.
    EXPECT_THAT(Take(), ElementsAre("parent update", "clearer update", "older ~"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval clear", "Eval parent"));
}

TEST_F(UpdateWalk, AHandlerReleasingItsOwnWindowOrItsParentTouchesNothingReleased)
{
    auto parent = MakeContainer("parent");
    const auto child = MakeWindow("child");
    parent->AddChild(MakeWindow("sibling"));
    parent->AddChild(child);
    child->SetHandlerCode("on_update", "drop");
    gui::Container holder("holder", {});
    holder.AddChild(parent);
    m_script.On("drop",
                [&]
                {
                    holder.ClearChildren();
                    parent.Reset();
                });

    holder.Update();
    // The parent's own walk goes on; the parent and the children only it holds die when the
    // holder's walk lets go of it.
    EXPECT_THAT(Take(), ElementsAre("parent update", "child update", "sibling update", "parent ~",
                                    "sibling ~"));
}

TEST_F(UpdateWalk, AHandlerMayReleaseTheLastHandleOfTheWindowThatFiresIt)
{
    auto window = MakeWindow("w");
    window->SetHandlerCode("on_click", "drop");
    window->SetHandlerCode("on_change", "drop");
    m_script.On("drop", [&] { window.Reset(); });
    gui::Window* raw = window.Get();
    raw->FireHandler("on_click");
    EXPECT_THAT(Take(), ElementsAre("w ~"));

    window = MakeWindow("v");
    window->SetHandlerCode("on_change", "drop");
    window->FireHandler("on_change", std::string("text"));
    EXPECT_THAT(Take(), ElementsAre("v ~"));
}

TEST_F(UpdateWalk, ChildrenAddedByAHandlerWaitForTheNextFrame)
{
    gui::Container parent("parent", {});
    const auto adder = MakeWindow("adder");
    parent.AddChild(MakeWindow("older"));
    parent.AddChild(adder);
    adder->m_onUpdate = [&] { parent.AddChild(MakeWindow("new")); };
    parent.Update();
    EXPECT_THAT(Take(), ElementsAre("adder update", "older update"));
}

} // namespace
