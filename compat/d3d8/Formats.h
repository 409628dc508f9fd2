#pragma once

#include "compat/d3d8/Types.h"

namespace d3d8
{

// Bytes per pixel of a texture format; 0 for a format that is not one.
uint32_t BytesPerPixel(Format format);
bool IsTextureFormat(Format format);
bool IsDepthFormat(Format format);
// An 0xAARRGGBB colour packed into a texture format, truncating each channel; and back.
uint32_t PackColor(uint32_t argb, Format format);
uint32_t UnpackColor(uint32_t raw, Format format);

// Bytes of one vertex; 0 for a layout the device cannot draw (it needs Xyz).
uint32_t VertexSize(Fvf format);
// How many vertices a draw of primitiveCount primitives of this type reads.
uint32_t VertexCount(PrimitiveType type, uint32_t primitiveCount);

} // namespace d3d8
