#include "fuzz/support/GameData.h"

#include "vesk/io/Loader.h"
#include "vesk/io/MemoryStream.h"

#include <string>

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
        const std::string* text = name.rfind("data/sprites/", 0) == 0   ? &kSprite
                                  : name.rfind("data/effects/", 0) == 0 ? &kEffect
                                                                        : nullptr;
        if (!text)
            return {};
        return core::make_ptr<io::MemoryStream>(reinterpret_cast<const uint8_t*>(text->data()),
                                                static_cast<uint32_t>(text->size()), name);
    }
};

} // namespace

void ServeGameData()
{
    static const bool served = []
    {
        io::Loader::Get().AddSource(core::make_ptr<GameDataSource>());
        return true;
    }();
    static_cast<void>(served);
}

} // namespace fuzz
