/*
 * Loads textures for the shared cache through the installed renderer. A name is first replaced by
 * the current language's texture name, the loader opens that file, the renderer reads it into a
 * pending file, the file is decoded, and the renderer makes the texture from it. Load runs these
 * steps in order; Read and Make split them so decoding can happen between. Failed reports a lost
 * name to required-data tracking, and the list and stats functions work over the cache's names.
 */
#include "vesk/render/TextureCache.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vesk/io/NameList.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/RequiredData.h"
#include "vesk/render/Render.h"
#include "vesk/settings/Localization.h"

#include <cstdint>
#include <utility>

namespace render
{

core::ptr<ITexture> TextureCache::Load(const std::string& name)
{
    std::unique_ptr<io::PendingFile> file = Read(name);
    file->Decode();
    return Make(std::move(file));
}

std::unique_ptr<io::PendingFile> TextureCache::Read(const std::string& name)
{
    // The log shows the localized name, which is the file actually opened.
    const std::string localized = settings::Localization::Get().TextureName(name);
    core::Log::Get().Write("Loading texture " + localized);
    return Render::Get().GetImplementation().ReadTexture(io::Loader::Get().Open(localized));
}

core::ptr<ITexture> TextureCache::Make(std::unique_ptr<io::PendingFile> file)
{
    return Render::Get().GetImplementation().CreateTextureFrom(std::move(file));
}

void TextureCache::Failed(const std::string& name)
{
    io::RequiredData::Get().Failed(name);
}

void TextureCache::AddExceptionsFrom(const std::string& fileName)
{
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(fileName);
    if (!stream)
        return;
    const std::vector<std::string> names = core::Split(io::ReadText(*stream), "\r\n");
    // A file that is not accepted as a name list adds nothing.
    if (!io::IsNameList(fileName, names))
        return;
    for (const std::string& name : names)
        AddException(name);
}

void TextureCache::DumpStats()
{
    io::File file("txstat.txt", io::File::MODE_WRITE);
    if (!file.IsOpen())
        return;
    // A 64-bit total keeps the sum of many int byte sizes from overflowing.
    int64_t total = 0;
    for (const std::string& name : Names())
    {
        const core::ptr<ITexture> texture = Get(name);
        // Names whose load failed hold an empty handle and get no line.
        if (!texture)
            continue;
        const int bytes = texture->GetByteSize();
        total += bytes;
        const std::string line = name + "\t" + core::IntToString(texture->GetWidth()) + "x" +
                                 core::IntToString(texture->GetHeight()) + "@" +
                                 core::IntToString(texture->GetDepth()) + "\t" +
                                 core::IntToString(bytes) + "\r\n";
        file.Write(line.data(), static_cast<uint32_t>(line.size()));
    }
    const std::string last = "Total: " + core::IntToString(total) + " bytes\r\n";
    file.Write(last.data(), static_cast<uint32_t>(last.size()));
}

} // namespace render
