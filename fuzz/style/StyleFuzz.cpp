// A style file read through the style library, as a window naming it gets it.

#include "fuzz/support/LoaderInput.h"
#include "vesk/gui/StyleLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/style.xml", data, size);
    gui::StyleLibrary::Get().Get("fuzz/style.xml");
    gui::StyleLibrary::Get().Clear();
    return 0;
}
