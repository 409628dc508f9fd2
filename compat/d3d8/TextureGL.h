#pragma once

#include "compat/d3d8/TextureBase.h"

namespace d3d8
{

// A texture with one OpenGL texture name; its pixels go to the card on every writing unlock.
class TextureGL final : public TextureBase
{
public:
    TextureGL(ResourceLinkPtr link, uint32_t width, uint32_t height, Format format, Usage usage,
              Pool pool);
    ~TextureGL() override;

    unsigned int Name() const { return m_name; }

protected:
    void OnUnlocked() override;

private:
    void Upload();

    unsigned int m_name = 0;
};

} // namespace d3d8
