#pragma once

#include <vector>

namespace fontgen
{

// Shelf packing of rectangles into the smallest power-of-two page that is no taller than wide.
class AtlasPacker
{
public:
    struct Size
    {
        int width;
        int height;
    };
    struct Place
    {
        int x;
        int y;
    };

    // Places every rectangle, each with `gap` empty pixels on every side that it shares with no
    // other rectangle and no page edge. The places come in the order of the sizes.
    AtlasPacker(const std::vector<Size>& sizes, int gap);

    const std::vector<Place>& Places() const { return m_places; }
    int PageWidth() const { return m_width; }
    int PageHeight() const { return m_height; }

private:
    // The height the shelves need at this page width, or -1 when a rectangle is wider.
    int Pack(const std::vector<Size>& sizes, int width, std::vector<Place>& places) const;

    int m_gap;
    std::vector<Place> m_places;
    int m_width = 0;
    int m_height = 0;
};

} // namespace fontgen
