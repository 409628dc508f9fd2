// The one compiled copy of the image decoder, limited to the formats textures come in.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
// Refuses headers that claim absurd sizes before anything is allocated for them.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
