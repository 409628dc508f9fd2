// A bitmap font definition (either form) read on the fake renderer, measuring and laying out a
// text of every byte code.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/TextLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FakeRenderer();
    const fuzz::LoaderInput input("fuzz/font.xml", data, size);
    render::FontBMF font(
        core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size), "fuzz/font.xml"));
    std::string text;
    for (int code = 1; code < 256; ++code)
        text += static_cast<char>(code);
    font.GetTextWidth(text);
    font.CreateText(text, 16, math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    fuzz::ForgetFakeDraws();
    return 0;
}
