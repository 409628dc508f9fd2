/*
 * Finds every line of one kind on a whole grid by trying MarkLine from each ball in all eight
 * directions.
 */
#include "vodad/LineRules.h"

namespace vodad
{

game::Board<bool> MarkLines(const game::Board<int32_t>& kinds, uint32_t length)
{
    game::Board<bool> marks(kinds.width, kinds.height);
    // Opposite directions and every cell of a line mark the same cells again, which changes
    // nothing. With length 5 and five balls of one kind in a row, the leftmost ball gives forward
    // 5 and backward 0, so all five are marked.
    for (int32_t y = 0; y < static_cast<int32_t>(kinds.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(kinds.width); ++x)
            if (const int32_t kind = kinds.At(x, y))
                for (const auto& d : kDirections)
                    MarkLine(marks, x, y, d[0], d[1], length,
                             [&](int32_t cx, int32_t cy) { return kinds.At(cx, cy) == kind; });
    return marks;
}

} // namespace vodad
