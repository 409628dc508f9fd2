#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/ISurface.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "compat/d3d8/TextureLoader.h"
#include "vesk/core/Log.h"
#include "vesk/io/IStream.h"
#include "vesk/io/PendingFile.h"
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

// A picture file read with the renderer's settings of the moment and decoded apart from the
// device: what Decode needs is copied here on the drawing thread.
class PendingPicture final : public io::PendingFile
{
public:
    PendingPicture(const core::ptr<io::IStream>& stream, d3d8::IDevice* device, int textureMode)
        : io::PendingFile(stream), m_textureMode(textureMode),
          m_format(TextureFormat(textureMode, Name()))
    {
        m_deviceReady = device && d3d8::Succeeded(device->GetDeviceCaps(m_caps));
        // A device that cannot tell is taken to want power-of-two squares.
        m_squares = !m_deviceReady || m_caps.textureCaps != d3d8::TextureCaps::None;
    }

    void Decode() override
    {
        m_decoded = m_deviceReady && (!m_squares || PaddedSquareFits(m_bytes)) &&
                    d3d8::DecodeImageFitting(m_bytes.data(), m_bytes.size(), m_caps, m_image);
        DropBytes();
    }

    // The picture as a texture of its own size; empty (and logged) when it did not decode or the
    // device refuses it.
    core::ptr<TextureD3D8> Upload(d3d8::IDevice* device)
    {
        auto texture = core::make_ptr<TextureD3D8>(m_textureMode);
        std::unique_ptr<d3d8::ITexture> image;
        if (m_decoded && device)
            image = d3d8::CreateTextureFromImage(*device, m_image, m_format, d3d8::Pool::Managed,
                                                 &texture->Info());
        // The pixels are in the texture now (or useless).
        m_image = d3d8::DecodedImage();
        if (!image)
        {
            core::Log::Get().Write("Error: D3DXCreateTextureFromFileInMemoryEx");
            return {};
        }
        texture->SetD3DTexture(std::move(image));
        return texture;
    }

    d3d8::Format Format() const { return m_format; }
    bool WantsSquares() const { return m_squares; }

private:
    int m_textureMode;
    d3d8::Format m_format;
    bool m_deviceReady = false;
    d3d8::Caps m_caps;
    bool m_squares = true;
    bool m_decoded = false;
    d3d8::DecodedImage m_image;
};

// A picture row of the given width, widened to the row buffer by repeating its last pixel.
void WidenRow(const uint8_t* source, int width, int bytesPerPixel, std::vector<uint8_t>& row)
{
    const size_t pixel = static_cast<size_t>(bytesPerPixel);
    const size_t length = static_cast<size_t>(width) * pixel;
    std::copy(source, source + length, row.begin());
    for (size_t at = length; at + pixel <= row.size(); at += pixel)
        std::copy(source + length - pixel, source + length,
                  row.begin() + static_cast<ptrdiff_t>(at));
}

// Copies the picture into the top-left corner of the square and fills the rest by repeating its
// last column and row, so that linear filtering at the right and bottom edges blends the
// picture's own border, not black; false when either cannot be locked.
bool CopyIntoCorner(TextureD3D8& picture, TextureD3D8& square, int bytesPerPixel)
{
    d3d8::ISurface* source = picture.GetD3DTexture()->GetSurfaceLevel(0);
    d3d8::LockedRect sourceRect;
    if (!source || !d3d8::Succeeded(source->LockRect(sourceRect, nullptr, d3d8::Lock::ReadOnly)))
    {
        core::Log::Get().Write("Can't lock texture surface");
        return false;
    }
    square.Lock(false);
    if (!square.IsLocked())
    {
        source->UnlockRect();
        return false;
    }
    const int side = square.GetWidth();
    const int rowLength = side * bytesPerPixel;
    std::vector<uint8_t> row(static_cast<size_t>(rowLength));
    for (int y = 0; y < side; ++y)
    {
        // Below the picture, its last row again (still in the buffer).
        if (y < picture.GetHeight())
            WidenRow(static_cast<const uint8_t*>(sourceRect.bits) +
                         static_cast<ptrdiff_t>(y) * sourceRect.pitch,
                     picture.GetWidth(), bytesPerPixel, row);
        square.CopyRow(y, row.data(), rowLength);
    }
    square.Unlock();
    source->UnlockRect();
    return true;
}

