#include "vesk/core/Log.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PlayerFile.h"
#include "vodad/BoardState.h"

namespace vodad
{
namespace
{

// A record a file may carry: its cell on the board and, for a new ball, a kind the game knows.
bool Playable(const MoveRecord& record, const game::Board<core::ptr<Ball>>& balls)
{
    if (!balls.Contains(record.x, record.y))
        return false;
    return record.kind != MoveRecord::NewBall ||
           (record.ball_kind >= BallKind::FirstColor && record.ball_kind <= BallKind::LastKind);
}

} // namespace

void BoardState::SaveGameLog(const std::string& fileName) const
{
    // A limit of no bytes reads nothing: only whether the old file may be replaced matters.
    const io::PlayerFile old(fileName, 0);
    if (old.IsUnreadable())
    {
        old.TellUnreadable();
        return;
    }
    const auto file = core::make_ptr<io::AtomicFile>(fileName);
    io::BinaryWriter writer(file);
    writer.WriteString(m_log.board_text);
    writer.WriteInt(static_cast<int32_t>(m_log.moves.size()));
    for (const MoveRecord& record : m_log.moves)
    {
        writer.WriteInt(record.kind);
        writer.WriteInt(record.ball_kind);
        writer.WriteInt(record.x);
        writer.WriteInt(record.y);
    }
    file->CommitOrWarn();
}

// Reads what the file holds whole: a damaged string or count ends the log where the data ends.
void BoardState::LoadGameLog(const std::string& fileName)
{
    m_log.playback_index = 0;
    m_log.moves.clear();
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(fileName);
    if (!stream || !stream->IsOpen())
    {
        core::Log::Get().Printf("Warning: no move log %s", fileName.c_str());
        return;
    }
    io::BinaryReader reader(stream);
    const std::string text = reader.ReadString();
    if (reader.Failed())
    {
        core::Log::Get().Printf("Warning: %s is damaged; no board kept", fileName.c_str());
        io::DamagedData::Get().Report(fileName);
        return;
    }
    ParseBoardText(text);
    const uint32_t count = reader.ReadUInt();
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i)
    {
        MoveRecord record;
        record.kind = reader.ReadInt();
        if (record.kind < MoveRecord::Select || record.kind > MoveRecord::NewBall)
            continue; // only the kind word is consumed
        record.ball_kind = reader.ReadInt();
        record.x = reader.ReadInt();
        record.y = reader.ReadInt();
        if (!reader.Failed() && Playable(record, m_grids.balls))
            m_log.moves.push_back(record);
    }
    if (reader.Failed())
    {
        core::Log::Get().Printf("Warning: %s is damaged; whole moves kept: %zu", fileName.c_str(),
                                m_log.moves.size());
        io::DamagedData::Get().Report(fileName);
    }
}

void BoardState::DemoStep()
{
    while (m_log.playback_index < m_log.moves.size())
    {
        if (m_move.phase == Phase::Moving || m_move.phase == Phase::BombFired ||
            m_move.phase == Phase::ColorRemoval)
            return;
        const MoveRecord record = m_log.moves[m_log.playback_index++];
        if (PlayRecord(record))
            return;
    }
}

// Plays one record; true when the step ends with it (a select or move record, used or retried).
bool BoardState::PlayRecord(const MoveRecord& record)
{
    const auto pointAt = [this](const MoveRecord& r)
    {
        m_graphics.PointCursorAt({(static_cast<float>(r.x) + 0.5f) * m_cellWidth,
                                  (static_cast<float>(r.y) + 0.5f) * m_cellHeight});
    };
    switch (record.kind)
    {
    case MoveRecord::Select:
        if (m_log.demo_first_select)
        {
            m_log.demo_first_select = false;
            UpdateBallStates();
        }
        if (m_move.phase != Phase::Idle)
            return true;
        if (!SelectBall(record.x, record.y))
            --m_log.playback_index; // tried again at the next step
        else
            pointAt(record);
        return true;
    case MoveRecord::Move:
        if (m_move.phase != Phase::Selected)
            return true;
        if (!MoveSelected(record.x, record.y))
            --m_log.playback_index;
        else
            pointAt(record);
        return true;
    case MoveRecord::NewBall:
        PlaceRecordedBall(record);
        return false;
    default:
        return false;
    }
}

// A record that cannot stand on the board as it is now (a hole, a taken cell, the selected ball)
// is passed over like the records the loader refuses.
void BoardState::PlaceRecordedBall(const MoveRecord& record)
{
    const bool selected = m_move.phase != Phase::Idle && record.x == m_move.selected.x &&
                          record.y == m_move.selected.y;
    if (!m_grids.cells.At(record.x, record.y).exists || m_grids.balls.At(record.x, record.y) ||
        selected)
        return;
    const core::ptr<Ball> ball = m_factory.Create(static_cast<uint32_t>(record.ball_kind));
    if (!ball)
        return;
    ball->MoveTo(record.x, record.y);
    ball->PlayNext();
    m_grids.balls.At(record.x, record.y) = ball;
    m_grids.pending.At(record.x, record.y) = true;
}

bool BoardState::IsGameOver() const
{
    if (m_log.demo && m_log.playback_index >= static_cast<uint32_t>(m_log.moves.size()) - 1u)
        return true;
    return vodad::IsFull(Spots());
}

} // namespace vodad
