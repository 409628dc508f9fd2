#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/ISurface.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "compat/d3d8/TextureLoader.h"
#include "vesk/core/Log.h"
#include "vesk/io/IStream.h"
#include "vesk/io/ReadAll.h"
#include "vesk/math/Arithmetic.h"
#include "vesk/render/IndexBufferD3D8.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureD3D8.h"
#include "vesk/render/VertexBufferD3D8.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace render
{

namespace
{
constexpr d3d8::Fvf kEngineVertex = d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Tex1;

// Bytes for count entries of the given size, or 0 when the count is not positive or the size
// does not fit the device's 32-bit lengths.
uint32_t ByteLength(int count, int entrySize)
{
    const uint64_t bytes =
        static_cast<uint64_t>(std::max(count, 0)) * static_cast<uint64_t>(entrySize);
    return bytes <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(bytes) : 0u;
}

// 16-bit textures keep alpha except for JPEG files, which have none.
d3d8::Format TextureFormat(int textureMode, const std::string& name)
{
    if (textureMode != 2)
        return d3d8::Format::A8R8G8B8;
    const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    return jpeg ? d3d8::Format::R5G6B5 : d3d8::Format::A4R4G4B4;
}
// The square an image is padded into keeps to the image budget as well; judged from the
// header, before anything is decoded.
bool PaddedSquareFits(const std::string& bytes)
{
    d3d8::ImageInfo header;
    if (!d3d8::GetImageInfoFromFileInMemory(bytes.data(), bytes.size(), header))
        return false;
    const uint32_t longer = std::max(header.width, header.height);
    if (longer > d3d8::kMaxImagePixels)
        return false;
    const auto side = static_cast<uint64_t>(math::NextPowerOfTwo(static_cast<int>(longer)));
    return side * side <= d3d8::kMaxImagePixels;
}
} // namespace

ITexture* RenderD3D8::CreateTexture(const core::ptr<io::IStream>& stream)
{
    if (!stream)
        return nullptr;
    const std::string bytes = io::ReadAll(*stream);

    auto decoded = std::make_unique<TextureD3D8>(m_textureMode);
    const d3d8::Format format = TextureFormat(m_textureMode, stream->Name());
    std::unique_ptr<d3d8::ITexture> image;
    if (m_device && PaddedSquareFits(bytes))
        image = d3d8::CreateTextureFromFileInMemory(*m_device, bytes.data(), bytes.size(), format,
                                                    d3d8::Pool::Managed, &decoded->Info());
    if (!image)
    {
        core::Log::Get().Write("Error: D3DXCreateTextureFromFileInMemoryEx");
        return nullptr;
    }
    decoded->SetD3DTexture(std::move(image));

    // Padded into the top-left corner of the smallest power-of-two square.
    const int width = decoded->GetWidth();
    const int height = decoded->GetHeight();
    const int side = std::max(math::NextPowerOfTwo(width), math::NextPowerOfTwo(height));
    if (width == side && height == side)
        return decoded.release();

    core::Log::Get().Write("Converting texture to powerof2");
    auto padded = std::make_unique<TextureD3D8>(m_textureMode);
    std::unique_ptr<d3d8::ITexture> square =
        m_device->CreateTexture(static_cast<uint32_t>(side), static_cast<uint32_t>(side), 1,
                                d3d8::Usage::None, format, d3d8::Pool::Managed);
    if (!square)
    {
        core::Log::Get().Write("Can't create texture");
        return decoded.release();
    }
    padded->SetD3DTexture(std::move(square));
    padded->Info() = d3d8::ImageInfo();
    padded->Info().width = static_cast<uint32_t>(side);
    padded->Info().height = static_cast<uint32_t>(side);
    padded->Info().depth = 0;
    padded->Info().mipLevels = 0;

    d3d8::ISurface* source = decoded->GetD3DTexture()->GetSurfaceLevel(0);
    d3d8::LockedRect sourceRect;
    if (!source || !d3d8::Succeeded(source->LockRect(sourceRect, nullptr, d3d8::Lock::ReadOnly)))
    {
        core::Log::Get().Write("Can't lock texture surface");
        return decoded.release();
    }
    padded->Lock(false);
    if (!padded->IsLocked())
    {
        source->UnlockRect();
        return decoded.release();
    }
    const int rowLength = width * m_textureMode;
    std::vector<uint8_t> row(static_cast<size_t>(4) * static_cast<size_t>(width));
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* sourceRow = static_cast<const uint8_t*>(sourceRect.bits) +
                                   static_cast<ptrdiff_t>(y) * sourceRect.pitch;
        std::copy(sourceRow, sourceRow + rowLength, row.begin());
        padded->CopyRow(y, row.data(), rowLength);
    }
    padded->Unlock();
    source->UnlockRect();
    padded->SetScale(static_cast<float>(width) / static_cast<float>(side),
                     static_cast<float>(height) / static_cast<float>(side));
    return padded.release();
}

ITexture* RenderD3D8::CreateEmptyTexture(int width, int height)
{
    auto texture = std::make_unique<TextureD3D8>(4);
    std::unique_ptr<d3d8::ITexture> pixels;
    if (m_device && width > 0 && height > 0)
        pixels =
            m_device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                    d3d8::Usage::None, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed);
    if (!pixels)
        core::Log::Get().Write("Can't create texture");
    texture->SetD3DTexture(std::move(pixels));
    texture->Info().width = static_cast<uint32_t>(std::max(width, 0));
    texture->Info().height = static_cast<uint32_t>(std::max(height, 0));
    return texture.release();
}

IVertexBuffer* RenderD3D8::CreateVertexBuffer(int count)
{
    const uint32_t length = ByteLength(count, VertexBufferD3D8::kVertexSize);
    std::unique_ptr<d3d8::IVertexBuffer> buffer;
    if (m_device && length > 0)
        buffer = m_device->CreateVertexBuffer(length, d3d8::Usage::None, kEngineVertex,
                                              d3d8::Pool::Managed);
    if (!buffer)
        core::Log::Get().Write("Error: failed to create vertex buffer");
    return new VertexBufferD3D8(std::move(buffer), std::max(count, 0));
}

IIndexBuffer* RenderD3D8::CreateIndexBuffer(int count)
{
    std::unique_ptr<d3d8::IIndexBuffer> buffer;
    int indexSize = 2;
    if (m_device && ByteLength(count, 4) > 0)
    {
        buffer = m_device->CreateIndexBuffer(ByteLength(count, 2), d3d8::Usage::WriteOnly,
                                             d3d8::Format::Index16, d3d8::Pool::Managed);
        if (!buffer)
        {
            indexSize = 4;
            buffer = m_device->CreateIndexBuffer(ByteLength(count, 4), d3d8::Usage::WriteOnly,
                                                 d3d8::Format::Index32, d3d8::Pool::Managed);
        }
    }
    if (!buffer)
        core::Log::Get().Write("Error: failed to create index buffer");
    return new IndexBufferD3D8(std::move(buffer), std::max(count, 0), indexSize);
}

} // namespace render
