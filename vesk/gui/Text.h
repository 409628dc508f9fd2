#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

#include <cstdint>
#include <string>

namespace render
{
class IFont;
struct TextLabel;
} // namespace render

namespace gui
{

// A one-line label ("text") showing the text form of its value: a fixed text from the screen
// file or the live value of its "value_key". The label is remade only when the text changes and
// is drawn starting, ending or centred at the element's x. The window rectangle follows the
// label, unless a subclass keeps the element's (FollowsLabel). A text wider than "max_width" is
// shown shortened, with "..." where letters were left out: at its end, or in its middle with
// shorten="middle" (so that both ends stay in sight).
class Text : public DrawableWindow, public core::Context::Link, public WindowType<Text>
{
public:
    enum Align : int32_t
    {
        Left = 0,
        Right = 1,
        Center = 2,
    };

    static constexpr const char* kTypeNames[] = {"text"};
    // The size as a font takes it: truncated toward zero and held to the range of int (a float
    // outside it has no int value); NaN gives 0.
    static int FontSize(float size);
    // "right" and "center" give their alignment; anything else, or nothing, gives Left.
    static int32_t ParseAlign(const char* text);

    explicit Text(const TiXmlElement* element);
    explicit Text(const TiXmlNode* node);
    // An unbound label of the text as given (not localised).
    Text(const std::string& name, const math::Rect& rect, const std::string& text,
         core::ptr<render::IFont> font, float size, int32_t align);
    ~Text() override;

    // "size", "text" (localised, written as the value), "align", "font", "max_width", "shorten",
    // and the element's own text when there is no "text" and the first child is a text node.
    void Load(const TiXmlElement* element);
    void Draw() override;

    void SetFont(core::ptr<render::IFont> font) { m_font = std::move(font); }
    int32_t GetAlign() const { return m_align; }
    float GetSize() const { return m_size; }
    bool HasLabel() const { return static_cast<bool>(m_label); }
    // 0 without a label.
    float GetLabelWidth() const;

protected:
    // False for a window whose rectangle stays as the element gave it whatever its text.
    virtual bool FollowsLabel() const { return true; }
    // The top left corner the label is drawn from: the rectangle's, for a text that follows its
    // label, else where the alignment puts the label at the element's x.
    virtual math::Vec2 LabelOrigin() const;

private:
    // Remakes the label from the text and places the rectangle at the anchor by the alignment.
    void Rebuild(const std::string& text);
    void SetLocalisedText(const std::string& text);
    // The text as it fits "max_width".
    std::string Shortened(const std::string& text) const;

    math::Rect m_anchor;
    math::Rect m_labelRect;
    core::ptr<render::IFont> m_font;
    int32_t m_align = Left;
    // The bitmap font ignores it; the edit box draws its caret this high.
    float m_size = 20.0f;
    // 0: no limit.
    float m_maxWidth = 0.0f;
    bool m_shortenInMiddle = false;
    core::ptr<render::TextLabel> m_label;
    std::string m_labelText;
};

} // namespace gui
