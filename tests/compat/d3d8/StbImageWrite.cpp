// The image encoder that makes the tests' picture files. Its JPEG bit writer shifts negative
// integers, which UBSan stops; that is the fixture maker's fault, not the code under test.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
