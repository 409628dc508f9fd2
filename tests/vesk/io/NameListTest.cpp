#include "vesk/io/NameList.h"

#include "tests/support/LostData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Pieces = std::vector<std::string>;

// The pieces of a list of data names, however its reader splits it, pass; a list of another
// file's bytes, where a damaged pack points the list's entry, is reported damaged.
TEST(NameList, AListOfOtherBytesThanNamesIsReportedDamaged)
{
    const struct
    {
        const char* what;
        Pieces pieces;
        bool names;
    } cases[] = {
        {"names", {"data/gfx/a.png", "data/sfx/b.ogg", "demo1.th"}, true},
        {"the empty pieces of line ends", {"a.png", "", ""}, true},
        {"blanks, line ends kept and non-ASCII bytes",
         {"my file.png\r", "a\nb", "\xC3\xA9.ogg"},
         true},
        {"a picture's bytes", {"\x89PNG", "\x1A\n"}, false},
        {"a zero byte", {"a.png", std::string("b\0c", 3)}, false},
        {"markup", {"<gui>", "  <button id=\"a\"/>"}, false},
        {"a name leading outside", {"a.png", "../b.png"}, false},
        {"an absolute name", {"/etc/passwd"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const test::LostData record;
        EXPECT_EQ(io::IsNameList("data/list", c.pieces), c.names);
        EXPECT_EQ(record.Damaged(), c.names ? Pieces{} : Pieces{"data/list"});
        EXPECT_TRUE(record.Names().empty());
    }
}

} // namespace
