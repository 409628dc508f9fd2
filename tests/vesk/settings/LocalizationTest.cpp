/*
 * Tests check that the shared settings::Localization maps trimmed message keys, font names and
 * texture names through a language XML file, and returns any input it has no entry for exactly as
 * given. The fixture writes each file into a temporary directory that it enters as the working
 * directory, so the relative data/i18n paths land there. It then loads the file through the one
 * instance Localization::Get returns, so a later Load in the same test acts on the state the
 * earlier one left. Captured log lines, and the files LostData records as damaged, show how each
 * load ended.
 */
#include "vesk/settings/Localization.h"

#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class Localization : public ::testing::Test
{
protected:
    // Writes data/i18n/<language>.xml with the given body inside the root element and loads it.
    void LoadLanguage(const std::string& language, const std::string& body)
    {
        const std::string name = "data/i18n/" + language + ".xml";
        m_dir.Write(name, "<?xml version=\"1.0\"?>\n<localization>\n" + body + "</localization>\n");
        L().Load(name);
    }

    static settings::Localization& L() { return settings::Localization::Get(); }

    // Entering the directory makes the relative path written by LoadLanguage the same one Load
    // reads.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::LogCapture m_log;
};

// Besides ordinary entries, the body holds a key with a leading blank, a comment node between
// sections, and a sounds section. Tests use them to show that such a key is never matched, that
// the comment is passed over, and that an unknown section feeds no lookup.
const char kGerman[] = R"(
  <messages>
    <m key="Play" msg="Spielen"/>
    <m key="Quit" msg=" Beenden "/>
    <m key=" Padded" msg="never found"/>
  </messages>
  <!-- a comment among the sections -->
  <fonts>
    <font key="big.xml" name="big_de.xml"/>
  </fonts>
  <textures>
    <texture key="data/gfx/title.png" name="data/gfx/de/title.png"/>
  </textures>
  <sounds><s key="a" name="b"/></sounds>
)";
} // namespace

TEST_F(Localization, WithoutAFileEverythingPassesUnchanged)
{
    // With nothing loaded, a miss returns the argument untouched, surrounding blanks included.
    EXPECT_EQ(L().Localize("  Play  "), "  Play  ");
    EXPECT_EQ(L().FontName("big.xml"), "big.xml");
    EXPECT_EQ(L().TextureName("data/gfx/title.png"), "data/gfx/title.png");
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(Localization, SubstitutesMessagesFontsAndTextures)
{
    LoadLanguage("de", kGerman);
    // The success line is the last one the load writes.
    EXPECT_EQ(m_log.Lines().back(), "localization successfully loaded");

    EXPECT_EQ(L().Localize("Play"), "Spielen");
    // The query is trimmed before lookup, so "  Play  " finds the "Play" entry.
    EXPECT_EQ(L().Localize("  Play  "), "Spielen");
    EXPECT_EQ(L().Localize("Quit"), " Beenden "); // values are taken as written
    // On a miss the original untrimmed text comes back, not the trimmed key.
    EXPECT_EQ(L().Localize("  Unknown "), "  Unknown ");
    EXPECT_EQ(L().Localize("play"), "play");
    EXPECT_EQ(L().FontName("big.xml"), "big_de.xml");
    EXPECT_EQ(L().FontName(" big.xml"), " big.xml"); // names are not trimmed
    EXPECT_EQ(L().FontName("small.xml"), "small.xml");
    EXPECT_EQ(L().TextureName("data/gfx/title.png"), "data/gfx/de/title.png");
    EXPECT_EQ(L().TextureName("a"), "a"); // an unknown section adds nothing
}

TEST_F(Localization, KeyWithALeadingBlankCannotBeFound)
{
    LoadLanguage("de", kGerman);
    // The stored key keeps its blank, but every query is trimmed first, so " Padded" becomes
    // "Padded", which is not stored; neither spelling reaches the entry.
    EXPECT_EQ(L().Localize(" Padded"), " Padded");
    EXPECT_EQ(L().Localize("Padded"), "Padded");
}

TEST_F(Localization, EntryLackingAnAttributeIsSkipped)
{
    LoadLanguage("de", R"(
      <messages>
        <m key="A"/>
        <m msg="orphan"/>
        <m key="B" msg="b"/>
      </messages>
      <fonts><f key="x.xml" msg="wrong attribute"/><f key="y.xml" name="z.xml"/></fonts>)");
    // An entry needs both key and msg; "A" has no msg, so it passes through.
    EXPECT_EQ(L().Localize("A"), "A");
    // The msg-only entry is not stored under an empty key.
    EXPECT_EQ(L().Localize(""), "");
    EXPECT_EQ(L().Localize("B"), "b");
    // Fonts are read from the name attribute, so msg leaves x.xml unmapped; y.xml shows that the
    // child's tag name is not checked.
    EXPECT_EQ(L().FontName("x.xml"), "x.xml");
    EXPECT_EQ(L().FontName("y.xml"), "z.xml");
}

TEST_F(Localization, SectionsAddUpAndTheLaterEntryWins)
{
    LoadLanguage("de", R"(
      <messages><m key="A" msg="1"/><m key="B" msg="2"/></messages>
      <messages><m key="A" msg="3"/><m key="C" msg="4"/></messages>)");
    // Both messages sections feed one map: "A" takes the later value 3, while B and C each come
    // from one section.
    EXPECT_EQ(L().Localize("A"), "3");
    EXPECT_EQ(L().Localize("B"), "2");
    EXPECT_EQ(L().Localize("C"), "4");
}

TEST_F(Localization, SecondFileReplacesMessagesButKeepsOtherNames)
{
    LoadLanguage("de", kGerman);
    LoadLanguage("fr", R"(<messages><m key="Quit" msg="Quitter"/></messages>)");
    // The new file's messages replace all earlier ones, so Play is gone; German fonts and textures
    // stay because the fr file names none.
    EXPECT_EQ(L().Localize("Play"), "Play");
    EXPECT_EQ(L().Localize("Quit"), "Quitter");
    EXPECT_EQ(L().FontName("big.xml"), "big_de.xml");
    EXPECT_EQ(L().TextureName("data/gfx/title.png"), "data/gfx/de/title.png");
}

TEST_F(Localization, MissingFileIsLoggedAndLeavesNoMessages)
{
    LoadLanguage("de", kGerman);
    m_log.Clear();
    const test::LostData record;
    // A missing file clears the messages but keeps earlier font names, and is recorded neither as
    // loaded nor as damaged.
    L().Load("data/i18n/xx.xml");
    EXPECT_TRUE(record.Damaged().empty());
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{"LOAD: data/i18n/xx.xml", "Can't load data/i18n/xx.xml"}));
    EXPECT_EQ(L().Localize("Play"), "Play");
    EXPECT_EQ(L().FontName("big.xml"), "big_de.xml");
}

