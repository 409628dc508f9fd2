/*
 * Base steps of the two-step texture load: ReadTexture only wraps the stream, and
 * CreateTextureFrom hands the wrapped file to CreateTexture.
 */
#include "vesk/render/IRender.h"

#include "vesk/render/ITexture.h"

namespace render
{

std::unique_ptr<io::PendingFile> IRender::ReadTexture(const core::ptr<io::IStream>& stream)
{
    return std::make_unique<io::PendingFile>(stream);
}

core::ptr<ITexture> IRender::CreateTextureFrom(std::unique_ptr<io::PendingFile> file)
{
    return CreateTexture(file->File());
}

} // namespace render
