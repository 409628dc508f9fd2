#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <string>

namespace io
{

// A file read whole on its way to becoming a resource, in three steps so that the costly middle one
// can run on another thread: a device reads the file on its own thread
// (render::IRender::ReadTexture, audio::IDevice::ReadSample), Decode runs on any one thread, as it
// touches nothing but this object, and the device makes the resource of it back on its own thread.
// This base keeps the bytes for a device that decodes while it makes the resource.
class PendingFile
{
public:
    // Reads the rest of the stream; an empty handle is a missing file.
    explicit PendingFile(const core::ptr<IStream>& file);
    virtual ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    virtual void Decode() {}

    // The bytes again as a stream of the file's name, alive no longer than this object; an empty
    // handle for a missing file.
    core::ptr<IStream> File();
    bool Found() const { return m_found; }
    const std::string& Name() const { return m_name; }

protected:
    std::string m_bytes;
    // The bytes are spent (decoded) and need not be kept.
    void DropBytes();

private:
    std::string m_name;
    bool m_found;
};

} // namespace io
