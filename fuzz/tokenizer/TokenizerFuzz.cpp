// A text cut by the tokenizer and by Split: the first byte gives the delimiter's length (1 to 4),
// the delimiter follows, the rest is the text. The pieces joined by the delimiter give the text;
// cut after a few, they begin it.

#include "fuzz/support/Check.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t length = std::min<size_t>(data[0] % 4 + 1, size - 1);
    const std::string delimiter(reinterpret_cast<const char*>(data + 1), length);
    const std::string text(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);

    std::string joined;
    bool first = true;
    for (const std::string& piece : core::Tokenizer(text, delimiter))
    {
        joined += (first ? "" : delimiter) + piece;
        first = false;
    }
    fuzz::Check(joined == text, "the pieces joined by the delimiter give the text");
    core::Split(text, delimiter, static_cast<uint32_t>(data[0]));
    // Cut after a few pieces: no more than asked for, and the first pieces of the text.
    const uint32_t most = data[0] % 8 + 1;
    const std::vector<std::string> cut = core::Split(text, delimiter, 0, most);
    fuzz::Check(cut.size() <= most, "no more pieces than asked for");
    std::string head;
    for (size_t i = 0; i < cut.size(); ++i)
        head += (i == 0 ? "" : delimiter) + cut[i];
    fuzz::Check(text.compare(0, head.size(), head) == 0, "the pieces kept begin the text");
    return 0;
}
