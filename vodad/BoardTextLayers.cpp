/*
 * Reads one layer of a board text as a grid of keys and turns the ball layer into ball kinds.
 * LayerKeys validates the five pieces and sizes the grid to the header, clipped to the given
 * maximum. It then copies each key from the row-major layer using the header width. BallKinds maps
 * those keys through KindOfKey.
 */
#include "vodad/BoardTextLayers.h"

#include "vesk/core/Convert.h"
#include "vodad/Ball.h"

#include <algorithm>
#include <vector>

namespace vodad
{

namespace
{

// The ball kind a key of the ball layer names; 0 for no ball.
int32_t KindOfKey(char key)
{
    if (key >= '1' && key <= '9')
        return key - '0';
    // Letters a to h map onto consecutive kinds starting at BallKind::Bad, so 'c' gives Bad + 2.
    if (key >= 'a' && key <= 'h')
        return key - 'a' + BallKind::Bad;
    return 0;
}

} // namespace

game::Board<char> LayerKeys(const std::string& text, size_t layer, uint32_t maxColumns,
                            uint32_t maxRows)
{
    const std::vector<std::string> pieces = core::Split(text, ";", 0, 6);
    // Pieces 0 and 1 are the header, so only layers 2, 3 and 4 are accepted.
    if (pieces.size() != 5 || pieces[0].empty() || layer < 2 || layer >= pieces.size())
        return game::Board<char>(0, 0);
    const uint32_t width = core::ParseUInt(pieces[0].substr(1));
    const uint32_t height = core::ParseUInt(pieces[1]);
    game::Board<char> keys(std::min(width, maxColumns), std::min(height, maxRows));
    const std::string& keyText = pieces[layer];
    for (int32_t y = 0; y < static_cast<int32_t>(keys.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(keys.width); ++x)
        {
            const uint64_t position =
                static_cast<uint64_t>(x) + static_cast<uint64_t>(width) * static_cast<uint64_t>(y);
            if (position < keyText.size())
                keys.At(x, y) = keyText[static_cast<size_t>(position)];
        }
    return keys;
}

game::Board<int32_t> BallKinds(const std::string& text, uint32_t maxColumns, uint32_t maxRows)
{
    const game::Board<char> keys = LayerKeys(text, 3, maxColumns, maxRows);
    game::Board<int32_t> kinds(keys.width, keys.height);
    for (int32_t y = 0; y < static_cast<int32_t>(keys.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(keys.width); ++x)
            kinds.At(x, y) = KindOfKey(keys.At(x, y));
    return kinds;
}

} // namespace vodad
