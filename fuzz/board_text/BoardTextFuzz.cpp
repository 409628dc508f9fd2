// A board text (the layout a level set or a move log carries) read into an 18 by 12 board:
// counts stay within the board, every ball stands where the board keeps it, and the board then
// plays a few frames.

#include "fuzz/support/Board.h"
#include "fuzz/support/Check.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<vodad::BoardState> board = fuzz::MakeBoard();
    board->ParseBoardText(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::Check(board->CellTotal() <= board->Width() * board->Height(),
                "no more cells than places");
    fuzz::Check(board->CellsToClearAtStart() <= board->CellTotal(), "only cells can need clearing");
    for (int32_t y = 0; y < board->Height(); ++y)
        for (int32_t x = 0; x < board->Width(); ++x)
            if (const core::ptr<vodad::Ball>& ball = board->BallAt(x, y))
                fuzz::Check(ball->x == x && ball->y == y, "a ball stands where it is kept");
    fuzz::PlayFrames(*board, 3);
    return 0;
}
