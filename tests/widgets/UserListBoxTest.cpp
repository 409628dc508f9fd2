/*
 * Tests a list box of player profiles bound to the Users store. The box is built from an XML
 * element and filled from the store with the current profile selected. A button release on a row
 * makes that profile current and reports it to the "on_change" handler. Any change of the store,
 * or a write of the box's value_key to the Context, rebuilds every live box. The fixture counts
 * fills by the labels the FixedFont makes and handler calls by the runs the RecordingScriptEngine
 * records.
 */
#include "widgets/UserListBox.h"

#include "players/Users.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FixedFont.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <deque>

namespace
{

using players::Users;
using ::testing::ElementsAre;

// Profiles "Ann", "Bob" and "Cid" in "users.dat" of a fresh working folder, "Ann" current; player
// list boxes 20 rows high with their top at 100, reporting "on_change" to the script "changed".
class UserListBoxTest : public ::testing::Test
{
protected:
    UserListBoxTest()
    {
        // Registration comes first so that the factory can later build a "userlistbox" element, as
        // FactoryMakesAFilledBox needs.
        gui::RegisterWindowTypes();
        widgets::UserListBox::Register();
        for (const char* name : {"Ann", "Bob", "Cid"})
            Users::Get().Add(core::make_ptr<players::User>(name));
        Users::Get().Select("Ann");
    }
    // Built and filled as the factory does, with the test's font in between.
    core::ptr<widgets::UserListBox> Make(const std::string& attributes = "")
    {
        // A deque keeps every document parsed so far at the same address while more are added, so
        // the elements handed to earlier boxes stay valid for the whole test.
        TiXmlDocument& document = m_documents.emplace_back();
        document.Parse(
            (R"(<userlistbox x="0" y="100" w="200" h="100" size="20" )" + attributes + "/>")
                .c_str());
        auto box = core::make_ptr<widgets::UserListBox>(document.RootElement());
        box->SetFont(m_font);
        box->Fill();
        box->SetHandlerFunction("on_change", "changed");
        return box;
    }

    static std::vector<std::string> Rows(const gui::ListBox& box)
    {
        std::vector<std::string> rows;
        for (const gui::ListBox::Item& item : box.GetItems())
            rows.push_back(item.text);
        return rows;
    }
    static std::string Selected(const gui::ListBox& box)
    {
        const int32_t row = box.GetSelected();
        // A row of -1 means no row is selected.
        return row < 0 ? "(none)" : box.GetItems()[static_cast<size_t>(row)].text;
    }
    static void Release(gui::ListBox& box, float y)
    {
        // Only the release is sent, at x 10; y picks the row, (y - 100) / 20 plus the scrolled
        // rows.
        box.OnEvent(gui::Event(gui::Event::ButtonUp, 0, {10.0f, y}));
    }
    // Labels made so far: two per row each time the list is filled.
    size_t LabelsMade() const { return m_font->Made().size(); }

