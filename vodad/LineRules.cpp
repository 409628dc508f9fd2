#include "vodad/LineRules.h"

#include "vesk/core/Convert.h"
#include "vodad/Ball.h"

#include <algorithm>
#include <vector>

namespace vodad::rules
{

namespace
{

// The ball kind a key of the ball layer names; 0 for no ball.
int32_t KindOfKey(char key)
{
    if (key >= '1' && key <= '9')
        return key - '0';
    if (key >= 'a' && key <= 'h')
        return key - 'a' + kBad;
    return 0;
}

} // namespace

game::Board<bool> MarkLines(const game::Board<int32_t>& kinds, uint32_t length)
{
    game::Board<bool> marks(kinds.width, kinds.height);
    for (int32_t y = 0; y < static_cast<int32_t>(kinds.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(kinds.width); ++x)
            if (const int32_t kind = kinds.At(x, y))
                for (const auto& d : kDirections)
                    MarkLine(marks, x, y, d[0], d[1], length,
                             [&](int32_t cx, int32_t cy) { return kinds.At(cx, cy) == kind; });
    return marks;
}

// Five pieces: "!" and the width, the height, the cell layer, the ball layer and the lock layer;
// a ball layer shorter than the header says reads as no ball past its end.
game::Board<int32_t> BallKinds(const std::string& text, uint32_t maxColumns, uint32_t maxRows)
{
    const std::vector<std::string> pieces = core::Split(text, ";", 0, 6);
    if (pieces.size() != 5 || pieces[0].empty())
        return game::Board<int32_t>(0, 0);
    const uint32_t width = core::ParseUInt(pieces[0].substr(1));
    const uint32_t height = core::ParseUInt(pieces[1]);
    game::Board<int32_t> kinds(std::min(width, maxColumns), std::min(height, maxRows));
    const std::string& layer = pieces[3];
    for (int32_t y = 0; y < static_cast<int32_t>(kinds.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(kinds.width); ++x)
        {
            const uint64_t position =
                static_cast<uint64_t>(x) + static_cast<uint64_t>(width) * static_cast<uint64_t>(y);
            if (position < layer.size())
                kinds.At(x, y) = KindOfKey(layer[static_cast<size_t>(position)]);
        }
    return kinds;
}

} // namespace vodad::rules
