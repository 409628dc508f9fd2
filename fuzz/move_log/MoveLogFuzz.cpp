// A move log (a saved game or a demo) played by a demo board window, frame by frame as the game
// plays it, until its records run out or the frames do; the board's invariants are checked after
// every frame.

#include "fuzz/support/BoardWindow.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/last_game.th", data, size);
    const core::ptr<vodad::Game> window =
        fuzz::MakeBoardWindow(R"(demo="true" demolist="fuzz/last_game.th")");
    const size_t records = window->GetBoard().GameLog().moves.size();
    fuzz::Check(records <= size / 16, "every kept record came from sixteen bytes");
    fuzz::CheckBoard(window->GetBoard());
    // Half-second frames: a record a second, and a move's path walked within one frame.
    fuzz::PlayWindowFrames(*window, 4 * static_cast<int>(records) + 8, 501,
                           [&] { return window->GetBoard().GameLog().playback_index > records; });
    return 0;
}
