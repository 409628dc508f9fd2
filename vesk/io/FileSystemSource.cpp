/*
 * Serves data names as read-only Files under a root prefix; a name that cannot be opened as a
 * regular file reads as absent.
 */
#include "vesk/io/FileSystemSource.h"

#include "vesk/io/File.h"

namespace io
{

FileSystemSource::FileSystemSource(std::string root) : m_root(std::move(root)) {}

core::ptr<IStream> FileSystemSource::Open(const std::string& name)
{
    auto file = core::make_ptr<File>(m_root + name, File::MODE_READ);
    if (!file->IsOpen())
        return {};
    return file;
}

} // namespace io
