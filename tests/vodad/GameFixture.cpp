/*
 * Builds, for every board-window test, a working folder holding the resources a Game loads and a
 * level set of three levels, then registers the game. The helpers make a window from a
 * "vodad_board" element and drive it cell by cell: presses, releases and pointer moves go to a
 * cell's centre, and a frame moves the clock before it updates. PointerOf and TracesOf each draw
 * the window once and turn the recorded tiles back into a cell or into centres. Ball resources are
 * released before the files are written and again in the destructor.
 */
#include "tests/vodad/GameFixture.h"

#include "players/LevelSet.h"
#include "players/Users.h"
#include "tests/support/ImageOf.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"

#include <tinyxml.h>

#include <filesystem>

namespace test
{
namespace
{

// Every trace effect file gets this text, a 4 by 4 picture of marker.png, which is the texture
// TracesOf looks for.
const char* const kTrace = R"(<effect><image w="4" h="4" texture="data/gfx/marker.png"/></effect>)";

// Three levels of an 18 by 12 board of cleared cells, three colours, lines of five, nothing
// spawned.
std::string DefaultLevels()
{
    // The map is "!18;12;" followed by three layers of 216 characters (18 * 12), separated by ';':
    // the first is all '1' and the other two all '0'.
    const std::string map = "!18;12;" + std::string(216, '1') + ";" + std::string(216, '0') + ";" +
                            std::string(216, '0');
    std::string xml = "<levelset name=\"S\">";
    for (const char* name : {"First level", "Second", "Third"})
        xml += std::string("<level name=\"") + name +
               "\"><options><option name=\"colors\" value=\"3\"/>"
               "<option name=\"line_length\" value=\"5\"/><option name=\"balls\" value=\"0\"/>"
               "<option name=\"map\" value=\"" +
               map + "\"/></options></level>";
    return xml + "</levelset>";
}

} // namespace

GameFixture::GameFixture()
{
    // User data lies under the test folder, and a player folder is made ahead of time, so score
    // files can be written there.
    m_platform->m_userDataRoot = m_dir.Path() + "/userdata";
    std::filesystem::create_directories(m_dir.Path() + "/userdata/Orlanda Vedor");
    vodad::Game::ReleaseBallResources();
    // Each sprite file under data/sprites/ becomes a copy of the sprite text at BallSpriteName(1),
    // and each trace file gets kTrace. A test's own writes made afterwards replace single files.
    const std::string ballSprite = m_dir.Read(BallSpriteName(1));
    for (const std::string& name : BallResourceNames())
        m_dir.Write(name, name.rfind("data/sprites/", 0) == 0 ? ballSprite : kTrace);
    for (const char* kind : {"yes", "no"})
        m_dir.Write(std::string("data/sprites/pointer_") + kind + ".xml",
                    std::string("<sprite w=\"10\" h=\"10\"><animation name=\"def\" default=\"1\" "
                                "loop=\"1\"><frame texture=\"data/gfx/pointer_") +
                        kind + ".png\" length=\"100\"/></animation></sprite>");
    for (const char* texture :
         {"data/gfx/grid_block.png", "data/gfx/marker.png", "data/gfx/pointer_yes.png",
          "data/gfx/pointer_no.png", "data/gfx/lock.png"})
        m_dir.Write(texture, PngOf(4, 4));
    m_dir.Write("data/music/win.ogg", "win");
    m_dir.Write("data/music/lose.ogg", "lose");
    vodad::Game::Register();
    LoadLevels(DefaultLevels());
}

GameFixture::~GameFixture()
{
    vodad::Game::ReleaseBallResources();
}

core::ptr<vodad::Game> GameFixture::MakeGame(const std::string& attributes, const math::Rect& rect)
{
    TiXmlDocument document;
    // The rect goes in as left, top, right and bottom attributes. attributes is pasted unchanged
    // inside the tag, so it must be attribute text such as demo="true".
    document.Parse(("<vodad_board left=\"" + core::FloatToString(rect.left) + "\" top=\"" +
                    core::FloatToString(rect.top) + "\" right=\"" +
                    core::FloatToString(rect.right) + "\" bottom=\"" +
                    core::FloatToString(rect.bottom) + "\" " + attributes + "/>")
                       .c_str());
    return core::make_ptr<vodad::Game>(document.RootElement());
}

void GameFixture::LoadLevels(const std::string& xml)
{
    // The counter is static and shared by every fixture in the process, so each call writes and
    // loads a file name not used before, even within one test.
    static int count = 0;
    const std::string name = "levels" + std::to_string(++count) + ".xml";
    m_dir.Write(name, xml);
    // Destroy drops the current level set, so Get gives a new one for this file.
    players::LevelSet::Destroy();
    players::LevelSet::Get().Load(name);
}

void GameFixture::RemovePlayers()
{
    players::Users::Destroy();
    // FileName is removed as a path relative to the working folder.
    std::filesystem::remove(players::Users::FileName);
}

core::ptr<players::User>
GameFixture::AddPlayer(const std::string& name,
                       const std::vector<std::pair<std::string, uint32_t>>& options)
{
    auto user = core::make_ptr<players::User>(name);
    // Each option value is stored as a core::Value made from the uint32_t.
    for (const auto& [option, value] : options)
        user->options.Set(option, core::Value(value));
    players::Users::Get().Add(user);
    return user;
}

void GameFixture::Frame(vodad::Game& game, uint32_t milliseconds)
{
    // The clock moves first, so the update sees the new time.
    Advance(milliseconds);
    game.Update();
}

math::Vec2 GameFixture::CellCentre(const vodad::Game& game, int32_t x, int32_t y)
{
    const math::Rect& rect = game.GetRect();
    // A cell is the width over 18 by the height over 12. On the default 180 by 120 rect, cell (2,
    // 3) has its centre at (25, 35).
    return {rect.left + (static_cast<float>(x) + 0.5f) * rect.Width() / 18.0f,
            rect.top + (static_cast<float>(y) + 0.5f) * rect.Height() / 12.0f};
}

void GameFixture::Press(vodad::Game& game, int32_t x, int32_t y)
{
    game.OnEvent(gui::Event(gui::Event::ButtonDown, 0, CellCentre(game, x, y)));
}

void GameFixture::Release(vodad::Game& game, int32_t x, int32_t y)
{
    game.OnEvent(gui::Event(gui::Event::ButtonUp, 0, CellCentre(game, x, y)));
}

void GameFixture::MoveOver(vodad::Game& game, int32_t x, int32_t y)
{
    game.OnEvent(gui::Event(gui::Event::Move, 0, CellCentre(game, x, y)));
}

std::vector<std::string> GameFixture::BallResourceNames()
{
    std::vector<std::string> stems;
    // The stems, in kind order, are ball0 to ball6, the four named kinds, then rc0 to rc5: 17
    // stems, each giving two names, 34 in all.
    for (int i = 0; i <= 6; ++i)
        stems.push_back("ball" + std::to_string(i));
    for (const char* name : {"hameleon", "bomb", "bad", "freeze"})
        stems.emplace_back(name);
    for (int i = 0; i <= 5; ++i)
        stems.push_back("rc" + std::to_string(i));
    std::vector<std::string> names;
    for (const std::string& stem : stems)
    {
        names.push_back("data/sprites/" + stem + ".xml");
        // Ball stems give "trace" plus their digit, so ball3 gives data/effects/trace3.xml. The
        // other stems give "trace_" plus the stem, such as data/effects/trace_bomb.xml.
        names.push_back(stem.compare(0, 4, "ball") == 0
                            ? "data/effects/trace" + stem.substr(4) + ".xml"
                            : "data/effects/trace_" + stem + ".xml");
    }
    return names;
}

core::Value GameFixture::ContextValue(const std::string& key)
{
    return core::Context::Get().Get(key);
}

GameFixture::ShownPointer GameFixture::PointerOf(vodad::Game& game)
{
    m_render.ClearCalls();
    game.Draw();
    // "yes" is looked for before "no", and the first matching tile wins. Its cell is its top-left
    // divided by 10, so (120, 50) gives (12, 5); this holds only for 10-unit cells.
    for (const char* kind : {"yes", "no"})
    {
        const std::string texture = std::string("data/gfx/pointer_") + kind + ".png";
        for (const RenderCall& call : m_render.Calls("DrawTile"))
            if (call.texture == render::TextureCache::Get().Get(texture).Get())
                return {kind,
                        {static_cast<int32_t>(call.rect.left / 10.0f),
                         static_cast<int32_t>(call.rect.top / 10.0f)}};
    }
    // When no pointer tile is drawn, kind is "" and the cell keeps its default of (-1, -1).
    return {};
}

std::vector<math::Vec2> GameFixture::TracesOf(vodad::Game& game)
{
    m_render.ClearCalls();
    game.Draw();
    std::vector<math::Vec2> centres;
    // A trace tile is 4 units square, so its centre lies 2 units in from its top-left.
    for (const RenderCall& call : m_render.Calls("DrawTile"))
        if (call.texture == render::TextureCache::Get().Get("data/gfx/marker.png").Get())
            centres.push_back({call.rect.left + 2.0f, call.rect.top + 2.0f});
    return centres;
}

} // namespace test
