/*
 * Tests of the WindowFactory singleton, which maps an element's name to a creator function and
 * calls it with the element. The tests cover several cases: built-in names make their window
 * types, and a second registration replaces the first. One creator may serve several names, and
 * names match only in their exact case. Destroy clears every registration, only element nodes
 * create windows, and a container skips a child whose creator returns nothing.
 */
#include "vesk/gui/WindowFactory.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"

#include <gtest/gtest.h>

namespace
{

class WindowFactory : public test::XmlFixture
{
protected:
    // Parses the text through the fixture into an element and asks the shared factory for its
    // window.
    core::ptr<gui::Window> Create(const std::string& text)
    {
        return gui::WindowFactory::Get().Create(Element(text));
    }
};

core::ptr<gui::Window> NewContainer(const TiXmlElement* element)
{
    return core::make_ptr<gui::Container>(element);
}

// Returns an empty handle, so that a registered name can still yield no window.
core::ptr<gui::Window> MakeNothing(const TiXmlElement* /*element*/)
{
    return core::ptr<gui::Window>(static_cast<gui::Window*>(nullptr));
}

TEST_F(WindowFactory, RegisteredNamesMakeTheirWindows)
{
    EXPECT_NE(dynamic_cast<gui::Container*>(Create("<container/>").Get()), nullptr);
    EXPECT_NE(dynamic_cast<gui::ClickableWindow*>(Create("<clickable/>").Get()), nullptr);
}

TEST_F(WindowFactory, ASecondRegistrationReplacesTheFirst)
{
    // Registering a name again makes it create with the new function, here a Container for
    // "clickable".
    gui::WindowFactory::Get().Register("clickable", &NewContainer);
    EXPECT_NE(dynamic_cast<gui::Container*>(Create("<clickable/>").Get()), nullptr);
}

TEST_F(WindowFactory, TwoNamesMayShareOneCreator)
{
    gui::WindowFactory::Get().Register("edit", &NewContainer);
    gui::WindowFactory::Get().Register("editbox", &NewContainer);
    EXPECT_NE(dynamic_cast<gui::Container*>(Create("<edit/>").Get()), nullptr);
    EXPECT_NE(dynamic_cast<gui::Container*>(Create("<editbox/>").Get()), nullptr);
}

TEST_F(WindowFactory, OtherCaseAndBaseClassNamesCreateNothing)
{
    // Names are matched case-sensitively, and base classes such as window or rootwindow have no
    // creator of their own.
    for (const char* text : {"<Container/>", "<CLICKABLE/>", "<window/>", "<drawable/>",
                             "<checkable/>", "<root/>", "<rootwindow/>"})
        EXPECT_FALSE(Create(text)) << text;
}

TEST_F(WindowFactory, NothingIsCreatedBeforeAnyRegistration)
{
    // After Destroy, Get yields a factory with no registrations, so even "container" creates
    // nothing.
    gui::WindowFactory::Destroy();
    EXPECT_FALSE(Create("<container/>"));
    EXPECT_EQ(gui::WindowFactory::Get().Size(), 0u);
}

TEST_F(WindowFactory, OnlyElementNodesCreateWindows)
{
    TiXmlDocument document;
    // The gui element holds a comment, a container element and a text node, in that order.
    document.Parse("<gui><!-- note --><container/>text</gui>");
    const TiXmlNode* gui = document.FirstChild("gui");
    const TiXmlNode* comment = gui->FirstChild();
    EXPECT_FALSE(gui::WindowFactory::Get().Create(comment));
    // The text node after the element creates nothing, and neither does a null node.
    EXPECT_FALSE(gui::WindowFactory::Get().Create(comment->NextSibling()->NextSibling()));
    EXPECT_TRUE(gui::WindowFactory::Get().Create(comment->NextSibling()));
    EXPECT_FALSE(gui::WindowFactory::Get().Create(static_cast<const TiXmlNode*>(nullptr)));
}

TEST_F(WindowFactory, ACreatorThatMakesNothingAddsNothing)
{
    gui::WindowFactory::Get().Register("nothing", &MakeNothing);
    const auto window = Create("<container><nothing/><clickable/></container>");
    // The container keeps only the clickable; the nothing creator's empty result is not added as a
    // child.
    EXPECT_EQ(window->GetChildren().Size(), 1u);
}

} // namespace
