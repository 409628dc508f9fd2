#pragma once

#include "compat/d3d8/TextureBase.h"

namespace d3d8
{

// A texture with one OpenGL texture name; its pixels go to the card on every whole write and
// writing unlock. Until something is written the card's pixels are undefined and a first lock
// sees zeros.
class TextureGL final : public TextureBase
{
public:
    TextureGL(ResourceLinkPtr link, uint32_t width, uint32_t height, Format format, Usage usage,
              Pool pool);
    ~TextureGL() override;

    unsigned int Name() const { return m_name; }

protected:
    void OnUnlocked() override;
    void OnWritten(const uint8_t* pixels, uint32_t pitch) override;
    void ReadInto(uint8_t* copy) override;

private:
    void Upload(const uint8_t* pixels, uint32_t pitch);

    unsigned int m_name = 0;
    bool m_written = false;
};

} // namespace d3d8
