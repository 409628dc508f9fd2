/*
 * Builds a Windows icon file in memory. GameIconPicture renders the ball-on-tile picture at one
 * size. Bitmap turns one picture into a 40-byte header, bottom-up BGRA rows and a 1-bit mask.
 * IconFile writes a 6-byte header and one 16-byte entry per picture, each giving its bitmap's size
 * and offset, then appends all bitmaps. Every multi-byte number goes through Put16 and Put32,
 * which write it little-endian.
 */
#include "tools/imagegen/IconFile.h"

#include "tools/imagegen/BallPainter.h"
#include "tools/imagekit/Shapes.h"

namespace imagegen
{
namespace
{
void Put16(std::string& out, uint32_t value)
{
    // Low byte first; only the low 16 bits of value are kept.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value)
{
    // Low half first, so 0x12345678 comes out as the bytes 78 56 34 12.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The bitmap of one icon: header, BGRA rows from the bottom, then the 1-bit mask rows.
std::string Bitmap(const imagekit::Image& picture)
{
    const auto width = static_cast<uint32_t>(picture.Width());
    const auto height = static_cast<uint32_t>(picture.Height());
    // Each mask row is padded to a multiple of 4 bytes: width 24 gives (24+31)/32*4 = 4 bytes,
    // width 48 gives 8.
    const uint32_t maskRow = (width + 31) / 32 * 4;
    std::string out;
    // The fields are the header size 40, width, doubled height, 1 plane, 32 bits, no compression
    // and the pixel bytes, then four zero fields; for 16x16 the pixel bytes are 1024 + 64 = 1088.
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height * 2); // colour and mask together
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, width * height * 4 + maskRow * height);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    const std::vector<uint8_t> rgba = picture.Rgba8();
    // The rows are stored bottom-up, so row runs from height-1 down to 0; the unsigned wrap after
    // the test at 0 is never used.
    for (uint32_t row = height; row-- > 0;)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint8_t* p = &rgba[(row * width + x) * 4];
            // RGBA is reordered to BGRA.
            out.push_back(static_cast<char>(p[2]));
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
            out.push_back(static_cast<char>(p[3]));
        }
    for (uint32_t row = height; row-- > 0;)
    {
        std::string mask(maskRow, '\0');
        // Only fully transparent pixels set their mask bit, most significant bit first (x = 9 sets
        // 0x40 in byte 1); partial alpha stays in the colour data.
        for (uint32_t x = 0; x < width; ++x)
            if (rgba[(row * width + x) * 4 + 3] == 0)
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out += mask;
    }
    return out;
}

} // namespace

imagekit::Image GameIconPicture(int size)
{
    // Drawn at 4x and reduced; the callback's s scales every length, so half is the half side in
    // supersampled pixels.
    return imagekit::Image::Supersampled(
        size, size, 4,
        [size](imagekit::Image& image, float s)
        {
            const float half = static_cast<float>(size) * s / 2.0f;
            const imagekit::Point c{half, half};
            const auto tile = [&](imagekit::Point p) {
                return imagekit::RoundBoxDistance(p, c, half - 0.5f * s, half - 0.5f * s,
                                                  half * 0.35f);
            };
            imagekit::Fill(image, tile,
                           [&](imagekit::Point p) {
                               // A vertical gradient across the tile, from p.y = 0 at the top to
                               // 2*half at the bottom.
                               return imagekit::Mix(imagekit::Hex(0x3A4290),
                                                    imagekit::Hex(0x141836), p.y / (2.0f * half));
                           });
            // The shadow goes down first so the ball covers it; both sit slightly below the
            // middle, with radius 0.68 of half (about 43.5 of 64 for size 32).
            BallPainter::PaintShadow(image, {half, half * 1.02f}, half * 0.68f, 0.0f);
            BallPainter ball({BallKind::Colour, 1});
            ball.Paint(image, {half, half * 1.02f}, half * 0.68f);
        });
}

std::string IconFile(const std::vector<imagekit::Image>& pictures)
{
    std::string header;
    std::string data;
    Put16(header, 0);
    Put16(header, 1); // an icon, not a cursor
    Put16(header, static_cast<uint32_t>(pictures.size()));
    // The offset of the first bitmap, after 6 header bytes and 16 per entry, is 86 for five
    // pictures.
    const auto start = static_cast<uint32_t>(6 + 16 * pictures.size());
    for (const imagekit::Image& picture : pictures)
    {
        const std::string bitmap = Bitmap(picture);
        header.push_back(static_cast<char>(picture.Width() & 0xFF)); // 256 would be written as 0
        header.push_back(static_cast<char>(picture.Height() & 0xFF));
        header.push_back(0); // no palette
        header.push_back(0);
        Put16(header, 1);
        Put16(header, 32);
        Put32(header, static_cast<uint32_t>(bitmap.size()));
        // Each offset adds the bytes of the bitmaps already appended, so the entries stay in step
        // with data.
        Put32(header, start + static_cast<uint32_t>(data.size()));
        data += bitmap;
    }
    return header + data;
}

std::string GameIcon()
{
    std::vector<imagekit::Image> pictures;
    // Largest first: some readers take the first of equal colour depth.
    for (int size : {64, 48, 32, 24, 16})
        pictures.push_back(GameIconPicture(size));
    return IconFile(pictures);
}

} // namespace imagegen
