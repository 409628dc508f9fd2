#pragma once

#include "vesk/core/ResourceCache.h"
#include "vesk/io/PendingFile.h"
#include "vesk/render/ITexture.h"

#include <memory>
#include <string>

namespace render
{

// Every texture loaded once by its full relative name ("data/gfx/marker.png") and shared. The
// current language may substitute another file; the texture is kept under the name asked for. A
// picture that fails to load, on either way in, is required data lost: no window, sprite or font
// does without its pictures.
class TextureCache final : public core::ResourceCache<TextureCache, ITexture>
{
public:
    // Called on a miss: empty when the file is missing or no image, or no renderer is installed.
    core::ptr<ITexture> Load(const std::string& name);
    // Load in halves around io::PendingFile::Decode, which may run on another thread meanwhile:
    // Read opens and reads the file, logging as Load does; Make makes the texture of it (Keep then
    // holds it as Get would).
    std::unique_ptr<io::PendingFile> Read(const std::string& name);
    core::ptr<ITexture> Make(std::unique_ptr<io::PendingFile> file);

    // Enters every name of a "\r\n"-separated list file (such as "data/txexceptions") as an
    // exception; a missing file enters nothing.
    void AddExceptionsFrom(const std::string& fileName);

    // Writes "txstat.txt" in the working directory: one line per held texture with its size and
    // bytes, then the total.
    void DumpStats();

private:
    friend class core::ResourceCache<TextureCache, ITexture>;
    void Failed(const std::string& name);
};

} // namespace render
