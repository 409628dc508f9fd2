// A texture exception list ("\r\n"-separated names of textures never kept) entered into the
// texture cache: every name of the list, up to its first zero byte, is an exception afterwards;
// none is when the list holds what names no file (the bytes of another file: a damaged list).

#include "fuzz/support/Check.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/core/Convert.h"
#include "vesk/io/NameList.h"
#include "vesk/render/TextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/txexceptions", data, size);
    render::TextureCache& cache = render::TextureCache::Get();
    cache.AddExceptionsFrom("fuzz/txexceptions");
    // A text file ends at its first zero byte.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::min(text.size(), text.find('\0')));
    const std::vector<std::string> names = core::Split(text, "\r\n");
    const bool used = io::IsNameList("fuzz/txexceptions", names);
    for (const std::string& name : names)
        fuzz::Check(cache.HasException(name) == used,
                    "every listed name is an exception, unless the list is damaged");
    // The exceptions outlive Clear: the next run starts on a new cache.
    render::TextureCache::Destroy();
    return 0;
}
