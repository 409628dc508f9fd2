// The one compiled copy of the image decoder, limited to the formats the game's images come in:
// every other reader is more code that a hostile file can reach.
#include <cstddef>
#include <cstdlib>

namespace
{
void* AllocateForDecoder(std::size_t bytes);
}

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// Refuses headers that claim absurd sizes before anything is allocated for them.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(bytes) AllocateForDecoder(bytes)
#define STBI_REALLOC(block, bytes) std::realloc(block, bytes)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>

namespace
{

// The JPEG decoder takes its state uninitialised, and a scan may name a Huffman table that no
// segment defined: decoding would follow whatever the memory held, out of the table's bounds.
// Every table starts out empty instead, a code that matches no bits, so such a scan fails as
// damaged data.
void* AllocateForDecoder(std::size_t bytes)
{
    void* block = std::malloc(bytes);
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

} // namespace
