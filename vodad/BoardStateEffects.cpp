/*
 * Keeps one process-wide table of named effect templates, filled from data/effects/<name>.xml by
 * the first LoadEffects call and emptied by ReleaseEffects. PlayEffect looks a name up, clones the
 * template, offsets the point by the board origin, tells the observer and hands the clone to the
 * effect player. The cell and end-sequence helpers only work out the point. A name missing from
 * the table, or played before loading, does nothing.
 */
#include "vesk/audio/Device.h"
#include "vesk/effects/Effect.h"
#include "vodad/BoardState.h"

#include <utility>

namespace vodad
{
namespace
{

using EffectTable = std::vector<std::pair<std::string, core::ptr<effects::Effect>>>;

// The named templates shared by every board, in loading order; empty until the first load.
EffectTable& Table()
{
    static EffectTable table;
    return table;
}

std::vector<std::string> TableNames()
{
    // Seven fixed names come first, then the numbered families built in loops. EffectNames returns
    // this same list, so a name added here is both loaded and reported.
    std::vector<std::string> names = {"10", "20", "30", "40", "50", "remove", "remove_big"};
    for (int i = 1; i <= 5; ++i)
        names.push_back("remove_cascade" + std::to_string(i));
    for (int i = 0; i <= 6; ++i)
        names.push_back("remove_ball" + std::to_string(i));
    for (const char* name : {"remove_hameleon", "remove_bomb", "remove_bad", "remove_freeze"})
        names.emplace_back(name);
    for (int i = 0; i <= 5; ++i)
        names.push_back("remove_rc" + std::to_string(i));
    for (const char* name : {"move_start", "move_end", "move_setdest", "move_wrong", "unlock",
                             "start_bomb", "explosion", "explosion_big", "cell_remove", "on_win",
                             "on_lose", "cell_swap", "cell_swap2"})
        names.emplace_back(name);
    return names;
}

// Exact-name linear search; it returns an empty pointer when the name is absent or nothing is
// loaded yet.
core::ptr<effects::Effect> FindTemplate(const std::string& name)
{
    for (const auto& [entry, effect] : Table())
        if (entry == name)
            return effect;
    return {};
}

} // namespace

void BoardState::LoadEffects()
{
    // A filled table means an earlier board already loaded it. Loading again would append
    // duplicates that FindTemplate, which stops at the first match, never reaches.
    if (!Table().empty())
        return;
    for (const std::string& name : TableNames())
        Table().emplace_back(name,
                             core::make_ptr<effects::Effect>("data/effects/" + name + ".xml"));
}

void BoardState::ReleaseEffects()
{
    Table().clear();
}

std::vector<std::string> BoardState::EffectNames()
{
    return TableNames();
}

void BoardState::PlayEffect(const std::string& name, const math::Vec2& point)
{
    const core::ptr<effects::Effect> effect = FindTemplate(name);
    if (!effect)
        return;
    const math::Vec2 at = point + m_origin;
    // The shared template itself is never positioned or played; each call plays what Clone
    // returns.
    core::ptr<effects::Effect> clone(effect->Clone());
    clone->SetPosition(at);
    if (m_effectObserver)
        m_effectObserver(name, at);
    m_effects.Play(clone);
}

void BoardState::PlayEffectOnCell(const std::string& name, int32_t x, int32_t y)
{
    PlayEffect(name, CellCentre(x, y));
}

void BoardState::PlayEffectAt(int32_t x, int32_t y)
{
    // Unlike PlayEffectOnCell, this uses the cell's top-left corner (x times cell width, y times
    // cell height), not its centre.
    PlayEffect("start_bomb",
               {static_cast<float>(x) * m_cellWidth, static_cast<float>(y) * m_cellHeight});
}

void BoardState::PlayWinSequence()
{
    PlayEndSequence("on_win", "data/music/win.ogg");
}

void BoardState::PlayLoseSequence()
{
    PlayEndSequence("on_lose", "data/music/lose.ogg");
}

void BoardState::PlayEndSequence(const std::string& effect, const std::string& music)
{
    // Board centre shifted by half a cell: with 8 columns of width 40, x is 8*40*0.5 + 20 = 180.
    PlayEffect(effect, {static_cast<float>(Width()) * m_cellWidth * 0.5f + m_cellWidth * 0.5f,
                        static_cast<float>(Height()) * m_cellHeight * 0.5f + m_cellHeight * 0.5f});
    audio::Device::Get().PlayMusicFile(music, false);
}

} // namespace vodad
