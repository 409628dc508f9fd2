/*
 * Writes each picture as a PNG, after bleeding its edges on a copy, and counts every attempt,
 * recording only the first name whose write failed.
 */
#include "tools/imagegen/AssetWriter.h"

#include "tools/imagekit/PngFile.h"

namespace imagegen
{

void AssetWriter::Png(const std::string& name, const imagekit::Image& image)
{
    imagekit::Image bled = image;
    bled.BleedEdges();
    File(name, imagekit::EncodePng(bled));
}

void AssetWriter::File(const std::string& name, const std::string& bytes)
{
    // Counted before writing, so failed files are included in Count.
    ++m_count;
    if (!imagekit::WriteFile(m_folder + "/" + name, bytes) && m_failed.empty())
        m_failed = name;
}

} // namespace imagegen
