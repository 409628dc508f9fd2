/*
 * Tests of the font cache singleton. It loads XML definitions through the loader beneath a base
 * path, keeps one font per requested name, records lost required data, and lets the localization
 * replace a definition file. SetUp writes a 16-pixel PNG to data/fonts/ and points the base path
 * there. Each test writes its definitions into the temporary working directory and counts log
 * lines to see how often files were read.
 */
#include "vesk/render/FontCache.h"

#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// One glyph A with advance 9, so "AA" measures 18; the page is the 16-pixel big.png.
const char* const kFont =
    R"(<font filename="big.png"><char id="65" x="0" y="0" width="8" height="8" xadvance="9"/></font>)";

class FontCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("data/fonts/big.png", test::PngOf(16, 16));
        Cache().SetBasePath("data/fonts/");
    }

    static render::FontCache& Cache() { return render::FontCache::Get(); }

    // Counts exact matches only, so a file read twice shows up as a count of 2.
    long Lines(const std::string& line) const
    {
        return std::count(m_log.Lines().begin(), m_log.Lines().end(), line);
    }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::RecordingRender m_render;
    test::LogCapture m_log;
};

TEST_F(FontCache, LoadsAFontOnceBelowTheBasePath)
{
    m_dir.Write("data/fonts/big.xml", kFont);
    core::ptr<render::IFont> font = Cache().Get("big.xml");
    ASSERT_TRUE(font);
    // A second Get returns the same object, and the single "Loading font" line shows the
    // definition was read once.
    EXPECT_EQ(Cache().Get("big.xml"), font);
    EXPECT_EQ(font->GetTextWidth("AA"), 18.0f);
    ASSERT_NE(font->GetTexture(), nullptr);
    EXPECT_EQ(font->GetTexture()->GetWidth(), 16);
    EXPECT_TRUE(font.DynamicCast<render::FontBMF>());
    EXPECT_EQ(Lines("Loading font big.xml"), 1);
    EXPECT_EQ(Lines("LOAD: data/fonts/big.xml"), 1);
    EXPECT_EQ(m_log.Lines().front(), "Loading font big.xml");
}

TEST_F(FontCache, NamesNotEndingInXmlOpenTheFileButMakeNoFont)
{
    m_dir.Write("data/fonts/big.fnt", kFont);
    // Only names ending in lowercase ".xml" make a font. A name with no extension, "xml" alone,
    // ".xml" followed by more text, and upper case all fail, yet each file is read once and the
    // name is remembered with no font.
    for (const char* name : {"big.fnt", "abc", "xml", ".xml.bak", "big.XML"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Cache().Get(name));
        EXPECT_TRUE(Cache().Contains(name));
        EXPECT_EQ(Lines(std::string("LOAD: data/fonts/") + name), 1);
    }
    EXPECT_EQ(Lines("FontBMF"), 0);
}

TEST_F(FontCache, AMissingDefinitionGivesARememberedEmptyFont)
{
    core::ptr<render::IFont> font = Cache().Get("none.xml");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetTexture(), nullptr);
    EXPECT_EQ(font->GetTextWidth("AAA"), 0.0f);
    // A missing definition still gives a non-null, empty font. It is kept, so the second Get
    // neither reloads nor logs, and the log holds exactly four lines.
    EXPECT_EQ(Cache().Get("none.xml"), font);
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{"Loading font none.xml", "LOAD: data/fonts/none.xml",
                                        "FontBMF", "Error: definition is empty"}));
}

// A font that draws no text is required data lost under its definition's name; a page that does
// not load is lost under its own name first.
TEST_F(FontCache, AFontWithoutItsPageIsRequiredDataLost)
{
    const struct
    {
        const char* name;
        const char* definition; // nullptr: no such file
        std::vector<std::string> lost;
    } cases[] = {
        {"none.xml", nullptr, {"data/fonts/none.xml"}},
        {"broken.xml", R"(<font filename="big.png">)", {"data/fonts/broken.xml"}},
        {"pageless.xml", "<font/>", {"data/fonts/pageless.xml"}},
        {"lost_page.xml",
         R"(<font filename="gone.png"/>)",
         {"data/fonts/gone.png", "data/fonts/lost_page.xml"}},
        {"big.xml", kFont, {}},
        {"big.fnt", nullptr, {}}, // no font is made of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.definition)
            m_dir.Write(std::string("data/fonts/") + c.name, c.definition);
        // Each case gets its own LostData, so it records only this Get. A lost page is listed
        // before the definition that needs it, and a name that makes no font records nothing.
        const test::LostData lost;
        Cache().Get(c.name);
        EXPECT_EQ(lost.Names(), c.lost);
    }
}

TEST_F(FontCache, TheLanguageSubstitutesTheDefinitionButNotTheName)
{
    m_dir.Write("data/i18n/ru.xml", R"(<localization><fonts>
        <font key="big.xml" name="big_ru.xml"/></fonts></localization>)");
    m_dir.Write(
        "data/fonts/big_ru.xml",
        R"(<font filename="big.png"><char id="65" width="8" height="8" xadvance="4"/></font>)");
    // The key big.xml maps to big_ru.xml. That file is loaded and its advance 4 is used, but the
    // cache lists the font under big.xml.
    settings::Localization::Get().Load("data/i18n/ru.xml");
    core::ptr<render::IFont> font = Cache().Get("big.xml");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetTextWidth("A"), 4.0f);
    EXPECT_EQ(Lines("Loading font big_ru.xml"), 1);
    EXPECT_EQ(Lines("LOAD: data/fonts/big_ru.xml"), 1);
    EXPECT_EQ(Cache().Names(), std::vector<std::string>{"big.xml"});
}

TEST_F(FontCache, TheBasePathAffectsLaterLoadsOnly)
{
    m_dir.Write("data/fonts/big.xml", kFont);
    m_dir.Write("other/big.xml", kFont);
    core::ptr<render::IFont> first = Cache().Get("big.xml");
    Cache().SetBasePath("other/");
    // Changing the base path does not reload a font already cached.
    EXPECT_EQ(Cache().Get("big.xml"), first);
    Cache().AddException("small.xml");
    // A name first requested after the change is loaded beneath the new base path.
    Cache().Get("small.xml");
    EXPECT_EQ(Lines("LOAD: other/small.xml"), 1);
}

} // namespace
