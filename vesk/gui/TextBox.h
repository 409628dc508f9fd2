#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render
{
class IFont;
struct TextLabel;
} // namespace render

namespace gui
{

// A block of static, localised text ("textbox") broken at spaces into lines that fit the width
// of the window, drawn line under line from its top-left corner. The lines are laid out once,
// when the element is read.
class TextBox : public DrawableWindow, public WindowType<TextBox>
{
public:
    static constexpr const char* kTypeNames[] = {"textbox"};

    explicit TextBox(const TiXmlElement* element);
    explicit TextBox(const TiXmlNode* node);
    // Stores the text unlocalised and makes no lines: such a box shows nothing.
    TextBox(const std::string& name, const math::Rect& rect, const std::string& text,
            core::ptr<render::IFont> font, float size, int32_t align);
    ~TextBox() override;

    // "size", "linespace", "text" (localised), "align", "font", the element's own text without
    // "text"; then the layout.
    void Load(const TiXmlElement* element);
    void Draw() override;

    int32_t GetAlign() const { return m_align; }
    float GetSize() const { return m_size; }
    const std::string& GetText() const { return m_text; }
    size_t GetLineCount() const { return m_lines.size(); }

private:
    // Appends one label per line of the text: a line takes pieces (split at every single space)
    // while the line, a space and the next piece measure no more than the window's width; every
    // line keeps a trailing space. Without a font nothing is measured and no line is made.
    void Layout();
    void AddLine(const std::string& line);

    core::ptr<render::IFont> m_font;
    // Stored only: every line starts at the left edge.
    int32_t m_align = 0;
    // Stored only: the bitmap font ignores it.
    float m_size = 20.0f;
    float m_lineSpace = 30.0f;
    std::string m_text;
    std::vector<core::ptr<render::TextLabel>> m_lines;
};

} // namespace gui
