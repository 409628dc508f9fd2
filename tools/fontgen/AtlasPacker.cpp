/*
 * Finds the page for a set of rectangles by trying widths 32, 64, 128 and so on, shelf-packing at
 * each, and keeping the first width whose shelves are no taller than it. Pack lays the rectangles
 * tallest first in rows from left to right, with gap pixels between neighbours and along the
 * border. The height found is then rounded up to a power of two.
 */
#include "tools/fontgen/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace fontgen
{
namespace
{
// The smallest power of two not below value: 40 gives 64, and any value of 1 or less gives 1.
int PowerOfTwoAtLeast(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}
} // namespace

AtlasPacker::AtlasPacker(const std::vector<Size>& sizes, int gap) : m_gap(gap)
{
    for (int width = 32;; width *= 2)
    {
        std::vector<Place> places;
        const int height = Pack(sizes, width, places);
        // A height of -1 means a rectangle did not fit across this width; otherwise the width is
        // kept as soon as the shelves need no more height than it.
        if (height >= 0 && height <= width)
        {
            m_places = std::move(places);
            m_width = width;
            // A height of 0, from no rectangles and no gap, still gives a page one pixel tall.
            m_height = PowerOfTwoAtLeast(std::max(height, 1));
            return;
        }
    }
}

int AtlasPacker::Pack(const std::vector<Size>& sizes, int width, std::vector<Place>& places) const
{
    // Tallest first, so that each shelf wastes little height.
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The stable sort keeps rectangles of equal height in the order they were given.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
    places.assign(sizes.size(), {0, 0});
    int x = m_gap;
    int y = m_gap;
    int shelf = 0;
    for (size_t i : order)
    {
        const Size& size = sizes[i];
        // A rectangle wider than the page less both border gaps fails this width outright.
        if (size.width + 2 * m_gap > width)
            return -1;
        // A new shelf starts below the tallest rectangle of the current one. With gap 1 and width
        // 32, rectangles 10 wide land at x 1 and 12; the third would end at 23 + 10 + 1 = 34, so
        // it opens a new shelf.
        if (x + size.width + m_gap > width)
        {
            x = m_gap;
            y += shelf + m_gap;
            shelf = 0;
        }
        places[i] = {x, y};
        x += size.width + m_gap;
        shelf = std::max(shelf, size.height);
    }
    // The bottom gap is included in the height.
    return y + shelf + m_gap;
}

} // namespace fontgen
