/*
 * Builds the board window. It reads demo settings and end-sequence timings from its XML element,
 * and loads the ball sprites and trace effects once into a process-wide table that BallSprite and
 * TraceTemplate look up by kind. It then starts the level. Outside demo mode it registers the
 * reset, undo, post-score, pause and resume commands under global names, which the destructor
 * removes again. Undo goes through LevelPlay and is refused once the level is finished, won or
 * lost.
 */
#include "vodad/Game.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/Log.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/TextureCache.h"
#include "vesk/render/Tile.h"
#include "vesk/settings/Config.h"
#include "vodad/Ball.h"
#include "vodad/BoardState.h"
#include "vodad/PostScoreFunctor.h"

#include <tinyxml.h>

namespace vodad
{
namespace
{

// The sprite and trace effect of every ball kind, indexed by kind - 1; shared by every window.
struct BallResources
{
    std::vector<core::ptr<game::Sprite>> sprites;
    std::vector<core::ptr<effects::Effect>> traces;
    bool loaded = false;
};

BallResources& Resources()
{
    // As a function-local static, the table is built on first use and shared by every window.
    // ReleaseBallResources replaces it with an empty one whose loaded flag is false, so the next
    // preload fills it again.
    static BallResources resources;
    return resources;
}

// The sprite file and trace effect file of each ball kind, in kind order.
std::vector<std::pair<std::string, std::string>> BallFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    // Colour files are numbered from 0, so kind FirstColor uses ball0.
    for (int i = 0; i <= BallKind::LastColor - BallKind::FirstColor; ++i)
        files.emplace_back("data/sprites/ball" + std::to_string(i) + ".xml",
                           "data/effects/trace" + std::to_string(i) + ".xml");
    for (const char* name : {"hameleon", "bomb", "bad", "freeze"})
        files.emplace_back(std::string("data/sprites/") + name + ".xml",
                           std::string("data/effects/trace_") + name + ".xml");
    // Remover files follow the four special kinds, numbered from rc0. This order must follow the
    // kind numbering, because EntryOf reads entry kind - 1.
    for (int i = 0; i <= BallKind::LastKind - BallKind::FirstRemover; ++i)
        files.emplace_back("data/sprites/rc" + std::to_string(i) + ".xml",
                           "data/effects/trace_rc" + std::to_string(i) + ".xml");
    return files;
}

template <class T> core::ptr<T> EntryOf(const std::vector<core::ptr<T>>& table, int32_t kind)
{
    // With 14 entries, kind 14 reads index 13 and kind 15 gives null, as does any kind below
    // FirstColor.
    if (kind < BallKind::FirstColor || kind > static_cast<int32_t>(table.size()))
        return {};
    return table[static_cast<size_t>(kind - 1)];
}

uint32_t UIntAttribute(const TiXmlElement* element, const char* name, uint32_t fallback)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    // A missing element or attribute returns the fallback. The constructor passes the current
    // value as the fallback, so the defaults survive.
    return text ? core::ParseUInt(text) : fallback;
}

} // namespace

Game::Game(const TiXmlElement* element) : gui::ClickableWindow(element)
{
    // Demo settings apply only when the element has a demo attribute, and the list path then
    // defaults to the standard demo list.
    if (const char* demo = element ? element->Attribute("demo") : nullptr)
    {
        m_demo = core::ParseBool(demo);
        const char* list = element->Attribute("demolist");
        m_playback = DemoPlayback(list ? list : "data/demos/demo.list");
    }
    m_end.win_anim_len1 = UIntAttribute(element, "win_anim_len1", m_end.win_anim_len1);
    m_end.win_anim_len2 = UIntAttribute(element, "win_anim_len2", m_end.win_anim_len2);
    m_end.lose_anim_len1 = UIntAttribute(element, "lose_anim_len1", m_end.lose_anim_len1);
    m_end.lose_anim_len2 = UIntAttribute(element, "lose_anim_len2", m_end.lose_anim_len2);
    m_colorRemovalDelay = UIntAttribute(element, "remc_delay", m_colorRemovalDelay);
    // Init runs after the attributes are read, because it consults m_demo and the playback's list
    // path.
    Init();
}

Game::Game(const math::Rect& rect) : gui::ClickableWindow("board", rect)
{
    Init();
}