    // Members are built before the constructor body runs, and this one comes first, so the working
    // folder already exists when the profiles are added.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::FakeClock m_clock;
    test::LogCapture m_log;
    test::RecordingRender m_render;
    test::RecordingScriptEngine m_script;
    core::ptr<test::FixedFont> m_font = core::make_ptr<test::FixedFont>();
    std::deque<TiXmlDocument> m_documents;
};

TEST_F(UserListBoxTest, FilledFromTheStoreWithTheCurrentProfileSelected)
{
    const auto box = Make();
    EXPECT_THAT(Rows(*box), ElementsAre("Ann", "Bob", "Cid"));
    EXPECT_EQ(Selected(*box), "Ann");
    EXPECT_EQ(LabelsMade(), 6u);
}

TEST_F(UserListBoxTest, ClickOnAnotherProfileMakesItCurrentAndRebuildsOnce)
{
    const auto box = Make();
    const uint32_t revision = Users::Get().GetRevision();
    // (130 - 100) / 20 gives row 1, which is "Bob".
    Release(*box, 130.0f);
    // One selection moves the revision on by exactly one and writes that same revision to
    // users.dat.
    EXPECT_EQ(Users::Get().GetRevision(), revision + 1);
    EXPECT_EQ(Users::Get().ReadFileRevision(), revision + 1) << "users.dat written";
    EXPECT_EQ(Users::Get().GetSelected()->name, "Bob");
    // Six labels from the first fill plus six from a single rebuild make twelve.
    EXPECT_EQ(LabelsMade(), 12u) << "rebuilt once";
    EXPECT_THAT(Rows(*box), ElementsAre("Ann", "Bob", "Cid"));
    EXPECT_EQ(Selected(*box), "Bob");
    // The rebuild also clears the hovered row.
    EXPECT_EQ(box->GetHovered(), -1);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text Bob"));
}

TEST_F(UserListBoxTest, ClickOnTheCurrentProfileLeavesTheStoreAndStillReports)
{
    const auto box = Make();
    const uint32_t revision = Users::Get().GetRevision();
    const std::string file = m_dir.Read(Users::FileName);
    // (110 - 100) / 20 gives row 0, "Ann", the profile that is already current.
    Release(*box, 110.0f);
    EXPECT_EQ(Users::Get().GetRevision(), revision);
    EXPECT_EQ(m_dir.Read(Users::FileName), file);
    EXPECT_EQ(LabelsMade(), 6u) << "not rebuilt";
    EXPECT_EQ(Selected(*box), "Ann");
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed text Ann"));
}

TEST_F(UserListBoxTest, TheCurrentProfileShowsHoweverManyComeBeforeItAndAChoiceKeepsThePlace)
{
    // Sixteen profiles in a box of five rows, the last one added current.
    for (int i = 4; i <= 16; ++i)
        Users::Get().Add(core::make_ptr<players::User>("P" + std::to_string(i)));
    Users::Get().Select("P16");
    const auto box = Make();
    box->UpdateScreenRect(0.0f, 0.0f);
    EXPECT_EQ(Selected(*box), "P16");
    // Sixteen rows of 20 make 320, less the box's 100, which leaves a scroll of 220.
    EXPECT_EQ(box->GetScroll(), 220.0f) << "on the bottom row";
    // Home, then a choice from the rows in sight: the list rebuilds where it was.
    box->WalkPointer(36, {10.0f, 150.0f});
    box->OnEvent(gui::Event(gui::Event::Wheel, -1, {10.0f, 150.0f}));
    EXPECT_EQ(box->GetScroll(), 60.0f);
    // With a scroll of 60, three rows are hidden above; (190 - 100) / 20 gives row 4 in sight,
    // which is index 7 of Ann, Bob, Cid, P4, ..., that is "P8".
    Release(*box, 190.0f);
    EXPECT_EQ(Users::Get().GetSelected()->name, "P8");
    EXPECT_EQ(Selected(*box), "P8");
    EXPECT_EQ(box->GetScroll(), 60.0f);
}

TEST_F(UserListBoxTest, OneChangeOfTheStoreRebuildsEveryBox)
{
    const auto first = Make();
    const auto second = Make();
    Users::Get().Select("Cid");
    // Two first fills of six labels, then one rebuild of six for each box, make 24.
    EXPECT_EQ(LabelsMade(), 2u * (6u + 6u)) << "each rebuilt once";
    // Adding a profile makes it current, as the checks of "Dan" below show.
    Users::Get().Add(core::make_ptr<players::User>("Dan"));
    for (const auto& box : {first, second})
    {
        EXPECT_THAT(Rows(*box), ElementsAre("Ann", "Bob", "Cid", "Dan"));
        EXPECT_EQ(Selected(*box), "Dan");
    }
    EXPECT_TRUE(m_script.Runs().empty()) << "a change of the store fires no handler";
}

TEST_F(UserListBoxTest, WriteOfItsValueKeyRebuildsIt)
{
    const auto box = Make(R"(value_key="players")");
    const size_t made = LabelsMade();
    core::Context::Get().Set("players", core::Value(1));
    // The Context write costs one rebuild: six labels more.
    EXPECT_EQ(LabelsMade(), made + 6u);
    EXPECT_THAT(Rows(*box), ElementsAre("Ann", "Bob", "Cid"));
    EXPECT_EQ(Selected(*box), "Ann");
}

TEST_F(UserListBoxTest, DestroyedBoxIsNeverCalledAgain)
{
    const size_t observers = Users::Get().observers.Size();
    auto box = Make(R"(value_key="players")");
    EXPECT_EQ(Users::Get().observers.Size(), observers + 1);
    box.Reset();
    // Resetting the last handle takes the box off the store's observers.
    EXPECT_EQ(Users::Get().observers.Size(), observers);
    // Under the sanitizers a call into the freed box would stop the test here.
    Users::Get().Select("Cid");
    core::Context::Get().Set("players", core::Value(2));

    // A box that outlives the store does not raise it again on its way out.
    box = Make();
    // The store is destroyed while the box is still alive.
    Users::Destroy();
    const std::string file = m_dir.Read(Users::FileName);
    box.Reset();
    // The box's destruction neither recreates the store nor rewrites its file.
    EXPECT_FALSE(Users::Exists());
    EXPECT_EQ(m_dir.Read(Users::FileName), file);
}

TEST_F(UserListBoxTest, FactoryMakesAFilledBox)
{
    TiXmlDocument document;
    document.Parse(R"(<userlistbox x="0" y="0" w="100" h="100" size="20"/>)");
    const auto box = gui::WindowFactory::Get()
                         .Create(document.RootElement())
                         .DynamicCast<widgets::UserListBox>();
    ASSERT_TRUE(box);
    EXPECT_THAT(Rows(*box), ElementsAre("Ann", "Bob", "Cid"));
    EXPECT_EQ(Selected(*box), "Ann");
}

} // namespace
