/*
 * Declares the value types shared by the device layer: result codes, formats, pools, resource
 * kinds, render and stage states with their values, and plain descriptor structs. Bit-set enums
 * opt into the | operator and Has through the IsFlags trait, so no other scoped enum gets them.
 * The states are indexed by their enums, and their values are stored as uint32_t.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

struct SDL_Window;

namespace d3d8
{

enum class Result
{
    Ok,
    Fail,
    InvalidCall,
    NotAvailable,
    OutOfMemory,
    DeviceLost,
    DeviceNotReset,
};

inline bool Succeeded(Result result)
{
    // Only Ok counts as success; every other code is failure.
    return result == Result::Ok;
}

enum class Format : uint32_t
{
    // Passed as a texture format, Unknown means keep the image file's own format.
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    D16,
    D15S1,
    D24S8,
    D24X8,
    D24X4S4,
    // Index formats describe index buffers; IndexBufferDesc defaults to Index16.
    Index16,
    Index32,
};

enum class Pool
{
    Default,
    Managed,
    SystemMem,
};

enum class ResourceType
{
    Surface,
    Texture,
    VertexBuffer,
    IndexBuffer,
};

enum class ImageFileFormat
{
    Bmp,
    Jpg,
    Tga,
    Png,
    Dds,
    Ppm,
    Dib,
};

// Bit sets; combine with | and test with Has().
enum class Usage : uint32_t
{
    None = 0,
    RenderTarget = 1,
    DepthStencil = 2,
    WriteOnly = 4,
    Dynamic = 8,
};

enum class Lock : uint32_t
{
    None = 0,
    // Lock with ReadOnly and TextureBase skips the upload at unlock.
    ReadOnly = 1,
    Discard = 2,
    NoOverwrite = 4,
};

enum class ClearFlags : uint32_t
{
    None = 0,
    Target = 1,
    ZBuffer = 2,
    Stencil = 4,
};

// What a device asks of a texture's sides.
enum class TextureCaps : uint32_t
{
    None = 0,      // any size
    Pow2 = 1,      // each side a power of two
    SquareOnly = 2 // both sides the same
};

// Fixed-function vertex layout, fields in this order: position, diffuse, specular, texture sets.
enum class Fvf : uint32_t
{
    None = 0,
    Xyz = 1,
    Diffuse = 2,
    Specular = 4,
    Tex1 = 8,
    Tex2 = 16,
};

// False for any enum by default; each specialisation below opts one bit-set enum in.
template <class E> struct IsFlags : std::false_type
{
};
template <> struct IsFlags<Usage> : std::true_type
{
};
template <> struct IsFlags<Lock> : std::true_type
{
};
template <> struct IsFlags<ClearFlags> : std::true_type
{
};
template <> struct IsFlags<Fvf> : std::true_type
{
};
template <> struct IsFlags<TextureCaps> : std::true_type
{
};

// enable_if removes this operator for enums not opted in, so Result or Format values cannot be
// combined by mistake.
template <class E, class = std::enable_if_t<IsFlags<E>::value>> constexpr E operator|(E a, E b)
{
    return static_cast<E>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// True only when every bit of flag is in set: Has(ReadOnly | Discard, ReadOnly) is true,
// Has(Discard, ReadOnly | Discard) is false, and Has(anything, None) is always true.
template <class E, class = std::enable_if_t<IsFlags<E>::value>> constexpr bool Has(E set, E flag)
{
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) ==
           static_cast<uint32_t>(flag);
}

enum class RenderState
{
    ZEnable,
    ZWriteEnable,
    ZFunc,
    CullMode,
    Lighting,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    BlendOp,
    StencilEnable,
    StencilFail,
    StencilZFail,
    StencilPass,
    StencilFunc,
    StencilRef,
    StencilMask,
    StencilWriteMask,
    ClipPlaneEnable,
    ColorWriteEnable,
    // Count is the number of states before it, usable as a table size.
    Count,
};

enum class TextureStageState
{
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TexCoordIndex,
    AddressU,
    AddressV,
    MagFilter,
    MinFilter,
    MipFilter,
    // As for RenderState, Count is the number of stage states.
    Count,
};

// Values of the states above; a state holds them as uint32_t.
enum class Cmp : uint32_t
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

enum class Blend : uint32_t
{
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

enum class BlendOp : uint32_t
{
    Add,
    Subtract,
    RevSubtract,
    Min,
    Max,
};

enum class Cull : uint32_t
{
    None,
    Clockwise,
    CounterClockwise,
};

enum class StencilOp : uint32_t
{
    Keep,
    Zero,
    Replace,
    IncrSat,
    DecrSat,
    Invert,
    Incr,
    Decr,
};

enum class TextureOp : uint32_t
{
    Disable,
    SelectArg1,
    SelectArg2,
    Modulate,
};

enum class TextureArg : uint32_t
{
    Diffuse,
    Current,
    Texture,
    Specular,
};

enum class TextureFilter : uint32_t
{
    None,
    Point,
    Linear,
    Anisotropic,
};

enum class TextureAddress : uint32_t
{
    Wrap,
    Mirror,
    Clamp,
};

// Colour-write bits of RenderState::ColorWriteEnable.
enum ColorWrite : uint32_t
{
    ColorWriteRed = 1,
    ColorWriteGreen = 2,
    ColorWriteBlue = 4,
    ColorWriteAlpha = 8,
    // All four bits above: 1 + 2 + 4 + 8.
    ColorWriteAll = 15,
};

enum class TransformType
{
    World,
    View,
    Projection,
};

enum class PrimitiveType
{
    PointList,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    TriangleFan,
};

enum class SwapEffect
{
    Discard,
    Flip,
    Copy,
};

enum class PresentInterval
{
    Default,
    Immediate,
    One,
};

struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
};

struct AdapterIdentifier
{
    std::string driver;
    std::string description;
    uint32_t driverVersionHigh = 0; // product << 16 | version
    uint32_t driverVersionLow = 0;  // subversion << 16 | build
};

struct PresentParameters
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 1;
    uint32_t multiSampleType = 0;
    SwapEffect swapEffect = SwapEffect::Copy;
    SDL_Window* deviceWindow = nullptr; // null: the device makes a hidden window of its own
    bool windowed = true;               // false: desktop-sized full screen, the image scaled
    bool enableAutoDepthStencil = true;
    Format autoDepthStencilFormat = Format::D24S8;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    PresentInterval presentationInterval = PresentInterval::Default;
};

struct Caps
{
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t maxUserClipPlanes = 0;
    uint32_t maxStreams = 0;
    uint32_t maxVertexIndex = 0;
    uint32_t maxPrimitiveCount = 0;
    // Bits of TextureCaps; None means any texture size is accepted.
    TextureCaps textureCaps = TextureCaps::None;
};

struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    // Right and bottom are exclusive, as LockLevel requires left below right and top below bottom.
    int32_t right = 0;
    int32_t bottom = 0;
};

struct LockedRect
{
    // Bytes from one row to the next, which covers the whole texture row even when only part of it
    // is locked.
    int32_t pitch = 0;
    void* bits = nullptr;
};

struct SurfaceDesc
{
    Format format = Format::Unknown;
    ResourceType type = ResourceType::Surface;
    Usage usage = Usage::None;
    Pool pool = Pool::Managed;
    // Bytes of the whole level, width times height times bytes per pixel.
    uint32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct VertexBufferDesc
{
    Usage usage = Usage::None;
    Pool pool = Pool::Managed;
    uint32_t size = 0;
    Fvf fvf = Fvf::None;
};

struct IndexBufferDesc
{
    Format format = Format::Index16;
    Usage usage = Usage::None;
    Pool pool = Pool::Managed;
    uint32_t size = 0;
};

// What an image file held, as the texture loader reports it.
struct ImageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t mipLevels = 0;
    Format format = Format::Unknown;
    ResourceType resourceType = ResourceType::Texture;
    ImageFileFormat imageFileFormat = ImageFileFormat::Bmp;
};

// a*x + b*y + c*z + d*w; points where it is negative are clipped away.
struct Plane
{
    // With (0, 0, 1, 0), a point at z = -1 gives -1 and is clipped, one at z = 0 gives 0 and
    // stays.
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    // Exact float comparison: 0 and -0 compare equal, and a plane holding NaN never equals
    // anything, itself included.
    bool operator==(const Plane& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
    bool operator!=(const Plane& o) const { return !(*this == o); }
};

} // namespace d3d8
