#include "vesk/render/NullRender.h"

#include "vesk/render/ITexture.h"

namespace render
{

bool NullRender::SetMode(int /*width*/, int /*height*/, int /*bpp*/, bool /*fullscreen*/)
{
    return false;
}

bool NullRender::Resize(int /*width*/, int /*height*/)
{
    return false;
}

bool NullRender::SetFullscreen(bool /*fullscreen*/)
{
    return false;
}

core::ptr<ITexture> NullRender::CreateTexture(const core::ptr<io::IStream>& /*stream*/)
{
    return {};
}

core::ptr<ITexture> NullRender::CreateEmptyTexture(int /*width*/, int /*height*/)
{
    return {};
}

void NullRender::FillRect(const math::Rect& /*target*/, const math::Color& /*color*/) {}

void NullRender::DrawTexture(const math::Rect& /*target*/, const math::Color& /*color*/,
                             ITexture* /*texture*/, const math::Rect& /*uv*/)
{
}

void NullRender::DrawTile(const math::Rect& /*target*/, const Tile& /*tile*/) {}

void NullRender::FillQuad(const math::Quad& /*quad*/, const math::Color& /*color*/) {}

void NullRender::DrawTextureQuad(const math::Quad& /*quad*/, const math::Color& /*color*/,
                                 ITexture* /*texture*/, const math::Rect& /*uv*/)
{
}

void NullRender::DrawTileQuad(const math::Quad& /*quad*/, const Tile& /*tile*/) {}

void NullRender::DrawDualTextureQuad(const math::Rect& /*target*/,
                                     const math::Color& /*firstColor*/, ITexture* /*firstTexture*/,
                                     const math::Rect& /*uv*/, const math::Color& /*secondColor*/,
                                     ITexture* /*secondTexture*/)
{
}

std::unique_ptr<IVertexBuffer> NullRender::CreateVertexBuffer(int /*count*/)
{
    return nullptr;
}

void NullRender::DrawVertexBuffer(IVertexBuffer* /*vertices*/, ITexture* /*texture*/) {}

std::unique_ptr<IIndexBuffer> NullRender::CreateIndexBuffer(int /*count*/)
{
    return nullptr;
}

void NullRender::DrawIndexed(IVertexBuffer* /*vertices*/, IIndexBuffer* /*indices*/,
                             ITexture* /*texture*/)
{
}

} // namespace render
