// A localisation file loaded through the XML cache, then asked for messages, fonts and textures.

#include "fuzz/support/LoaderInput.h"
#include "vesk/settings/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/localization.xml", data, size);
    settings::Localization localization;
    localization.Load("fuzz/localization.xml");
    localization.Localize(" Start ");
    localization.FontName("big.xml");
    localization.TextureName("data/gfx/marker.png");
    return 0;
}
