// A move log (a saved game or a demo) loaded by name into an 18 by 12 board and played back as a
// demo, frame by frame, until its records run out or the frames do.

#include "fuzz/support/Board.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/last_game.th", data, size);
    const std::unique_ptr<vodad::BoardState> board = fuzz::MakeBoard();
    board->demo = true;
    board->LoadGameLog("fuzz/last_game.th");
    const size_t records = board->moves.size();
    fuzz::Check(records <= size / 16, "every kept record came from sixteen bytes");
    for (int frame = 0; frame < 200 && board->playback_index < records; ++frame)
    {
        board->DemoStep();
        fuzz::PlayFrames(*board, 1);
    }
    fuzz::Check(board->playback_index <= records, "playback stays within the records");
    return 0;
}
