// A cell map (the board's shape, "1" a cell and "-" a hole, a line a row, "." last) read over a
// board full of balls: it only empties places of the board, and the board then plays a few
// frames.

#include "fuzz/support/Board.h"
#include "fuzz/support/BoardWindow.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/cells.map", data, size);
    const std::unique_ptr<vodad::BoardState> board = fuzz::MakeBoard();
    board->ParseBoardText("!18;12;" + std::string(216, '1') + ";" + std::string(216, '1') + ";");
    board->ReadCellMap("fuzz/cells.map");
    fuzz::CheckBoard(*board);
    for (int32_t y = 0; y < board->Height(); ++y)
        for (int32_t x = 0; x < board->Width(); ++x)
            if (const core::ptr<vodad::Ball>& ball = board->BallAt(x, y))
                fuzz::Check(ball->kind == 1, "only the balls there before");
    fuzz::PlayFrames(*board, 2);
    return 0;
}
