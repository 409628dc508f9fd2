/*
 * Runs a one-line text entry on top of a text label. Load puts every setting back to its default
 * before reading the element, so nothing survives from an earlier load. OnEvent sends key presses
 * to Keydown and characters to Type, and both change the value only through Commit. Update only
 * turns the caret on and off; Draw paints the label, then the caret over it. LabelOrigin and
 * DrawCaret both measure from CaretLeft, so the room kept for the caret and the caret drawn always
 * match.
 */
#include "vesk/gui/EditBox.h"

#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/platform/CodePage.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/IRender.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <algorithm>

namespace gui
{
namespace
{
constexpr uint32_t kCaretPeriod = 300;
constexpr float kCaretWidth = 4.0f;
// Between the text and the caret: a letter's ink may reach its advance.
constexpr float kCaretGap = 2.0f;
// A warm red: the box cannot take another character.
const math::Color kFullColor(0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1.0f);
} // namespace

EditBox::EditBox(const TiXmlElement* element) : Text(element)
{
    Load(element);
}

EditBox::EditBox(const TiXmlNode* node) : EditBox(node ? node->ToElement() : nullptr) {}

EditBox::EditBox(const std::string& name, const math::Rect& rect, core::ptr<render::IFont> font,
                 float size, int32_t align)
    : Text(name, rect, std::string(), std::move(font), size, align)
{
    Load(nullptr);
}

EditBox::~EditBox()
{
    // The focus is only released while a root exists, so a box torn down after the root never
    // reaches for it.
    if (RootWindow::Exists())
        RootWindow::Get().RemoveFocus(this);
}

void EditBox::Load(const TiXmlElement* element)
{
    SetEnabled(true);
    // A long text's start, scrolled out of the field, is cut at its edge.
    SetClip(GetRect().Width() > 0.0f);
    m_maxSize = -1;
    m_caretTimer.SetPeriod(kCaretPeriod);
    m_caretOn = false;
    m_fullColor = kFullColor;
    if (!element)
        return;
    if (const char* color = element->Attribute("full_color"))
        m_fullColor = math::Color(std::string(color));
    // A limit too large for the field reads as negative: no limit.
    if (const char* maxSize = element->Attribute("max_size"))
        m_maxSize = static_cast<int32_t>(core::ParseUInt(maxSize));
    const char* focused = element->Attribute("focused");
    if (focused && core::ParseBool(focused))
        RootWindow::Get().SetFocus(this);
}

void EditBox::Update()
{
    if (m_caretTimer.Tick())
        m_caretOn = !m_caretOn;
}

void EditBox::Draw()
{
    Text::Draw();
    if ((m_caretOn || IsFull()) && RootWindow::Get().HasFocus(this))
        DrawCaret();
}

bool EditBox::IsFull() const
{
    // Counts bytes, not letters: with "max_size" 3, "abc" is full and a fourth character is
    // refused.
    return m_maxSize > 0 && GetValue().AsString().size() >= static_cast<size_t>(m_maxSize);
}

math::Vec2 EditBox::LabelOrigin() const
{
    const math::Rect& field = GetRect();
    if (field.Width() <= 0.0f)
        return Text::LabelOrigin();
    const float text = GetLabelWidth();
    // The caret's room is kept while it is dark too, so that the text stands still as it blinks.
    const float extent = CaretLeft() + kCaretWidth;
    // For a field from 0 to 100 and a text 120 wide, the extent is 120 + 2 + 4 = 126. Left
    // alignment gives x = 0, cut to 100 - 126 = -26, so the text's start scrolls out and the caret
    // ends at the field's right edge; a text 50 wide keeps x = 0.
    float x = field.left;
    // Centring weighs the text alone: a text 50 wide gets x = 25, and its caret then ends at 81.
    if (GetAlign() == Right)
        x = field.right - extent;
    else if (GetAlign() == Center)
        x = (field.left + field.right - text) * 0.5f;
    // The caret's end no further right than the field's, and the start no further left than the
    // field's while the whole fits.
    x = std::min(x, field.right - extent);
    x = std::max(x, std::min(field.left, field.right - extent));
    return {x, field.top};
}

float EditBox::CaretLeft() const
{
    const float width = GetLabelWidth();
    // The gap only follows a text: an empty box puts its caret at the label's origin.
    return width > 0.0f ? width + kCaretGap : 0.0f;
}

void EditBox::DrawCaret()
{
    if (!BeginDraw())
        return;
    {
        // The block ends the translation before EndDraw runs, so EndDraw sees the world matrix as
        // BeginDraw left it.
        const math::Vec2 at = LabelOrigin();
        render::IRender& renderer = *GetRenderer();
        const render::WorldMatrixScope origin(renderer,
                                              math::Matrix4::Translation(at.x, at.y, 0.0f));
        // The caret is as tall as the font size and takes the full colour once the limit is
        // reached.
        renderer.FillRect(math::Rect(CaretLeft(), 0.0f, CaretLeft() + kCaretWidth, GetSize()),
                          IsFull() ? m_fullColor : GetColor());
    }
    EndDraw();
}

void EditBox::OnEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::ButtonDown:
        // A press anywhere on the box gives it the focus.
        RootWindow::Get().SetFocus(this);
        break;
    case Event::KeyDown:
        Keydown(event.code);
        break;
    case Event::Char:
        Type(event.ch);
        break;
    default:
        break;
    }
}

void EditBox::Keydown(int32_t key)
{
    if (key == platform::VirtualKey::Back)
    {
        std::string text = GetValue().AsString();
        core::Log::Get().Printf("EditBox::Keydown %s (%i)", text.c_str(),
                                static_cast<int>(text.size()));
        // An empty text stays as it is, and no "on_change" fires.
        if (text.empty())
            return;
        text.pop_back();
        core::Log::Get().Printf("EditBox::Keydown ABs %s (%i)", text.c_str(),
                                static_cast<int>(text.size()));
        Commit(text);
    }
    else if (key == platform::VirtualKey::Return)
    {
        FireHandler("on_enter");
    }
}

void EditBox::Type(char character)
{
    // The limit is tested first: a full box answers an unknown character with "on_full", not
    // "on_unknown".
    if (IsFull())
    {
        FireHandler("on_full");
        return;
    }
    if (character == platform::CodePage::kUnknownCharacter)
    {
        FireHandler("on_unknown");
        return;
    }
    Commit(GetValue().AsString() + character);
}

void EditBox::Commit(const std::string& text)
{
    const core::Value value(text);
    // The value is stored before "$" is set and the handler fires, so a handler run by "on_change"
    // already finds the new text in both places.
    SetValue(value);
    core::Context::Get().Set("$", value);
    FireHandler("on_change", text);
}

} // namespace gui