// The picture in the top-left corner of a power-of-two square of the given side, its edges
// repeated into the rest, with u and v scales that address the picture alone; empty when the square
// cannot be made or filled.
core::ptr<TextureD3D8> PadToSquare(d3d8::IDevice& device, TextureD3D8& picture, int side,
                                   d3d8::Format format)
{
    const int bytesPerPixel = picture.GetBytesPerPixel();
    auto padded = core::make_ptr<TextureD3D8>(bytesPerPixel);
    std::unique_ptr<d3d8::ITexture> square =
        device.CreateTexture(static_cast<uint32_t>(side), static_cast<uint32_t>(side), 1,
                             d3d8::Usage::None, format, d3d8::Pool::Managed);
    if (!square)
    {
        core::Log::Get().Write("Can't create texture");
        return {};
    }
    padded->SetD3DTexture(std::move(square));
    padded->Info() = d3d8::ImageInfo();
    padded->Info().width = static_cast<uint32_t>(side);
    padded->Info().height = static_cast<uint32_t>(side);
    padded->Info().depth = 0;
    padded->Info().mipLevels = 0;
    if (!CopyIntoCorner(picture, *padded, bytesPerPixel))
        return {};
    padded->SetScale(static_cast<float>(picture.GetWidth()) / static_cast<float>(side),
                     static_cast<float>(picture.GetHeight()) / static_cast<float>(side));
    return padded;
}
} // namespace

core::ptr<ITexture> RenderD3D8::CreateTexture(const core::ptr<io::IStream>& stream)
{
    std::unique_ptr<io::PendingFile> file = ReadTexture(stream);
    file->Decode();
    return CreateTextureFrom(std::move(file));
}

std::unique_ptr<io::PendingFile> RenderD3D8::ReadTexture(const core::ptr<io::IStream>& stream)
{
    return std::make_unique<PendingPicture>(stream, m_device.get(), m_textureMode);
}

core::ptr<ITexture> RenderD3D8::CreateTextureFrom(std::unique_ptr<io::PendingFile> file)
{
    auto* picture = dynamic_cast<PendingPicture*>(file.get());
    if (!picture) // read by another renderer: its bytes are still there
        return CreateTexture(file->File());
    if (!picture->Found())
        return {};
    const core::ptr<TextureD3D8> decoded = picture->Upload(m_device.get());
    if (!decoded || !picture->WantsSquares())
        return decoded;
    const int side = std::max(math::NextPowerOfTwo(decoded->GetWidth()),
                              math::NextPowerOfTwo(decoded->GetHeight()));
    if (decoded->GetWidth() == side && decoded->GetHeight() == side)
        return decoded;
    core::Log::Get().Write("Converting texture to powerof2");
    // A picture that cannot be padded is still drawn, from its own texture.
    const core::ptr<TextureD3D8> padded = PadToSquare(*m_device, *decoded, side, picture->Format());
    return padded ? padded : decoded;
}

core::ptr<ITexture> RenderD3D8::CreateEmptyTexture(int width, int height)
{
    auto texture = core::make_ptr<TextureD3D8>(4);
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
    return texture;
}

std::unique_ptr<IVertexBuffer> RenderD3D8::CreateVertexBuffer(int count)
{
    const uint32_t length = ByteLength(count, VertexBufferD3D8::kVertexSize);
    std::unique_ptr<d3d8::IVertexBuffer> buffer;
    if (m_device && length > 0)
        buffer = m_device->CreateVertexBuffer(length, d3d8::Usage::None, kEngineVertex,
                                              d3d8::Pool::Managed);
    if (!buffer)
        core::Log::Get().Write("Error: failed to create vertex buffer");
    return std::make_unique<VertexBufferD3D8>(std::move(buffer), std::max(count, 0));
}

std::unique_ptr<IIndexBuffer> RenderD3D8::CreateIndexBuffer(int count)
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
    return std::make_unique<IndexBufferD3D8>(std::move(buffer), std::max(count, 0), indexSize);
}

} // namespace render
