// An image file loaded through the texture cache by the renderer on the fake device: decoded,
// converted to the texture format and padded to a power of two. Inputs of odd length load as
// 16-bit textures.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
