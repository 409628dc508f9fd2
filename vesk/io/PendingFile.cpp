/*
 * Keeps a file's remaining bytes and its name in memory, then hands them back as a fresh stream on
 * each File call.
 */
#include "vesk/io/PendingFile.h"

#include "vesk/io/MemoryStream.h"
#include "vesk/io/ReadAll.h"

namespace io
{

PendingFile::PendingFile(const core::ptr<IStream>& file) : m_found(static_cast<bool>(file))
{
    if (!file)
        return;
    m_name = file->Name();
    m_bytes = ReadAll(*file);
}

PendingFile::~PendingFile() = default;

core::ptr<IStream> PendingFile::File()
{
    if (!m_found)
        return {};
    return core::make_ptr<MemoryStream>(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()),
                                        m_name);
}

void PendingFile::DropBytes()
{
    // Swapping with an empty string releases the capacity, which clear() would keep.
    std::string().swap(m_bytes);
}

} // namespace io
