#pragma once

#include "vesk/render/IRender.h"

namespace render
{

// The renderer while none is installed: it starts nothing, makes nothing (empty textures, no
// buffers) and draws nothing; its matrices stay the identity and its modes what a frame starts
// with. Callers that need a texture or a buffer test what they were given, not the renderer.
class NullRender final : public IRender
{
public:
    bool SetMode(int width, int height, int bpp, bool fullscreen) override;
    bool Resize(int width, int height) override;
    bool SetFullscreen(bool fullscreen) override;
    void BeginFrame() override {}
    void EndFrame() override {}
    void Clear() override {}
    void ForceReset() override {}
    bool IsInFrame() override { return false; }
    void SetViewSize(float /*width*/, float /*height*/) override {}

    void PushWorldMatrix() override {}
    void PopWorldMatrix() override {}
    void SetWorldMatrix(const math::Matrix4& /*matrix*/) override {}
    void MultiplyWorldMatrix(const math::Matrix4& /*matrix*/) override {}
    math::Matrix4 GetWorldMatrix() override { return {}; }
    void PushViewMatrix() override {}
    void PopViewMatrix() override {}
    void SetViewMatrix(const math::Matrix4& /*matrix*/) override {}
    void MultiplyViewMatrix(const math::Matrix4& /*matrix*/) override {}
    math::Matrix4 GetViewMatrix() override { return {}; }

    core::ptr<ITexture> CreateTexture(const core::ptr<io::IStream>& stream) override;
    core::ptr<ITexture> CreateEmptyTexture(int width, int height) override;

    void SetBlendMode(BlendMode /*mode*/) override {}
    void SetTextureFilter(TextureFilter /*filter*/) override {}
    BlendMode GetBlendMode() override { return BlendMode::Alpha; }
    TextureFilter GetTextureFilter() override { return TextureFilter::Point; }

    void SetClipRect(const math::Rect& /*rect*/) override {}
    void DisableClip() override {}
    math::Rect GetClipRect() override { return math::Rect::Empty; }
    void PushClipRect() override {}
    void PopClipRect() override {}

    void FillRect(const math::Rect& target, const math::Color& color) override;
    void DrawTexture(const math::Rect& target, const math::Color& color, ITexture* texture,
                     const math::Rect& uv) override;
    void DrawTile(const math::Rect& target, const Tile& tile) override;
    void FillQuad(const math::Quad& quad, const math::Color& color) override;
    void DrawTextureQuad(const math::Quad& quad, const math::Color& color, ITexture* texture,
                         const math::Rect& uv) override;
    void DrawTileQuad(const math::Quad& quad, const Tile& tile) override;
    void DrawDualTextureQuad(const math::Rect& target, const math::Color& firstColor,
                             ITexture* firstTexture, const math::Rect& uv,
                             const math::Color& secondColor, ITexture* secondTexture) override;

    std::unique_ptr<IVertexBuffer> CreateVertexBuffer(int count) override;
    void DrawVertexBuffer(IVertexBuffer* vertices, ITexture* texture) override;
    std::unique_ptr<IIndexBuffer> CreateIndexBuffer(int count) override;
    void DrawIndexed(IVertexBuffer* vertices, IIndexBuffer* indices, ITexture* texture) override;
};

} // namespace render
