/*
 * Checks the screens under data/gui and the languages under data/i18n. Each screen must build its
 * windows through the window factory, each handler's Ruby must compile, and each language must
 * load, with at least one using bytes above ASCII. CollectHandlers walks a screen's XML to gather
 * the handler code. The tests clear m_log after each item, so Problems() reports only on that
 * item.
 */
#include "tests/data/DataTree.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/XmlCache.h"
#include "vesk/script/ruby/EngineRuby.h"
#include "vesk/settings/Localization.h"
#include "vodad/Game.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

namespace test
{
namespace
{

using ScreenFiles = DataTree;

// Every handler's code in the file, as the window reader takes it (element text condensed).
void CollectHandlers(const TiXmlElement& element, std::vector<std::string>& codes)
{
    // Recurses into every child, so handlers nested at any depth are found.
    for (const TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (child->ValueStr() == "handler")
        {
            const char* code = child->Attribute("code");
            const char* text = child->GetText();
            // The code attribute wins over the element text. A handler that has a function
            // attribute and no code attribute names a function, so it is skipped.
            if (code || (!child->Attribute("function") && text))
                codes.emplace_back(code ? code : text);
        }
        CollectHandlers(*child, codes);
    }
}

// Every screen builds through the window factory without a warning, an error or a missing file.
TEST_F(ScreenFiles, EveryScreenBuildsItsWindows)
{
    // Window types must be registered before LoadGui, or the factory cannot build the game's
    // windows.
    gui::RegisterWindowTypes();
    vodad::Game::Register();
    const std::vector<std::string> screens = Files("data/gui", ".xml");
    ASSERT_GE(screens.size(), 15u);
    for (const std::string& screen : screens)
    {
        SCOPED_TRACE(screen);
        gui::RootWindow::Get().LoadGui(screen, true);
        EXPECT_FALSE(gui::RootWindow::Get().GetChildren().Windows().empty());
        EXPECT_THAT(Problems(), ::testing::IsEmpty());
        m_log.Clear();
    }
    // Leaves the root empty for whatever runs next.
    gui::RootWindow::Get().ClearChildren();
}

// The handlers are Ruby that the game's interpreter compiles.
TEST_F(ScreenFiles, EveryHandlerCompiles)
{
    // This is static, so one interpreter serves every run of the test.
    static script::EngineRuby ruby;
    size_t count = 0;
    for (const std::string& screen : Files("data/gui", ".xml"))
    {
        const core::ptr<TiXmlDocument> document = io::XmlCache::Get().Get(screen);
        ASSERT_TRUE(document && !document->Error()) << screen;
        std::vector<std::string> codes;
        CollectHandlers(*document->RootElement(), codes);
        for (const std::string& code : codes)
        {
            // The code goes in through a global rather than being spliced into the Eval string, so
            // quotes in a handler cannot break the expression. compile only compiles the code and
            // never runs it.
            ruby.SetGlobal("$handler_code", ruby.CreateValue(code));
            ruby.Eval("RubyVM::InstructionSequence.compile($handler_code); nil");
            EXPECT_THAT(Problems(), ::testing::IsEmpty()) << screen << ": " << code;
            m_log.Clear();
            ++count;
        }
    }
    // This guards against a walk that collects nothing.
    EXPECT_GT(count, 50u);
}

TEST_F(ScreenFiles, EveryLanguageLoadsAndOneUsesLettersAboveAscii)
{
    const std::vector<std::string> languages = Files("data/i18n", ".xml");
    ASSERT_GE(languages.size(), 2u);
    bool wide = false;
    for (const std::string& language : languages)
    {
        settings::Localization::Get().Load(language);
        EXPECT_TRUE(m_log.Contains("localization successfully loaded")) << language;
        m_log.Clear();
        for (const char* text : {"Play", "Options", "Scores", "Back", "Menu"})
            for (const char byte : settings::Localization::Get().Localize(text))
                wide = wide || static_cast<unsigned char>(byte) > 127;
    }
    EXPECT_TRUE(wide);
    // Restores English for the tests that follow.
    settings::Localization::Get().Load("data/i18n/en.xml");
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
