#pragma once

#include "vesk/core/ptr.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"

#include <cstdint>
#include <string>

namespace bench
{

// A sprite picture of texels by texels, half transparent, with a colour gradient: blending and
// filtering both show in it. Header-only, so that the support library needs no renderer.
inline core::ptr<render::ITexture> GradientPicture(render::RenderD3D8& renderer, int texels)
{
    const core::ptr<render::ITexture> texture = renderer.CreateEmptyTexture(texels, texels);
    texture->Lock(false);
    for (int y = 0; y < texels; ++y)
        for (int x = 0; x < texels; ++x)
            texture->SetPixelValue(x, y,
                                   0x80FF0000u | static_cast<uint32_t>(x * 255 / texels) << 8 |
                                       static_cast<uint32_t>(y * 255 / texels));
    texture->Unlock();
    return texture;
}

// The same picture made in LÖVE's love.load, into the Lua global "image" (filtered to the nearest
// texel, as ours).
inline std::string LoveGradientPicture(int texels)
{
    const std::string n = std::to_string(texels);
    return "  love.graphics.setDefaultFilter('nearest', 'nearest')\n"
           "  local data = love.image.newImageData(" +
           n + ", " + n +
           ")\n"
           "  data:mapPixel(function(x, y) return 1, math.floor(x * 255 / " +
           n + ") / 255, math.floor(y * 255 / " + n +
           ") / 255, 128 / 255 end)\n"
           "  image = love.graphics.newImage(data)\n";
}

} // namespace bench
