#pragma once

#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"
#include "vesk/render/IRender.h"
#include "vesk/render/NullRender.h"

#include <memory>
#include <string>

namespace math
{
struct Vec2;
}

namespace render
{

class IFont;
class ITexture;

// The one way to the installed renderer, with the level of detail that windows compare against and
// the sizes that relate the logical view to the back buffer. Drawing code draws on
// GetImplementation, which is the null renderer while none is installed. A renderer installed by
// pointer is borrowed (the caller keeps it alive); one installed by std::unique_ptr dies with the
// facade.
class Render : public core::Singleton<Render>, public core::Facade<IRender, NullRender>
{
public:
    // The base of renderer implementations.
    class Implementation : public IRender
    {
    };

    Render();
    virtual ~Render();
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    int GetLod() const { return m_lod; }
    virtual void SetCursor(const core::ptr<ITexture>& texture);

    // On the null renderer these do nothing and report failure.
    bool Init(int width, int height, int bpp, bool fullscreen);
    bool SetMode(int width, int height, int bpp, bool fullscreen);
    void Resize(int width, int height);
    bool SetFullscreen(bool fullscreen);
    void ResetDevice();
    void SetViewSize(float width, float height);
    void EnableStencilTest();
    void DisableStencilTest();

    // Logical size over back-buffer size; 1 while the back-buffer size is unknown.
    float GetScaleX() const;
    float GetScaleY() const;
    float GetVirtualWidth() const { return m_virtualWidth; }
    float GetVirtualHeight() const { return m_virtualHeight; }
    float GetRealWidth() const { return m_realWidth; }
    float GetRealHeight() const { return m_realHeight; }

    // One line of text drawn glyph by glyph with DrawTexture, every glyph box its uv size times
    // size times 16, all tops at y; no kerning, offsets or line breaks. align 1 ends the text at
    // x, 2 centres it on x, any other value starts it at x. A null font or text draws nothing.
    float GetTextWidth(IFont* font, float size, const std::string& text) const;
    void DrawText(IFont* font, float size, float x, float y, const std::string& text,
                  const math::Color& color, int align);
    void DrawText(IFont* font, float size, float x, float y, const char* text,
                  const math::Color& color, int align);
    void DrawText(IFont* font, float size, const math::Vec2& position, const std::string& text,
                  const math::Color& color, int align);
    void DrawText(IFont* font, float size, const math::Vec2& position, const char* text,
                  const math::Color& color, int align);

    // Set by the application from the configuration key "lod".
    int m_lod = 10;

private:
    float m_virtualWidth = 640.0f;
    float m_virtualHeight = 480.0f;
    float m_realWidth = 0.0f;
    float m_realHeight = 0.0f;
};

} // namespace render
