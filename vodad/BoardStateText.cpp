/*
 * Loads a board from its text form. The cell layer fills the cell grid, and cells are counted over
 * the header's area clipped to the board. Balls are created from the ball layer's kinds, and the
 * lock layer marks which of them are locked. Outside demo playback, each placed ball is also
 * queued as appeared.
 */
#include "vesk/core/Convert.h"
#include "vodad/BoardState.h"
#include "vodad/BoardTextLayers.h"

#include <algorithm>

namespace vodad
{
namespace
{

// A layer shorter than the header says reads as "0" past its end.
char KeyAt(const std::string& layer, uint64_t position)
{
    return position < layer.size() ? layer[static_cast<size_t>(position)] : '0';
}

int32_t Clip(uint32_t size, int32_t limit)
{
    // The comparison is done as unsigned, so a header of 40 against a board of 9 gives 9.
    return static_cast<int32_t>(std::min<uint32_t>(size, static_cast<uint32_t>(limit)));
}

} // namespace

void LoadCells(game::Board<BoardCell>& cells, const std::string& layer)
{
    const auto width = static_cast<int32_t>(cells.width);
    const auto height = static_cast<int32_t>(cells.height);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
        {
            // The cell layer is indexed with the board's own width, not the header's. A short
            // layer leaves the remaining cells as they were.
            const auto position = static_cast<size_t>(x) + cells.width * static_cast<size_t>(y);
            if (position >= layer.size())
                continue;
            const char key = layer[position];
            cells.At(x, y) =
                key >= '1' && key <= '9' ? BoardCell{true, key - '0'} : BoardCell{false, 0};
        }
}

// Five pieces: "!" and the width, the height, the cell layer (as wide as this board), the ball
// layer and the lock layer (both as wide as the header). A header larger than the board is
// clipped to it.
void BoardState::ParseBoardText(const std::string& text)
{
    // The text is logged and the balls are cleared before the text is checked, so a malformed text
    // still leaves an empty ball grid while the cells keep their old values.
    m_log.board_text = text;
    m_grids.balls.Fill({});
    const std::vector<std::string> pieces = core::Split(text, ";", 0, 6);
    if (pieces.size() != 5)
        return;
    // The first piece carries a leading marker character that substr(1) drops, so "!7" gives width
    // 7.
    const uint32_t width = pieces[0].empty() ? 0 : core::ParseUInt(pieces[0].substr(1));
    const uint32_t height = core::ParseUInt(pieces[1]);
    LoadCells(m_grids.cells, pieces[2]);
    const int32_t columns = Clip(width, Width());
    const int32_t rows = Clip(height, Height());
    const auto keyOf = [&](const std::string& layer, int32_t x, int32_t y)
    {
        // Lock keys are indexed with the header width: with width 7, cell (2, 1) reads key 9. The
        // 64-bit arithmetic keeps a large header from wrapping.
        return KeyAt(layer, static_cast<uint64_t>(x) +
                                static_cast<uint64_t>(width) * static_cast<uint64_t>(y));
    };

    m_grids.cell_total = 0;
    m_grids.cells_to_clear = 0;
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x)
        {
            const BoardCell& cell = m_grids.cells.At(x, y);
            m_grids.cell_total += cell.exists ? 1 : 0;
            // Only cells with counter 2 or more count toward cells_to_clear, and only cells inside
            // the clipped header area are counted at all.
            m_grids.cells_to_clear += cell.exists && cell.counter >= 2 ? 1 : 0;
        }
    const game::Board<int32_t> kinds =
        vodad::BallKinds(text, m_grids.balls.width, m_grids.balls.height);
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x)
            if (const int32_t kind = kinds.At(x, y))
                if (core::ptr<Ball> ball = m_factory.Create(static_cast<uint32_t>(kind)))
                {
                    ball->MoveTo(x, y);
                    m_grids.balls.At(x, y) = ball;
                }
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < columns; ++x)
            if (const core::ptr<Ball>& ball = m_grids.balls.At(x, y))
            {
                // The grid was emptied first, so only balls just placed from the text are visited
                // here, and each takes its lock from the lock layer.
                ball->locked = keyOf(pieces[4], x, y) == '1';
                if (!m_log.demo)
                    m_appearedBalls.push_back(ball->Clone());
            }
}

} // namespace vodad
