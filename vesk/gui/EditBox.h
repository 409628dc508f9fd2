#pragma once

#include "vesk/core/Timer.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>
#include <string>

namespace gui
{

// A one-line text entry ("edit", "editbox"): a text label whose value the player types. A button
// press gives it the keyboard focus; characters are appended up to "max_size" bytes, Backspace
// removes the last byte and Enter fires "on_enter". Every change is written through the link,
// then to the context key "$" (the argument of commands), then handed to "on_change". While the
// box has the focus a caret blinks after the text every 300 ms of system time; once the text has
// reached its limit the caret stays lit in "full_color" and a refused character fires "on_full".
// A letter the code page has no byte for arrives as platform::CodePage::kUnknownCharacter and
// fires "on_unknown" instead of being taken.
// The text and its caret are drawn within the element's field, placed by the alignment; a text
// too wide for it scrolls left so that its end and the caret stay in sight, clipped at the
// field's left edge, and scrolls back as letters are removed. A box without a width draws its
// text whole from its corner.
class EditBox : public Text, public WindowType<EditBox>
{
public:
    static constexpr const char* kTypeNames[] = {"edit", "editbox"};
    using WindowType<EditBox>::Register;
    using WindowType<EditBox>::Create;

    explicit EditBox(const TiXmlElement* element);
    explicit EditBox(const TiXmlNode* node);
    // An unbound, empty box with the defaults.
    EditBox(const std::string& name, const math::Rect& rect, core::ptr<render::IFont> font,
            float size, int32_t align);
    // Leaves the root's focus list.
    ~EditBox() override;

    // The defaults, then "max_size" and "focused" (a null element gives the defaults only).
    void Load(const TiXmlElement* element);
    // Blinks the caret; updates no children and fires no "on_update".
    void Update() override;
    void Draw() override;
    void OnEvent(const Event& event) override;
    // Backspace (8) removes the last byte, Enter (13) fires "on_enter"; other keys do nothing.
    void Keydown(int32_t key);

    bool IsCaretOn() const { return m_caretOn; }
    bool IsFull() const;

protected:
    // The box takes clicks all over the field the element gives it, however short its text.
    bool FollowsLabel() const override { return false; }
    math::Vec2 LabelOrigin() const override;

private:
    void Type(char character);
    // The link, then "$", then "on_change".
    void Commit(const std::string& text);
    void DrawCaret();
    // From the label's origin: just after the text, at 0 without one.
    float CaretLeft() const;

    core::Timer m_caretTimer;
    bool m_caretOn = false;
    // 0 or less: no limit.
    int32_t m_maxSize = -1;
    math::Color m_fullColor;
};

} // namespace gui
