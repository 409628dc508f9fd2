#pragma once

#include "tools/imagekit/Image.h"

#include <string>

namespace imagegen
{

// Writes the generated pictures below one output folder and counts them.
class AssetWriter
{
public:
    explicit AssetWriter(std::string folder) : m_folder(std::move(folder)) {}

    // name: the path below the output folder, such as "data/gfx/marker.png".
    void Png(const std::string& name, const imagekit::Image& image);
    void File(const std::string& name, const std::string& bytes);

    bool Failed() const { return !m_failed.empty(); }
    const std::string& FirstFailure() const { return m_failed; }
    int Count() const { return m_count; }

private:
    std::string m_folder;
    std::string m_failed;
    int m_count = 0;
};

} // namespace imagegen