Game::~Game()
{
    // At exit the registry may have gone first, and with it every registration.
    const bool registered = core::FunctorRegistry::Exists();
    for (const auto& [name, command] : m_commands)
    {
        if (registered)
            core::FunctorRegistry::Get().UnregisterInstance(name, command.Get());
        command->Detach();
    }
}

void Game::Init()
{
    m_fastMoves = core::Context::Get().Get("fast_moves").AsBool();
    // Assigning a fresh LevelPlay with the configured suggestion delay replaces any earlier play
    // state.
    m_play = LevelPlay(settings::Config::Get().Get("suggest_delay").AsUInt());
    m_finished = false;
    for (const char* key : {"vodad_score", "vodad_movecount", "vodad_level"})
        core::Context::Get().Set(key, core::Value(0u));
    PreloadBallResources();
    LoadPictures();
    if (m_demo)
        m_playback.ReadList();
    StartLevel();
    m_stepTime = 25;
    if (!m_demo)
        RegisterFunctors();
}

// The grid texture, marker and pointer tiles stay loaded for the window's life; nothing draws them.
void Game::LoadPictures()
{
    m_gridTexture = render::TextureCache::Get().Get("data/gfx/grid_block.png");
    m_markerTile = render::Tile::Shared("data/gfx/marker.png");
    m_pointerYesTile = render::Tile::Shared("data/gfx/pointer_yes.png");
    m_pointerNoTile = render::Tile::Shared("data/gfx/pointer_no.png");
    m_lockTile = render::Tile::Shared("data/gfx/lock.png");
    m_pointerYes = core::make_ptr<game::Sprite>("data/sprites/pointer_yes.xml");
    m_pointerNo = core::make_ptr<game::Sprite>("data/sprites/pointer_no.xml");
}

void Game::PreloadBallResources()
{
    BallResources& resources = Resources();
    if (resources.loaded)
        return;
    for (const auto& [sprite, trace] : BallFiles())
    {
        resources.sprites.push_back(core::make_ptr<game::Sprite>(sprite));
        resources.traces.push_back(core::make_ptr<effects::Effect>(trace));
    }
    resources.loaded = true;
}

void Game::ReleaseBallResources()
{
    Resources() = BallResources();
}

core::ptr<game::Sprite> Game::BallSprite(int32_t kind)
{
    return EntryOf(Resources().sprites, kind);
}

core::ptr<effects::Effect> Game::TraceTemplate(int32_t kind)
{
    return EntryOf(Resources().traces, kind);
}

void Game::RegisterFunctors()
{
    const std::pair<const char*, core::ptr<GameCommand>> commands[] = {
        {"vodad_board_reset", core::make_ptr<ResetFunctor>(this)},
        {"vodad_board_undo", core::make_ptr<UndoFunctor>(this)},
        {"vodad_post_score", core::make_ptr<PostScoreFunctor>(this)},
        {"vodad_board_pause", core::make_ptr<PauseFunctor>(this)},
        {"vodad_board_resume", core::make_ptr<ResumeFunctor>(this)},
    };
    for (const auto& [name, command] : commands)
    {
        core::FunctorRegistry::Get().RegisterInstance(name, command);
        // Each pair is kept so the destructor can unregister the name and detach its command.
        m_commands.emplace_back(name, command);
    }
}

// Once a level has ended its score and statistics are written: an undone win could be played and
// recorded again.
bool Game::CanUndo() const
{
    // All conditions must hold: an undo history in the Won phase still gives false.
    return m_play.HasUndo() && !m_finished && GetBoard().GetPhase() != Phase::Won &&
           GetBoard().GetPhase() != Phase::Lost;
}

void Game::Undo()
{
    if (!CanUndo())
        return;
    m_play.Undo();
    GetBoard().RebuildCellSprites();
    m_pointerState = PointerState::None;
    // The shown move and its trace effect are dropped so that no path from before the undo stays
    // on screen.
    DropMove();
    PublishFigures();
}

void Game::Pause()
{
    m_play.Pause();
}

void Game::Resume()
{
    m_play.Resume(core::Clock::Get().Now());
}

void Game::DropMove()
{
    effects::StopEffect(m_traceEffect);
    m_moveShown = false;
}

std::vector<uint32_t> Game::GetStageLengths() const
{
    // The lengths come win first, then lose, each with its first stage before its second.
    return {m_end.win_anim_len1, m_end.win_anim_len2, m_end.lose_anim_len1, m_end.lose_anim_len2};
}

} // namespace vodad
