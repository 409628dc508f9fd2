/*
 * Adds, once per process, a loader source that answers sprite and effect names with fixed small
 * texts. It also makes a temporary save folder, which is removed at exit.
 */
#include "fuzz/support/GameData.h"

#include "vesk/io/Loader.h"
#include "vesk/io/MemoryStream.h"
#include "vesk/io/SaveFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz
{
namespace
{

const std::string kSprite = R"(<sprite w="10" h="10">
  <animation name="def" default="1" loop="1"><frame length="100"/></animation>
</sprite>)";
const std::string kEffect = "<effect/>";

class GameDataSource final : public io::Loader::Source
{
public:
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        // rfind with position 0 only looks at the start of the name, so it tests for a prefix.
        const std::string* text = name.rfind("data/sprites/", 0) == 0   ? &kSprite
                                  : name.rfind("data/effects/", 0) == 0 ? &kEffect
                                                                        : nullptr;
        // Any other name gets no stream from this source.
        if (!text)
            return {};
        // The texts are static and last the whole run, so the stream may keep pointing at them.
        return core::make_ptr<io::MemoryStream>(reinterpret_cast<const uint8_t*>(text->data()),
                                                static_cast<uint32_t>(text->size()), name);
    }
};

// A new temporary folder for the run's saved files, removed at exit.
class SaveFolder
{
public:
    SaveFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vesk-fuzz-XXXXXX").string();
        // If the folder cannot be made, the save folder is left unchanged and m_path stays empty.
        if (mkdtemp(pattern.data()))
        {
            m_path = pattern;
            io::SaveFolder::Set(m_path + "/");
        }
    }
    ~SaveFolder()
    {
        std::error_code ignored;
        // An empty path means mkdtemp failed, so there is nothing to remove.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

private:
    std::string m_path;
};

} // namespace

void ServeGameData()
{
    static const bool served = []
    {
        io::Loader::Get().AddSource(core::make_ptr<GameDataSource>());
        // The board window writes its move log after every move, in demo mode too.
        static const SaveFolder folder;
        return true;
    }();
    static_cast<void>(served);
}

} // namespace fuzz
