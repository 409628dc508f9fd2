// A preload list ("data/txpreload": "\r\n"-separated names of textures, screens and sounds) read
// by the application's preload, which loads each entry into the cache its suffix chooses behind
// the logo screen, a frame each; the progress ends at the whole, unless the list holds what names
// no file (the bytes of another file: a damaged list), which is passed over as a missing one.

#include "app/shell/OrlApp.h"
#include "app/shell/Services.h"
#include "fuzz/support/AssetLoading.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/NameList.h"

#include <algorithm>
#include <memory>
#include <string>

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
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::min(text.size(), text.find('\0')));
    const bool used = io::IsNameList("data/txpreload", core::Split(text, "\r\n"));
    fuzz::Check(core::Context::Get().Get("reload_progress").AsFloat() == (used ? 1.0f : 0.0f),
                "the progress ends at the whole, unless the list is damaged");
    fuzz::ForgetFakeDraws();
    gui::RootWindow::Destroy();
    return 0;
}
