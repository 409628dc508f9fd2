#pragma once

#include "compat/d3d8/Matrix.h"
#include "compat/d3d8/Types.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace d3d8
{

class IIndexBuffer;
class ISurface;
class ITexture;
class IVertexBuffer;

// The rendering device with Direct3D 8's fixed-function semantics: every state starts at its
// documented default and stays until it is set again, draws outside a scene are ignored, and the
// back buffer keeps its contents between frames.
class IDevice
{
public:
    virtual ~IDevice() = default;

    virtual Result GetDeviceCaps(Caps& caps) const = 0;
    virtual Result TestCooperativeLevel() = 0;
    // Applies new presentation parameters; every state returns to its default, resources stay.
    virtual Result Reset(const PresentParameters& params) = 0;
    virtual Result GetPresentParameters(PresentParameters& params) const = 0;

    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    virtual Result Present() = 0;
    // color is 0xAARRGGBB; clears the whole back buffer whatever the masks and clip planes say.
    virtual Result Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil) = 0;

    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual Result GetRenderState(RenderState state, uint32_t& value) const = 0;
    virtual Result SetTextureStageState(uint32_t stage, TextureStageState state,
                                        uint32_t value) = 0;
    virtual Result GetTextureStageState(uint32_t stage, TextureStageState state,
                                        uint32_t& value) const = 0;

    // Enumerated values (Cull::None, Blend::One, ...) without casts at each call.
    template <class E, class = std::enable_if_t<std::is_enum<E>::value>>
    Result SetRenderState(RenderState state, E value)
    {
        return SetRenderState(state, static_cast<uint32_t>(value));
    }
    template <class E, class = std::enable_if_t<std::is_enum<E>::value>>
    Result SetTextureStageState(uint32_t stage, TextureStageState state, E value)
    {
        return SetTextureStageState(stage, state, static_cast<uint32_t>(value));
    }

    // The device does not own a bound texture or buffer; destroying one unbinds it.
    virtual Result SetTexture(uint32_t stage, ITexture* texture) = 0;
    virtual ITexture* GetTexture(uint32_t stage) const = 0;

    virtual Result SetTransform(TransformType type, const Matrix& matrix) = 0;
    // The new matrix is matrix * current: matrix acts first.
    virtual Result MultiplyTransform(TransformType type, const Matrix& matrix) = 0;
    virtual Result GetTransform(TransformType type, Matrix& matrix) const = 0;
    // In world space; enabled by the bits of RenderState::ClipPlaneEnable.
    virtual Result SetClipPlane(uint32_t index, const Plane& plane) = 0;
    virtual Result GetClipPlane(uint32_t index, Plane& plane) const = 0;

    virtual Result SetVertexFormat(Fvf format) = 0;
    virtual Fvf GetVertexFormat() const = 0;
    virtual Result SetStreamSource(uint32_t stream, IVertexBuffer* buffer, uint32_t stride) = 0;
    virtual Result SetIndices(IIndexBuffer* buffer, uint32_t baseVertexIndex) = 0;

    virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                 uint32_t primitiveCount) = 0;
    virtual Result DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                        uint32_t startIndex, uint32_t primitiveCount) = 0;
    // Draws from the caller's memory; afterwards stream 0 is unbound.
    virtual Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                   const void* vertices, uint32_t stride) = 0;

    // Null on failure. The caller owns the result; released after the device is gone, it does
    // nothing more.
    virtual std::unique_ptr<IVertexBuffer> CreateVertexBuffer(uint32_t length, Usage usage,
                                                              Fvf format, Pool pool) = 0;
    virtual std::unique_ptr<IIndexBuffer> CreateIndexBuffer(uint32_t length, Usage usage,
                                                            Format format, Pool pool) = 0;
    // One level whatever levels asks for; A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5 or
    // A4R4G4B4.
    virtual std::unique_ptr<ITexture> CreateTexture(uint32_t width, uint32_t height,
                                                    uint32_t levels, Usage usage, Format format,
                                                    Pool pool) = 0;

    // An A8R8G8B8 surface becomes the mouse cursor image.
    virtual Result SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image) = 0;
    // Returns whether the cursor was shown before.
    virtual bool ShowCursor(bool show) = 0;

    // For tests: the back buffer, rows top first, pixels 0xAARRGGBB.
    virtual std::vector<uint32_t> ReadBackBuffer() = 0;
};

} // namespace d3d8