TEST_F(Localization, BrokenFileIsReportedAsGui)
{
    LoadLanguage("de", kGerman);
    m_log.Clear();
    const std::string text = "<localization><messages><m key=\"Play\" msg=\"Jouer\"/>";
    m_dir.Write("data/i18n/bad.xml", text);
    const test::LostData record;
    L().Load("data/i18n/bad.xml");

    // The expected error text comes from parsing the same unclosed text with TinyXML, so the test
    // follows whatever message that library gives.
    TiXmlDocument reference;
    reference.Parse(text.c_str());
    ASSERT_TRUE(reference.Error());
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{"LOAD: data/i18n/bad.xml",
                                        std::string("Error loading gui: data/i18n/bad.xml : ") +
                                            reference.ErrorDesc()}));
    // Unlike a missing file, a file that fails to parse is recorded as damaged.
    EXPECT_EQ(record.Damaged(), std::vector<std::string>{"data/i18n/bad.xml"});
    EXPECT_EQ(L().Localize("Play"), "Play");
}

TEST_F(Localization, OtherRootElementLoadsNothingAndIsReportedDamaged)
{
    LoadLanguage("de", kGerman);
    m_dir.Write("data/i18n/odd.xml",
                R"(<strings><messages><m key="Play" msg="x"/></messages></strings>)");
    m_log.Clear();
    const test::LostData record;
    L().Load("data/i18n/odd.xml");
    // Only the LOAD line appears: neither the success line nor an error message.
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"LOAD: data/i18n/odd.xml"});
    // A translation of another kind is no translation: the game goes on without it, and the
    // program says so.
    EXPECT_EQ(record.Damaged(), std::vector<std::string>{"data/i18n/odd.xml"});
    EXPECT_EQ(L().Localize("Play"), "Play");
}

TEST_F(Localization, LoadingTheSameFileAgainUsesTheCachedDocument)
{
    LoadLanguage("de", kGerman);
    L().Load("data/i18n/de.xml");
    const auto& lines = m_log.Lines();
    // The second Load of the same path writes no second LOAD line, yet the messages are still in
    // place.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOAD: data/i18n/de.xml"), 1);
    EXPECT_EQ(L().Localize("Play"), "Spielen");
}
