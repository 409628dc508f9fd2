// The one compiled copy of the image decoder, limited to the formats the game's images come in:
// every other reader is more code that a hostile file can reach.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// Refuses headers that claim absurd sizes before anything is allocated for them.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
