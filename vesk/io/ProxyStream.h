#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

namespace io
{

// A read-only window of another stream. It has no position of its own: windows of one base
// share the base's position, so a reader finishes one window (or seeks it again) before the next.
class ProxyStream final : public IStream
{
public:
    ProxyStream(core::ptr<IStream> base, uint32_t offset, uint32_t size, std::string name);

    bool IsOpen() override { return m_base && m_base->IsOpen(); }
    bool CanRead() override { return m_base && m_base->CanRead(); }
    bool CanWrite() override { return false; }
    uint32_t Size() override { return m_size; }
    bool Eof() override;
    uint32_t Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t Read(void* buffer, uint32_t length) override;
    void Write(const void* /*data*/, uint32_t /*length*/) override {}
    std::string Name() override { return m_name; }

private:
    core::ptr<IStream> m_base;
    uint32_t m_offset;
    uint32_t m_size;
    std::string m_name;
};

} // namespace io
