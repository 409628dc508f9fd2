/*
 * Tests of WindowList, the child list of a window. The tests cover several behaviours: renaming of
 * duplicate names with the list's counter, drawing oldest first, and updating and hit testing
 * newest first. Others check that Remove destroys the child, and that copies share their children.
 * A tree of tab stops, built from nested Node values, is searched forward and backward from a
 * given stop.
 */
#include "vesk/gui/WindowList.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using ::testing::ElementsAre;

using ChildList = test::GuiFixture;

// One row of the naming table: the names added in order, the names the list gives them, and the
// counter it ends with.
struct NamingCase
{
    // Names added in order; "|" clears the list.
    std::vector<std::string> adds;
    std::vector<std::string> names;
    // The value GetCounter returns after the last add.
    int32_t counter;
};

class ChildNames : public test::GuiFixture, public ::testing::WithParamInterface<NamingCase>
{
};

TEST_P(ChildNames, AreMadeUniqueWithTheListsCounter)
{
    gui::WindowList list;
    std::vector<std::string> names;
    for (const std::string& name : GetParam().adds)
    {
        if (name == "|")
        {
            list.Clear();
            continue;
        }
        const auto child = MakeWindow(name);
        list.Add(child);
        names.push_back(child->GetName());
        // Each child is found under the name the list gave it, not under the one it was made with.
        EXPECT_EQ(list.Find(child->GetName()), child);
    }
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(list.GetCounter(), GetParam().counter);
}

// Rows pin the names given. In the third row the second b becomes b_2, not b_1, and in the last
// row Clear keeps the counter, so the fourth a becomes a_2.
INSTANTIATE_TEST_SUITE_P(
    Tables, ChildNames,
    ::testing::Values(NamingCase{{"ok", "ok", "ok"}, {"ok", "ok_1", "ok_2"}, 3},
                      NamingCase{{"ok", "ok_1", "ok"}, {"ok", "ok_1", "ok_1_2"}, 3},
                      NamingCase{{"a", "a", "b", "b"}, {"a", "a_1", "b", "b_2"}, 3},
                      NamingCase{{"", ""}, {"", "_1"}, 2},
                      NamingCase{{"a", "a", "|", "a", "a"}, {"a", "a_1", "a", "a_2"}, 3}));

TEST_F(ChildList, DrawsOldestFirstAndUpdatesAndHitsNewestFirst)
{
    gui::Window parent("parent", {});
    parent.AddChild(MakeWindow("X", {0, 0, 10, 10}));
    parent.AddChild(MakeWindow("Y", {0, 0, 10, 10}));
    // The hidden child is neither drawn nor updated, as the expected events show.
    parent.AddChild(MakeWindow("hidden", {0, 0, 10, 10}));
    parent.FindWindow("hidden")->SetVisible(false);
    for (const auto& child : parent.GetChildren().Windows())
        child->SetEnabled(true);

    parent.Draw();
    EXPECT_THAT(Take(), ElementsAre("X draw", "Y draw"));
    parent.Update();
    EXPECT_THAT(Take(), ElementsAre("Y update", "X update"));
    // Both children cover (5, 5); the newest, Y, is the one hit.
    EXPECT_EQ(parent.GetChildren().ChildAt({5, 5})->GetName(), "Y");
}

TEST_F(ChildList, RemoveTakesTheChildOutOfBothContainers)
{
    gui::WindowList list;
    list.Add(MakeWindow("a"));
    list.Add(MakeWindow("b"));
    // Removing a name that is not in the list changes nothing.
    list.Remove("missing");
    list.Remove("a");
    EXPECT_FALSE(list.Find("a"));
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Windows().front()->GetName(), "b");
    // "a ~" is a's destruction, so the list held the last reference to it.
    EXPECT_THAT(Take(), ElementsAre("a ~"));
}

TEST_F(ChildList, CopiesShareTheChildren)
{
    gui::WindowList list;
    list.Add(MakeWindow("a"));
    gui::WindowList copy = list;
    list.Clear();
    // Clearing the original destroys nothing, since the copy still holds the child.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(copy.Find("a")->GetName(), "a");
    // The copy carries the counter as it was when copied.
    EXPECT_EQ(copy.GetCounter(), 1);
}

// A tree of tab stops written as nested lists: {stop, {children...}}, children in the order they
// are added (the last one added is met first by the searches).
struct Node
{
    // The window's tab stop; -1 means the window is not a stop.
    int32_t stop;
    std::vector<Node> children;
};

// Every window is made with an empty name, so the tree is searched by tab stop alone.
core::ptr<gui::Window> Build(const Node& node)
{
    auto window = core::make_ptr<gui::Window>("", math::Rect());
    window->SetTabStop(node.stop);
    for (const Node& child : node.children)
        window->AddChild(Build(child));
    return window;
}

struct TabCase
{
    const char* tree;
    Node root;
    bool next;
    int32_t from;
    // The stop of the window found, or -1 when the search returns an empty handle.
    int32_t found; // -1: none
};

class TabStops : public test::GuiFixture, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(TabStops, FindTheNearestStopInTheirDirection)
{
    const TabCase& c = GetParam();
    const auto root = Build(c.root);
    const core::ptr<gui::Window> found =
        c.next ? root->NextTabStop(c.from) : root->PrevTabStop(c.from);
    EXPECT_EQ(found ? found->GetTabStop() : -1, c.found) << c.tree;
}

// Stops 1, 5 and 9 as siblings under a root that is not a stop.
const Node kFlat{-1, {{1, {}}, {5, {}}, {9, {}}}};
// Stops 2 and 4 under a window that is not a stop.
const Node kUnderStopless{-1, {{-1, {{2, {}}, {4, {}}}}}};
// Stop 1 under stop 3.
const Node kUnderStop{-1, {{3, {{1, {}}}}}};
// As kUnderStop, with a sibling stop 2 added after the 3.
const Node kUnderStopAfterTwo{-1, {{3, {{1, {}}}}, {2, {}}}};

// For the flat tree, next from 5 gives 9, prev from 5 gives 1, and searches past either end give
// -1. The nested rows pin the result for each shape. The "huge" row shows that a stop of 9999999
// is not returned as the next from -1.
INSTANTIATE_TEST_SUITE_P(
    Trees, TabStops,
    ::testing::Values(TabCase{"1 5 9", kFlat, true, 5, 9}, TabCase{"1 5 9", kFlat, true, 9, -1},
                      TabCase{"1 5 9", kFlat, true, -1, 1}, TabCase{"1 5 9", kFlat, false, 5, 1},
                      TabCase{"1 5 9", kFlat, false, 999999, 9},
                      TabCase{"1 5 9", kFlat, false, 1, -1},
                      TabCase{"stopless over 2 4", kUnderStopless, true, 0, 2},
                      TabCase{"stopless over 2 4", kUnderStopless, false, 5, 4},
                      TabCase{"3 over 1", kUnderStop, false, 5, 3},
                      TabCase{"3 over 1", kUnderStop, false, 3, -1},
                      TabCase{"3 over 1", kUnderStop, true, -1, 3},
                      TabCase{"3 over 1, then 2", kUnderStopAfterTwo, true, -1, 1},
                      TabCase{"3 over 1, then 2", kUnderStopAfterTwo, false, 3, 2},
                      TabCase{"huge", Node{-1, {{9999999, {}}}}, true, -1, -1}));

} // namespace
