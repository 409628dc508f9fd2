// A preload list ("data/txpreload": "\r\n"-separated names of textures, screens and sounds) read
// by the application's preload, which loads each entry into the cache its suffix chooses behind
// the logo screen, a frame each; the progress ends at the whole when the list names anything.

#include "app/shell/OrlApp.h"
#include "app/shell/Services.h"
#include "fuzz/support/AssetLoading.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RootWindow.h"

#include <memory>

namespace
{

// Preload needs none of the machine's services.
class NoServices final : public app::Services
{
public:
    void InstallAudio() override {}
    void InstallInput() override {}
    void InstallScript() override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    fuzz::ReadyAssetLoading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("data/txpreload", data, size);
    core::Context::Get().Set("reload_progress", core::Value(0.0f));
    app::OrlApp app(std::make_unique<NoServices>());
    app.Preload();
    fuzz::Check(core::Context::Get().Get("reload_progress").AsFloat() == 1.0f,
                "the progress ends at the whole");
    fuzz::ForgetFakeDraws();
    gui::RootWindow::Destroy();
    return 0;
}
