#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Vec2.h"
#include "vodad/CellPos.h"
#include "vodad/DemoPlayback.h"
#include "vodad/EndSequence.h"
#include "vodad/GameCommand.h"
#include "vodad/LevelPlay.h"
#include "vodad/Phase.h"
#include "vodad/TravellingBall.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace effects
{
class Effect;
}

namespace game
{
class Sprite;
}

namespace players
{
class Level;
}

namespace render
{
class ITexture;
class Tile;
} // namespace render

namespace vodad
{

class BoardState;

// The window in which the lines game is played (element "vodad_board"): it drives the level in
// play, turns pointer input into selections and moves, animates and draws the moving ball, runs a
// level from its start through the per-frame flow to its win or loss, records the results and
// publishes the game's figures in the context store. With "demo" set it replays recorded games
// instead, takes no input and registers no commands.
class Game : public gui::ClickableWindow, public gui::WindowType<Game>
{
public:
    static constexpr int32_t kColumns = 18;
    static constexpr int32_t kRows = 12;

    // The pointer sprite on the hover cell.
    enum class PointerState : uint8_t
    {
        None,
        Reachable,
        Unreachable,
    };

    explicit Game(const TiXmlElement* element);
    // A play window named "board" on the rectangle, without XML.
    explicit Game(const math::Rect& rect);
    ~Game() override;

    static constexpr const char* kTypeNames[] = {"vodad_board"};
    using gui::WindowType<Game>::Register;
    using gui::WindowType<Game>::Create;
    // Loads the sprite and trace effect of every ball kind once per run; shared by every window.
    static void PreloadBallResources();
    // Empties the shared tables, so that the next preload reads the files again.
    static void ReleaseBallResources();
    // The shared sprite and trace template of a ball kind (1 to 17); empty for any other kind or
    // before the preload.
    static core::ptr<game::Sprite> BallSprite(int32_t kind);
    static core::ptr<effects::Effect> TraceTemplate(int32_t kind);

    void Draw() override;
    void Update() override;
    void OnEvent(const gui::Event& event) override;
    // One cell: the arrow keys walk the pointer over the board.
    math::Vec2 GetArrowStep() const override { return {CellWidth(), CellHeight()}; }

    // Throws the current game away and starts the level the selected profile has reached (in a
    // demo window: the current demo).
    void StartLevel();
    // Brings back the board as it was before the last accepted move; once only.
    void Undo();
    // A move can be taken back now.
    bool CanUndo() const;
    void Pause();
    void Resume();
    // The five commands, bound to this window; they replace earlier registrations of the names.
    void RegisterFunctors();

    // Level results; nothing without a selected profile.
    // Enters the level score into the level set's score table.
    void EnterScore();
    // Appends the won level's line to "playing_stat.csv", whole or not at all, its text fields
    // quoted as CSV quotes them.
    void AppendStatistics();
    // Moves the profile on to the next level and fires "on_win", or fires "on_last_win".
    void AdvanceLevel();

    // A command of one window, running one of its operations while it is attached.
    template <void (Game::*Action)()> class Command final : public GameCommand
    {
    public:
        using GameCommand::GameCommand;
        void Call() override
        {
            if (game)
                (game->*Action)();
        }
    };
    using ResetFunctor = Command<&Game::StartLevel>;
    using UndoFunctor = Command<&Game::Undo>;
    using PauseFunctor = Command<&Game::Pause>;
    using ResumeFunctor = Command<&Game::Resume>;

    // The cell under a point in the parent's coordinates; off the grid gives a column of -1 or 18
    // or a row of -1 or 12.
    CellPos CellAt(const math::Vec2& point) const;
    static bool OnGrid(const CellPos& cell);

    BoardState& GetBoard() const { return m_play.Board(); }
    const std::string& GetDemoListPath() const { return m_playback.ListPath(); }
    const std::vector<std::string>& GetDemoNames() const { return m_playback.Names(); }
    // First and second stage of the win sequence, then of the lose sequence (ms).
    std::vector<uint32_t> GetStageLengths() const;
    bool IsFinished() const { return m_finished; }
    bool IsPaused() const { return m_play.IsPaused(); }
    uint32_t GetPathIndex() const { return m_pathIndex; }
    const math::Vec2& GetMoveOffset() const { return m_moveOffset; }

protected:
    // Button 0 went down or up at a point in the parent's coordinates.
    void OnMouseDown(const math::Vec2& position) override;
    void OnMouseUp(const math::Vec2& position) override;

private:
    void Init();
    void LoadPictures();

    // Input.
    void OnPointerMove(const math::Vec2& position);
    void Press(const CellPos& cell);
    void OrderMove(const CellPos& cell);
    void StartMove(const CellPos& cell);
    void ActivateInPlace(const CellPos& cell);
    void StartTrace(int32_t kind, const CellPos& cell);
    // The pointer sprite for the hover cell; none while the pointer state is none.
    game::Sprite* ShownPointer() const;
    int32_t KindAt(const CellPos& cell) const;
    float CellWidth() const;
    float CellHeight() const;

    // Level start.
    void EnterBallKinds(const players::Level& level);
    void BuildLevelTitle(const std::string& name);
    // Stops the trace of a move that will not end and stops showing it.
    void DropMove();

    // Game flow.
    void AnimateMove(uint32_t now);
    // The ball the window's animation moves along the board's path; none when no move shows.
    TravellingBall Travelling() const;
    void TakeOverBoardMove(uint32_t now);
    void EndMove(uint32_t now);
    void RunEndSequence(uint32_t now, Phase phase);
    void PlayBookkeeping(uint32_t now);
    void RotateDemo(uint32_t now);
    void PublishFigures();
    // "on_undo_change" with 1 or 0 whenever CanUndo turns, so the screen can show its state.
    void OfferUndo();
    void AdvancePlayClock(uint32_t now);
    // False once the level is won (the frame then ends).
    bool UpdateProgress(uint32_t now);
    void AnnounceBall();

    LevelPlay m_play;
    bool m_fastMoves = false;
    PointerState m_pointerState = PointerState::None;
    CellPos m_hover{0, 0};
    // The window animates the board's move along the board's path.
    bool m_moveShown = false;
    uint32_t m_pathIndex = 0;
    uint32_t m_moveStart = 0;
    math::Vec2 m_moveOffset;
    uint32_t m_stepTime = 25;
    std::string m_levelTitle;
    core::ptr<game::Sprite> m_movingSprite;
    core::ptr<render::ITexture> m_gridTexture;
    core::ptr<render::Tile> m_markerTile;
    core::ptr<render::Tile> m_pointerYesTile;
    core::ptr<render::Tile> m_pointerNoTile;
    core::ptr<game::Sprite> m_pointerYes;
    core::ptr<game::Sprite> m_pointerNo;
    core::ptr<render::Tile> m_lockTile;
    bool m_finished = false;
    core::ptr<effects::Effect> m_traceEffect;
    bool m_demo = false;
    DemoPlayback m_playback;
    effects::EffectPlayer m_effects;
    // What "on_undo_change" last said: -1 before the first frame.
    int32_t m_undoOffered = -1;
    EndSequence m_end;
    // The element's "remc_delay": every board of the window takes it into its rules.
    uint32_t m_colorRemovalDelay = 2000;
    uint32_t m_lastPressTime = 0;
    // What this window registered, by name, to withdraw and detach when it dies.
    std::vector<std::pair<std::string, core::ptr<GameCommand>>> m_commands;
};

} // namespace vodad
