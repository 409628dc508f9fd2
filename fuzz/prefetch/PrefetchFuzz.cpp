// A prefetch list ("data/txprefetch": "\r\n"-separated names of textures, screens and sounds) read
// by the application once the player leaves the first screen, which loads the entries decoded so
// far a few milliseconds a frame; whatever the list, the steps come to an end.

#include "app/shell/Prefetch.h"
#include "fuzz/support/AssetLoading.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"

#include <chrono>
#include <thread>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    fuzz::ReadyAssetLoading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("data/txprefetch", data, size);
    app::Prefetch prefetch("data/txprefetch");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!prefetch.Done() && std::chrono::steady_clock::now() < until)
    {
        prefetch.Step(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fuzz::Check(prefetch.Done(), "the steps come to an end");
    fuzz::ForgetFakeDraws();
    return 0;
}
