// An image file decoded twice, over memory filled with zeros and then with ones: the picture must
// come out the same, or be refused both times. Then loaded through the texture cache by the
// renderer on the fake device: decoded, converted to the texture format and padded to a power of
// two. Inputs of odd length load as 16-bit textures.

#include "compat/d3d8/TextureLoader.h"
#include "fuzz/support/Check.h"
#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FilledMemory.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"

namespace
{

struct Decoded
{
    bool decoded = false;
    d3d8::DecodedImage image;
};

Decoded DecodeOver(uint8_t fill, const uint8_t* data, size_t size)
{
    const fuzz::FilledMemory memory(fill);
    Decoded result;
    result.decoded = d3d8::DecodeImage(data, size, result.image);
    return result;
}

bool Same(const Decoded& one, const Decoded& other)
{
    return one.decoded == other.decoded && one.image.width == other.image.width &&
           one.image.height == other.image.height && one.image.hasAlpha == other.image.hasAlpha &&
           one.image.pixels == other.image.pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Check(Same(DecodeOver(0x00, data, size), DecodeOver(0xFF, data, size)),
                "a picture decodes the same over any memory");
    fuzz::FakeRenderer().SetTextureMode(size % 2 == 1 ? 2 : 4);
    const fuzz::LoaderInput input("fuzz/image.png", data, size);
    if (const core::ptr<render::ITexture> texture =
            render::TextureCache::Get().Get("fuzz/image.png"))
    {
        texture->Lock(true);
        texture->GetPixel(texture->GetWidth() - 1, texture->GetHeight() - 1);
        texture->Unlock();
    }
    return 0;
}
