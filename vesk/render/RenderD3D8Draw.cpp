#include "vesk/render/RenderD3D8.h"

namespace render
{

void RenderD3D8::FillRect(const math::Rect& /*target*/, const math::Color& /*color*/) {}

void RenderD3D8::DrawTexture(const math::Rect& /*target*/, const math::Color& /*color*/,
                             ITexture* /*texture*/, const math::Rect& /*uv*/)
{
}

void RenderD3D8::DrawTile(const math::Rect& /*target*/, const Tile& /*tile*/) {}

void RenderD3D8::FillQuad(const math::Quad& /*quad*/, const math::Color& /*color*/) {}

void RenderD3D8::DrawTextureQuad(const math::Quad& /*quad*/, const math::Color& /*color*/,
                                 ITexture* /*texture*/, const math::Rect& /*uv*/)
{
}

void RenderD3D8::DrawTileQuad(const math::Quad& /*quad*/, const Tile& /*tile*/) {}

void RenderD3D8::DrawDualTextureQuad(const math::Rect& /*target*/,
                                     const math::Color& /*firstColor*/, ITexture* /*firstTexture*/,
                                     const math::Rect& /*uv*/, const math::Color& /*secondColor*/,
                                     ITexture* /*secondTexture*/)
{
}

void RenderD3D8::DrawVertexBuffer(IVertexBuffer* /*vertices*/, ITexture* /*texture*/) {}

void RenderD3D8::DrawIndexed(IVertexBuffer* /*vertices*/, IIndexBuffer* /*indices*/,
                             ITexture* /*texture*/)
{
}

} // namespace render
