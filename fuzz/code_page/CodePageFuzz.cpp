// The code page round trip. The first byte chooses a page; the rest is read three ways. As the
// engine's text it becomes UTF-8, as files keep it, and back: every byte the page defines
// returns, ASCII always. As UTF-8 (a file's text) it becomes text that survives the same way. As
// typed text it brings no control character, only the mark of a letter the page lacks, last.

#include "fuzz/support/Check.h"
#include "vesk/platform/CodePage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Pages players use, among them those that combine letters and marks.
const char* const kPages[] = {"CP1252",     "CP1250", "CP1251",      "CP1255",     "CP1258",
                              "TCVN5712-1", "CP1253", "ISO-8859-15", "ISO-8859-2", "KOI8-R"};

platform::CodePage& Page(uint8_t choice)
{
    static std::vector<std::unique_ptr<platform::CodePage>> pages;
    if (pages.empty())
        for (const char* name : kPages)
            pages.push_back(std::make_unique<platform::CodePage>(name));
    return *pages[choice % pages.size()];
}

bool IsAscii(char byte)
{
    return (byte & 0x80) == 0;
}

// A C0 control, DEL or a C1 control (U+0080 to U+009F) in well-formed UTF-8.
bool HasControl(const std::string& utf8)
{
    for (size_t at = 0; at < utf8.size(); ++at)
    {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        if (byte == 0xC2 && at + 1 < utf8.size() &&
            static_cast<unsigned char>(utf8[at + 1]) <= 0x9F)
            return true;
    }
    return false;
}

void CheckText(platform::CodePage& page, const std::string& bytes)
{
    const std::string utf8 = page.ToUtf8(bytes);
    fuzz::Check(platform::CodePage::IsUtf8(utf8), "text becomes well-formed UTF-8");
    std::string kept;
    for (const char byte : bytes)
        if (!page.ToUtf8(std::string(1, byte)).empty())
            kept += byte;
        else
            fuzz::Check(!IsAscii(byte), "no page drops an ASCII byte");
    fuzz::Check(page.FromUtf8(utf8) == kept, "every byte the page defines comes back");
}

void CheckUtf8(platform::CodePage& page, const std::string& utf8)
{
    const std::string text = page.FromUtf8(utf8);
    fuzz::Check(page.FromUtf8(page.ToUtf8(text)) == text, "text read from UTF-8 survives");
}

void CheckTyped(platform::CodePage& page, const std::string& typed)
{
    std::string text = page.FromTypedText(typed);
    if (!text.empty() && text.back() == platform::CodePage::kUnknownCharacter)
        text.pop_back();
    fuzz::Check(std::count(text.begin(), text.end(), platform::CodePage::kUnknownCharacter) == 0,
                "the mark of a letter the page lacks comes once, last");
    fuzz::Check(!HasControl(page.ToUtf8(text)), "typed text takes no control character");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    platform::CodePage& page = Page(data[0]);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckText(page, input);
    CheckUtf8(page, input);
    CheckTyped(page, input);
    return 0;
}
