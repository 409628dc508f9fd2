/*
 * Builds the XML of a two-level set whose maps are strings of 216 = 18 × 12 cells, row by row,
 * joined as "!18;12;cells;balls;lock" and wrapped with the options by the level helper.
 */
#include "tests/support/ShortLevelSet.h"

#include <cstddef>

namespace test
{

std::string ShortLevelSet()
{
    std::string cells(216, '1'), balls(216, '0'), lock(216, '0');
    // Index y*18+x: row 5, column 6 gets '2', and every other cell stays '1'.
    cells[5 * 18 + 6] = '2';
    // Four balls at columns 2 to 5 of row 5, one short of the line length 5, with column 6 beside
    // them.
    for (int x = 2; x <= 5; ++x)
        balls[5 * 18 + static_cast<size_t>(x)] = '1';
    balls[8 * 18 + 9] = '1';
    std::string full(216, '0');
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x)
            full[static_cast<size_t>(y * 18 + x)] = static_cast<char>('1' + (x + 2 * y) % 4);
    // Leaves three cells empty: the first two and the last.
    full[0] = full[1] = full[215] = '0';
    const auto level = [](const std::string& name, const std::string& map, int perTurn)
    {
        return "<level name=\"" + name + "\"><options><option name=\"colors\" value=\"4\"/>" +
               "<option name=\"balls\" value=\"" + std::to_string(perTurn) + "\"/>" +
               "<option name=\"line_length\" value=\"5\"/><option name=\"initial_balls\" "
               "value=\"0\"/>" +
               "<option name=\"map\" value=\"" + map + "\"/></options></level>";
    };
    return "<levelset name=\"short\">" +
           level("Win", "!18;12;" + cells + ";" + balls + ";" + lock, 1) +
           level("Lose", "!18;12;" + std::string(216, '1') + ";" + full + ";" + lock, 2) +
           "</levelset>";
}

} // namespace test
