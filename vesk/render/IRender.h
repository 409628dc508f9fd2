#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/PendingFile.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Quad.h"
#include "vesk/math/Rect.h"
#include "vesk/render/IIndexBuffer.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/RenderModes.h"

#include <memory>

namespace io
{
class IStream;
}

namespace render
{

class ITexture;
class Tile;

// The one drawing interface of the engine: a 2-D view (y down, no depth test) over the back
// buffer. Call Init once, SetViewSize before the first frame, then per frame BeginFrame, drawing,
// EndFrame. Everything but Init, SetViewSize, BeginFrame, EndFrame, ResetDevice and Clear assumes
// that Init succeeded. Objects that Create... returns belong to the caller (wrap them in
// core::ptr).
class IRender
{
public:
    virtual ~IRender() = default;

    // Device and frames.
    virtual bool Init(int /*width*/, int /*height*/, int /*bpp*/, bool /*fullscreen*/)
    {
        return false;
    }
    virtual void ResetDevice() {}
    virtual bool SetMode(int width, int height, int bpp, bool fullscreen) = 0;
    virtual bool Resize(int width, int height) = 0;
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void Clear() = 0;
    virtual void ForceReset() = 0;
    virtual bool IsInFrame() { return true; }
    virtual void Flush() {}
    // Bytes per pixel of textures made from image files afterwards: 4 or 2.
    virtual void SetTextureMode(int /*bytesPerPixel*/) {}
    // The logical view (800 by 600 in the game): projection, identity matrices, clip to the view.
    virtual void SetViewSize(float width, float height) = 0;

    // Matrices in the engine's convention (column vectors); Multiply makes the given matrix act
    // first, inside the current transform. Pops of an empty stack do nothing.
    virtual void PushWorldMatrix() = 0;
    virtual void PopWorldMatrix() = 0;
    virtual void SetWorldMatrix(const math::Matrix4& matrix) = 0;
    virtual void MultiplyWorldMatrix(const math::Matrix4& matrix) = 0;
    virtual math::Matrix4 GetWorldMatrix() = 0;
    virtual void PushViewMatrix() = 0;
    virtual void PopViewMatrix() = 0;
    virtual void SetViewMatrix(const math::Matrix4& matrix) = 0;
    virtual void MultiplyViewMatrix(const math::Matrix4& matrix) = 0;
    virtual math::Matrix4 GetViewMatrix() = 0;

    // A texture from the image file in the stream, or an empty handle (also for an empty stream).
    virtual core::ptr<ITexture> CreateTexture(const core::ptr<io::IStream>& stream) = 0;
    // The same in steps (io::PendingFile), so that the file decodes on another thread meanwhile:
    // ReadTexture reads it with the settings in force, CreateTextureFrom makes the texture of it as
    // CreateTexture would have. This base decodes while it makes the texture.
    virtual std::unique_ptr<io::PendingFile> ReadTexture(const core::ptr<io::IStream>& stream);
    virtual core::ptr<ITexture> CreateTextureFrom(std::unique_ptr<io::PendingFile> file);
    // An A8R8G8B8 texture of undefined content; never empty on a started renderer.
    virtual core::ptr<ITexture> CreateEmptyTexture(int width, int height) = 0;

    virtual void SetBlendMode(BlendMode mode) = 0;
    virtual void SetTextureFilter(TextureFilter filter) = 0;
    virtual BlendMode GetBlendMode() = 0;
    virtual TextureFilter GetTextureFilter() = 0;

    // Clipping. The rectangle is taken through the world matrix when set; a pop restores a stored
    // rectangle and always turns clipping on.
    virtual void SetClipRect(const math::Rect& rect) = 0;
    virtual void DisableClip() = 0;
    virtual math::Rect GetClipRect() = 0;
    virtual void PushClipRect() = 0;
    virtual void PopClipRect() = 0;

    // Stencil masks: ClearStencil, EnableStencilTest, BeginStencilWrite, draw the mask (blend mode
    // BlendMode::NoColor), EndStencilWrite, draw what the mask shows, DisableStencilTest.
    virtual void EnableStencilTest() {}
    virtual void DisableStencilTest() {}
    virtual void ClearStencil() {}
    virtual void BeginStencilWrite() {}
    virtual void EndStencilWrite() {}

    // Rectangles and quadrilaterals in view units. The uv rectangles address the image from 0 to 1
    // and are scaled by the texture's u and v scales; a null texture draws the plain colour.
    virtual void FillRect(const math::Rect& target, const math::Color& color) = 0;
    virtual void DrawTexture(const math::Rect& target, const math::Color& color, ITexture* texture,
                             const math::Rect& uv) = 0;
    virtual void DrawTile(const math::Rect& target, const Tile& tile) = 0;
    virtual void FillQuad(const math::Quad& quad, const math::Color& color) = 0;
    virtual void DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                                 ITexture* texture, const math::Rect& uv) = 0;
    virtual void DrawTileQuad(const math::Quad& quad, const Tile& tile) = 0;
    virtual void DrawDualTextureQuad(const math::Rect& target, const math::Color& firstColor,
                                     ITexture* firstTexture, const math::Rect& uv,
                                     const math::Color& secondColor, ITexture* secondTexture) = 0;

    // Triangle lists; never null on a started renderer.
    virtual std::unique_ptr<IVertexBuffer> CreateVertexBuffer(int count) = 0;
    virtual void DrawVertexBuffer(IVertexBuffer* vertices, ITexture* texture) = 0;
    virtual std::unique_ptr<IIndexBuffer> CreateIndexBuffer(int count) = 0;
    virtual void DrawIndexed(IVertexBuffer* vertices, IIndexBuffer* indices, ITexture* texture) = 0;

    // Tinting of DrawTexture and DrawTile: the colour override replaces the colour (alpha
    // included), the alpha override then replaces the alpha; Push and Pop save and restore both.
    virtual void SetColorOverride(const math::Color& /*color*/) {}
    virtual void ResetColorOverride() {}
    virtual void SetAlphaOverride(float /*alpha*/) {}
    virtual void ResetAlphaOverride() {}
    virtual void PushColorOverride() {}
    virtual void PopColorOverride() {}
    // Every draw until the matching PopOpacity puts its colours on with their alpha times the
    // share (0 to 1), overrides applied; pushes nest by multiplying, so that a window fades in
    // with everything drawn inside it, texts and other triangle lists included (indexed meshes
    // excepted: the board's grid never fades).
    virtual void PushOpacity(float /*share*/) {}
    virtual void PopOpacity() {}

    // The hardware mouse cursor, hot spot at its top-left corner.
    virtual void SetCursor(const core::ptr<ITexture>& /*texture*/) {}
};

} // namespace render
