// A level-set file read from a stream: every level's id is its position, and the text each level
// writes (names escaped) reads back as a level that writes the same text; the set's whole text is
// UTF-8 and reads back as a set that writes it again (names past ASCII in any encoding the input
// declared). The set then becomes the game's, and a board window starts its first level (its map,
// rules and ball weights).

#include "fuzz/support/BoardWindow.h"
#include "fuzz/support/Check.h"
#include "players/LevelSet.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/XmlCache.h"
#include "vesk/platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    players::LevelSet set;
    set.LoadFromStream(core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size)));
    for (uint32_t i = 0; i < set.LevelCount(); ++i)
    {
        const core::ptr<players::Level> level = set.GetLevel(i);
        fuzz::Check(level->id == static_cast<int32_t>(i), "a level's id is its position");
        const std::string text = level->Write();
        TiXmlDocument written;
        io::XmlCache::Parse(written, text);
        fuzz::Check(!written.Error() && written.RootElement(), "a written level parses again");
        const players::Level copy(*written.RootElement(), nullptr);
        fuzz::Check(copy.Write() == text, "a written level reads back the same");
    }
    const std::string text = set.Write();
    fuzz::Check(platform::CodePage::IsUtf8(text), "a written set is UTF-8, as it declares");
    players::LevelSet again;
    again.LoadFromStream(core::make_ptr<io::MemoryStream>(
        reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size())));
    fuzz::Check(again.LevelCount() == set.LevelCount(), "a written set keeps every level");
    // "last_uid" is not read from a stream: the texts agree after the set's first line.
    const auto afterFirstLine = [](const std::string& written)
    { return written.substr(written.find('\n', written.find("<levelset"))); };
    fuzz::Check(afterFirstLine(again.Write()) == afterFirstLine(text),
                "a written set reads back the same");
    fuzz::Check(!set.GetLevel(static_cast<uint32_t>(set.LevelCount())), "no level past the end");
    fuzz::Check(!set.GetNextLevel(0xFFFFFFFFu), "no level after the largest position");

    players::LevelSet::Get().LoadFromStream(
        core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size)));
    fuzz::CheckBoard(fuzz::MakeBoardWindow("")->GetBoard());
    return 0;
}
