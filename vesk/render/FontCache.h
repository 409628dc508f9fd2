#pragma once

#include "vesk/core/ResourceCache.h"
#include "vesk/render/IFont.h"

#include <string>

namespace render
{

// Every bitmap font loaded once by name ("big.xml") and shared. The current language may
// substitute another definition; the font is kept under the name asked for.
class FontCache final : public core::ResourceCache<FontCache, IFont>
{
public:
    // Called on a miss: a FontBMF for a name ending in ".xml" (empty when the file is missing or
    // broken, or its page is, which is required data lost), a handle without a font for any other
    // name.
    core::ptr<IFont> Load(const std::string& name);

    // Put in front of every later file name ("data/fonts/").
    void SetBasePath(const std::string& path) { m_basePath = path; }
    const std::string& GetBasePath() const { return m_basePath; }

private:
    std::string m_basePath;
};

} // namespace render
