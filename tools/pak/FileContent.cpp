/*
 * Presents a file as a read-only stream of fixed size. It opens the file on the first read and
 * closes it at the end or on a short read. A seek made while the file is closed is applied when it
 * next opens.
 */
#include "tools/pak/FileContent.h"

#include <algorithm>

namespace pak
{

FileContent::FileContent(std::string path, uint32_t size) : m_path(std::move(path)), m_size(size) {}

uint32_t FileContent::Seek(uint32_t position)
{
    m_position = std::min(position, m_size);
    if (m_file)
        m_file->Seek(m_position);
    return m_position;
}

uint32_t FileContent::Read(void* buffer, uint32_t length)
{
    length = std::min(length, m_size - std::min(m_position, m_size));
    if (length == 0)
        return 0;
    if (!m_file)
    {
        m_file = std::make_unique<io::File>(m_path, io::File::MODE_READ);
        if (!m_file->IsOpen())
        {
            m_failed = true;
            m_file.reset();
            return 0;
        }
        m_file->Seek(m_position);
    }
    const uint32_t count = m_file->Read(buffer, length);
    m_position += count;
    // A short read means the file shrank after it was listed.
    if (count < length)
        m_failed = true;
    if (count < length || m_position >= m_size)
        m_file.reset();
    return count;
}

} // namespace pak
