// The one compiled copy of the image decoder, limited to the formats the game's images come in:
// every other reader is more code that a hostile file can reach.
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{
void* AllocateForDecoder(std::size_t bytes);
void* ReallocateForDecoder(void* block, std::size_t oldBytes, std::size_t newBytes);
} // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// Refuses headers that claim absurd sizes before anything is allocated for them.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(bytes) AllocateForDecoder(bytes)
#define STBI_REALLOC_SIZED(block, oldBytes, newBytes)                                              \
    ReallocateForDecoder(block, oldBytes, newBytes)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>

namespace
{

// The decoder reads parts of its state and buffers that a damaged file never sets: the picture of
// a JPEG component that a scan skips, the coefficients of blocks no progressive scan reached, the
// quantisation tables. Every block starts out as zeros, so such a file decodes the same way on
// every run instead of showing whatever the heap held. They are cleared here, not by calloc: the
// sanitizer's allocator leaves a large calloc block as its hooks filled it (fuzz::FilledMemory).
// The JPEG decoder's Huffman tables start out empty on top of that, a code that matches no bits,
// so a scan naming an undefined one fails as damaged data.
void* AllocateForDecoder(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block)
        std::memset(block, 0, bytes);
    if (block && bytes == sizeof(stbi__jpeg))
    {
        auto& decoder = *static_cast<stbi__jpeg*>(block);
        int noCodes[16] = {};
        for (int table = 0; table < 4; ++table)
        {
            stbi__build_huffman(&decoder.huff_dc[table], noCodes);
            stbi__build_huffman(&decoder.huff_ac[table], noCodes);
            stbi__build_fast_ac(decoder.fast_ac[table], &decoder.huff_ac[table]);
        }
    }
    return block;
}

void* ReallocateForDecoder(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    auto* grown = static_cast<unsigned char*>(std::realloc(block, newBytes));
    if (grown && newBytes > oldBytes)
        std::memset(grown + oldBytes, 0, newBytes - oldBytes);
    return grown;
}

} // namespace
