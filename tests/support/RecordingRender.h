#pragma once

#include "tests/support/FakeVertexBuffer.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Quad.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/Render.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test
{

// The renderer's state as a caller sees it, captured with every recorded call.
struct RenderState
{
    math::Matrix4 world;
    math::Matrix4 view;
    bool clipEnabled = false;
    math::Rect clipRect;
    render::BlendMode blendMode = render::BlendMode::Alpha;
    render::TextureFilter textureFilter = render::TextureFilter::Point;
    bool colorOverride = false;
    bool alphaOverride = false;
    math::Color overrideColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The product of the opacities pushed.
    float opacity = 1.0f;
    bool stencilTest = false;
    bool stencilWrite = false;
    bool inFrame = false;
};

// One call on the renderer. Only the fields that the operation takes are set:
//   Init, SetMode: width, height, bpp, fullscreen     Resize, CreateEmptyTexture: width, height
//   SetFullscreen: fullscreen                          SetViewSize: size
//   SetTextureMode, SetBlendMode, SetTextureFilter (their numbers), CreateVertexBuffer,
//   CreateIndexBuffer: value
//   Set/MultiplyWorldMatrix, Set/MultiplyViewMatrix: matrix
//   CreateTexture: text (the stream's name; empty for an empty handle), texture (the result)
//   SetClipRect: rect (as given)                       SetColorOverride: color
//   SetAlphaOverride, PushOpacity: alpha               SetCursor: texture
//   FillRect: rect, color                              DrawTexture: rect, color, texture, uv
//   DrawTile: rect and the tile's color, texture, uv   FillQuad: quad, color
//   DrawTextureQuad: quad, color, texture, uv          DrawTileQuad: quad and the tile's fields
//   DrawDualTextureQuad: rect, color, texture, uv, secondColor, secondTexture
//   DrawVertexBuffer: vertices, texture, vertexData    DrawIndexed: also indices, indexData
// vertexData and indexData are copies of the entries in use when the buffers are fakes.
struct RenderCall
{
    std::string name;
    // Getters and IsInFrame: asked, not told.
    bool query = false;
    int width = 0;
    int height = 0;
    int bpp = 0;
    bool fullscreen = false;
    int value = 0;
    float alpha = 0.0f;
    math::Vec2 size;
    math::Matrix4 matrix;
    std::string text;
    math::Rect rect;
    math::Quad quad;
    math::Rect uv;
    math::Color color;
    math::Color secondColor;
    render::ITexture* texture = nullptr;
    render::ITexture* secondTexture = nullptr;
    render::IVertexBuffer* vertices = nullptr;
    render::IIndexBuffer* indices = nullptr;
    std::vector<FakeVertexBuffer::Vertex> vertexData;
    std::vector<uint32_t> indexData;
    // The state in force when the call was made (before its own effect).
    RenderState state;

    bool IsDraw() const;
    // The colour DrawTexture and DrawTile put on screen: the overrides in force applied.
    math::Color EffectiveColor() const;
};

// A renderer that draws nothing and records every call with its arguments and the state in force,
// so that effects, windows and the game can check what they drew. It keeps the state the way the
// real renderer does (matrix stacks, clip rectangle through the world matrix, overrides, blend mode
// and filter, the frame flag) so callers that read it back behave as on screen. It makes fake
// textures and buffers: a texture from a stream takes the size of the image in it (any format
// stb_image reads), a stream that holds no image gives null.
//
//     test::RecordingRender render; // installed in a fresh render::Render until destroyed
//     widget.Draw();
//     ASSERT_EQ(render.Draws().size(), 1u);
//     EXPECT_EQ(render.Draws()[0].rect, math::Rect(10, 10, 90, 30));
class RecordingRender : public render::Render::Implementation
{
public:
    enum class Install
    {
        InFacade, // destroys the facade, installs itself in a fresh one; destroys it again at the
                  // end
        No,
    };

    explicit RecordingRender(Install install = Install::InFacade);
    ~RecordingRender() override;
    RecordingRender(const RecordingRender&) = delete;
    RecordingRender& operator=(const RecordingRender&) = delete;

    const std::vector<RenderCall>& Calls() const { return m_calls; }
    // Names of the calls in order; getters only when asked for.
    std::vector<std::string> Names(bool withQueries = false) const;
    std::vector<RenderCall> Calls(const std::string& name) const;
    // The drawing calls (rectangles, tiles, quadrilaterals, buffers) in order.
    std::vector<RenderCall> Draws() const;
    int Count(const std::string& name) const;
    // The last call of that name; throws when there is none.
    const RenderCall& Last(const std::string& name) const;
    void ClearCalls() { m_calls.clear(); }
    const RenderState& State() const { return m_state; }

    bool Init(int width, int height, int bpp, bool fullscreen) override;
    void ResetDevice() override;
    bool SetMode(int width, int height, int bpp, bool fullscreen) override;
    bool Resize(int width, int height) override;
    bool SetFullscreen(bool fullscreen) override;
    void BeginFrame() override;
    void EndFrame() override;
    void Clear() override;
    void ForceReset() override;
    bool IsInFrame() override;
    void Flush() override;
    void SetTextureMode(int bytesPerPixel) override;
    void SetViewSize(float width, float height) override;
    void PushWorldMatrix() override;
    void PopWorldMatrix() override;
    void SetWorldMatrix(const math::Matrix4& matrix) override;
    void MultiplyWorldMatrix(const math::Matrix4& matrix) override;
    math::Matrix4 GetWorldMatrix() override;
    void PushViewMatrix() override;
    void PopViewMatrix() override;
    void SetViewMatrix(const math::Matrix4& matrix) override;
    void MultiplyViewMatrix(const math::Matrix4& matrix) override;
    math::Matrix4 GetViewMatrix() override;
    core::ptr<render::ITexture> CreateTexture(const core::ptr<io::IStream>& stream) override;
    core::ptr<render::ITexture> CreateEmptyTexture(int width, int height) override;
    void SetBlendMode(render::BlendMode mode) override;
    void SetTextureFilter(render::TextureFilter filter) override;
    render::BlendMode GetBlendMode() override;
    render::TextureFilter GetTextureFilter() override;
    void SetClipRect(const math::Rect& rect) override;
    void DisableClip() override;
    math::Rect GetClipRect() override;
    void PushClipRect() override;
    void PopClipRect() override;
    void EnableStencilTest() override;
    void DisableStencilTest() override;
    void ClearStencil() override;
    void BeginStencilWrite() override;
    void EndStencilWrite() override;
    void FillRect(const math::Rect& target, const math::Color& color) override;
    void DrawTexture(const math::Rect& target, const math::Color& color, render::ITexture* texture,
                     const math::Rect& uv) override;
    void DrawTile(const math::Rect& target, const render::Tile& tile) override;
    void FillQuad(const math::Quad& quad, const math::Color& color) override;
    void DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                         render::ITexture* texture, const math::Rect& uv) override;
    void DrawTileQuad(const math::Quad& quad, const render::Tile& tile) override;
    void DrawDualTextureQuad(const math::Rect& target, const math::Color& firstColor,
                             render::ITexture* firstTexture, const math::Rect& uv,
                             const math::Color& secondColor,
                             render::ITexture* secondTexture) override;
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(int count) override;
    void DrawVertexBuffer(render::IVertexBuffer* vertices, render::ITexture* texture) override;
    std::unique_ptr<render::IIndexBuffer> CreateIndexBuffer(int count) override;
    void DrawIndexed(render::IVertexBuffer* vertices, render::IIndexBuffer* indices,
                     render::ITexture* texture) override;
    void SetColorOverride(const math::Color& color) override;
    void ResetColorOverride() override;
    void SetAlphaOverride(float alpha) override;
    void ResetAlphaOverride() override;
    void PushColorOverride() override;
    void PopColorOverride() override;
    void PushOpacity(float share) override;
    void PopOpacity() override;
    void SetCursor(const core::ptr<render::ITexture>& texture) override;

    // What Init returns.
    bool m_initResult = true;
    // BeginFrame opens no frame, as while the device is lost.
    bool m_skipFrames = false;
    // CreateTexture gives an empty handle for every stream.
    bool m_failTextures = false;
    // Bytes per pixel of textures made from streams (SetTextureMode).
    int m_textureMode = 4;
    // The last cursor set; the handle keeps the texture alive.
    core::ptr<render::ITexture> m_cursor;
    // Told the name of each call as it is recorded: a test's fake time passes in it.
    std::function<void(const std::string&)> m_onCall;

private:
    RenderCall& Record(const char* name, bool query = false);
    void ApplyClip(const math::Rect& rect);

    bool m_installed;
    std::vector<RenderCall> m_calls;
    RenderState m_state;
    std::vector<math::Matrix4> m_worldStack;
    std::vector<math::Matrix4> m_viewStack;
    std::vector<math::Rect> m_clipStack;
    struct Overrides
    {
        bool color;
        bool alpha;
        math::Color value;
    };
    std::vector<Overrides> m_overrideStack;
    std::vector<float> m_opacityStack;
};

} // namespace test
