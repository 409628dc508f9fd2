// A demo list (demo file names, one a line) read by a demo board window, which then plays the
// first demo it names for a few frames: every name read lies in the demo folder.

#include "fuzz/support/BoardWindow.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/demo.list", data, size);
    const core::ptr<vodad::Game> window =
        fuzz::MakeBoardWindow(R"(demo="true" demolist="fuzz/demo.list")");
    const std::string folder = "data/demos/";
    for (const std::string& name : window->GetDemoNames())
        fuzz::Check(name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0,
                    "a demo is a named file of the demo folder");
    fuzz::PlayWindowFrames(*window, 8, 501, [] { return false; });
    return 0;
}
