// A level-set file read from a stream: every level's id is its position, and the text each level
// writes (names escaped) reads back as a level that writes the same text. The set then becomes the
// game's, and a board window starts its first level (its map, rules and ball weights).

#include "fuzz/support/BoardWindow.h"
#include "fuzz/support/Check.h"
#include "players/LevelSet.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/XmlCache.h"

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
    fuzz::Check(!set.GetLevel(static_cast<uint32_t>(set.LevelCount())), "no level past the end");
    fuzz::Check(!set.GetNextLevel(0xFFFFFFFFu), "no level after the largest position");

    players::LevelSet::Get().LoadFromStream(
        core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size)));
    fuzz::CheckBoard(fuzz::MakeBoardWindow("")->GetBoard());
    return 0;
}
