#include "compat/d3d8/Formats.h"

namespace d3d8
{

namespace
{

uint32_t Expand(uint32_t value, int bits)
{
    const uint32_t max = (1u << bits) - 1;
    return (value * 255 + max / 2) / max;
}

} // namespace

uint32_t BytesPerPixel(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
        return 4;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

bool IsTextureFormat(Format format)
{
    return BytesPerPixel(format) != 0;
}

bool IsDepthFormat(Format format)
{
    switch (format)
    {
    case Format::D16:
    case Format::D15S1:
    case Format::D24S8:
    case Format::D24X8:
    case Format::D24X4S4:
        return true;
    default:
        return false;
    }
}

uint32_t PackColor(uint32_t argb, Format format)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (format)
    {
    case Format::A8R8G8B8:
        return argb;
    case Format::X8R8G8B8:
        return argb | 0xFF000000u;
    case Format::R5G6B5:
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case Format::X1R5G5B5:
        return 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case Format::A1R5G5B5:
        return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case Format::A4R4G4B4:
        return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    default:
        return 0;
    }
}

uint32_t UnpackColor(uint32_t raw, Format format)
{
    uint32_t a = 255, r = 0, g = 0, b = 0;
    switch (format)
    {
    case Format::A8R8G8B8:
        return raw;
    case Format::X8R8G8B8:
        return raw | 0xFF000000u;
    case Format::R5G6B5:
        r = Expand(raw >> 11 & 31, 5), g = Expand(raw >> 5 & 63, 6), b = Expand(raw & 31, 5);
        break;
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
        a = format == Format::A1R5G5B5 ? (raw >> 15 & 1) * 255 : 255;
        r = Expand(raw >> 10 & 31, 5), g = Expand(raw >> 5 & 31, 5), b = Expand(raw & 31, 5);
        break;
    case Format::A4R4G4B4:
        a = Expand(raw >> 12 & 15, 4), r = Expand(raw >> 8 & 15, 4);
        g = Expand(raw >> 4 & 15, 4), b = Expand(raw & 15, 4);
        break;
    default:
        return 0;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

uint32_t VertexSize(Fvf format)
{
    if (!Has(format, Fvf::Xyz))
        return 0;
    uint32_t size = 12;
    if (Has(format, Fvf::Diffuse))
        size += 4;
    if (Has(format, Fvf::Specular))
        size += 4;
    if (Has(format, Fvf::Tex2))
        size += 16;
    else if (Has(format, Fvf::Tex1))
        size += 8;
    return size;
}

uint32_t VertexCount(PrimitiveType type, uint32_t primitiveCount)
{
    if (primitiveCount == 0)
        return 0;
    switch (type)
    {
    case PrimitiveType::PointList:
        return primitiveCount;
    case PrimitiveType::LineList:
        return primitiveCount * 2;
    case PrimitiveType::LineStrip:
        return primitiveCount + 1;
    case PrimitiveType::TriangleList:
        return primitiveCount * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitiveCount + 2;
    }
    return 0;
}

} // namespace d3d8
