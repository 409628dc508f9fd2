#pragma once

#include "compat/d3d8/Matrix.h"
#include "compat/d3d8/Types.h"
#include "vesk/render/Render.h"

#include <functional>
#include <memory>
#include <vector>

struct SDL_Window;

namespace d3d8
{
class IAdapter;
class IDevice;
class IVertexBuffer;
} // namespace d3d8

namespace render
{

// The renderer on the Direct3D 8 style device of compat/d3d8: device creation with the display
// mode and depth-buffer choice, lost-device handling and resets, the frame bracket, the 2-D view,
// matrices, blend modes, filters, clipping, stencil masks, colour overrides, textures, buffers and
// the hardware cursor. Every resource lives in the managed pool, so a reset re-creates nothing.
class RenderD3D8 : public Render::Implementation
{
public:
    // Makes the adapter for a back buffer of the given size, or null. The default is the OpenGL
    // adapter over SDL; tests pass a fake one.
    using AdapterFactory = std::function<std::unique_ptr<d3d8::IAdapter>(int width, int height)>;
    // The window to draw into; null lets the device make a hidden window of its own. The default
    // asks the installed platform.
    using WindowSource = std::function<SDL_Window*()>;

    explicit RenderD3D8(AdapterFactory adapterFactory = {}, WindowSource windowSource = {});
    ~RenderD3D8() override;
    RenderD3D8(const RenderD3D8&) = delete;
    RenderD3D8& operator=(const RenderD3D8&) = delete;

    bool Init(int width, int height, int bpp, bool fullscreen) override;
    void ResetDevice() override;
    bool SetMode(int width, int height, int bpp, bool fullscreen) override;
    bool Resize(int width, int height) override;
    bool SetFullscreen(bool fullscreen) override;
    void BeginFrame() override;
    void EndFrame() override;
    void Clear() override;
    void ForceReset() override;
    bool IsInFrame() override { return m_inFrame; }
    void Flush() override {}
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

    core::ptr<ITexture> CreateTexture(const core::ptr<io::IStream>& stream) override;
    std::unique_ptr<io::PendingFile> ReadTexture(const core::ptr<io::IStream>& stream) override;
    core::ptr<ITexture> CreateTextureFrom(std::unique_ptr<io::PendingFile> file) override;
    core::ptr<ITexture> CreateEmptyTexture(int width, int height) override;

    void SetBlendMode(BlendMode mode) override;
    void SetTextureFilter(TextureFilter filter) override;
    BlendMode GetBlendMode() override { return m_blendMode; }
    TextureFilter GetTextureFilter() override { return m_textureFilter; }

    void SetClipRect(const math::Rect& rect) override;
    void DisableClip() override;
    math::Rect GetClipRect() override { return m_clipRect; }
    void PushClipRect() override;
    void PopClipRect() override;

    void EnableStencilTest() override;
    void DisableStencilTest() override;
    void ClearStencil() override;
    void BeginStencilWrite() override;
    void EndStencilWrite() override;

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

    void SetColorOverride(const math::Color& color) override;
    void ResetColorOverride() override;
    void SetAlphaOverride(float alpha) override;
    void ResetAlphaOverride() override;
    void PushColorOverride() override;
    void PopColorOverride() override;
    void PushOpacity(float share) override;
    void PopOpacity() override;
    float GetOpacity() const { return m_opacity; }

    void SetCursor(const core::ptr<ITexture>& texture) override;

    // Releases the device and the adapter (before the window they draw into goes); Init may
    // follow again.
    void Shutdown();

    // Display formats ranked from 0 (unknown) to 5 (A8R8G8B8); the rank also picks the name.
    static int FormatRank(d3d8::Format format);
    static const char* FormatName(d3d8::Format format);
    bool CheckDepthFormat(d3d8::Format adapterFormat, d3d8::Format depthFormat) const;

    d3d8::IDevice* GetDevice() const { return m_device.get(); }
    d3d8::IVertexBuffer* GetRectBuffer() const { return m_rectBuffer.get(); }
    const d3d8::PresentParameters& GetActiveParameters() const;
    int GetTextureMode() const { return m_textureMode; }

private:
    // Picks the first depth format the adapter takes with the back buffer, for both parameter
    // sets; none leaves depth off.
    void ChooseDepthFormat();
    // The device for the active parameters, and its rectangle buffer; false (logged) without one.
    bool CreateDevice(int width, int height);
    void CreateRectBuffer();
    void ApplyClipPlanes();
    // The world and view transforms alike: the device holds the current matrix, the stack the
    // ones saved by Push. Without a device the current matrix reads as the identity.
    void PushMatrix(d3d8::TransformType type, std::vector<d3d8::Matrix>& stack);
    void PopMatrix(d3d8::TransformType type, std::vector<d3d8::Matrix>& stack);
    void SetMatrix(d3d8::TransformType type, const math::Matrix4& matrix);
    void MultiplyMatrix(d3d8::TransformType type, const math::Matrix4& matrix);
    math::Matrix4 GetMatrix(d3d8::TransformType type) const;
    // The colour DrawTexture and DrawTile put on screen: the overrides in force applied.
    math::Color OverriddenColor(const math::Color& color) const;
    void DrawRect(const math::Rect& target, const math::Color& color, ITexture* texture,
                  const math::Rect& uv);
    void DrawQuad(const math::Quad& quad, const math::Color& color, ITexture* texture,
                  const math::Rect& uv);
    // A packed colour with its alpha times the opacity in force.
    uint32_t Faded(uint32_t argb) const;
    // The vertices in use of a buffer, their colours faded, for a draw from memory while the
    // opacity is below 1; empty when the buffer cannot be read.
    const std::vector<uint8_t>& FadedCopy(d3d8::IVertexBuffer* buffer, int count);

    AdapterFactory m_adapterFactory;
    WindowSource m_windowSource;
    std::unique_ptr<d3d8::IAdapter> m_adapter;
    std::unique_ptr<d3d8::IDevice> m_device;
    int m_width = 0;
    int m_height = 0;
    float m_viewWidth = 0.0f;
    float m_viewHeight = 0.0f;
    std::vector<d3d8::Matrix> m_worldStack;
    std::vector<d3d8::Matrix> m_viewStack;
    int m_textureMode = 4;
    math::Rect m_clipRect;
    bool m_clipEnabled = false;
    std::vector<math::Rect> m_clipStack;
    bool m_inFrame = false;
    bool m_fullscreenActive = false;
    d3d8::PresentParameters m_windowedParameters;
    d3d8::PresentParameters m_fullscreenParameters;
    std::unique_ptr<d3d8::IVertexBuffer> m_rectBuffer;
    bool m_colorOverride = false;
    bool m_alphaOverride = false;
    math::Color m_overrideColor;
    std::vector<bool> m_colorOverrideStack;
    std::vector<bool> m_alphaOverrideStack;
    std::vector<math::Color> m_overrideColorStack;
    float m_opacity = 1.0f;
    std::vector<float> m_opacityStack;
    std::vector<uint8_t> m_fadedVertices;
    BlendMode m_blendMode = BlendMode::Alpha;
    TextureFilter m_textureFilter = TextureFilter::Point;
};

} // namespace render
