/*
 * Puts a ButtonFace on a clickable window: the window keeps the pointer state and routes events,
 * while the face loads the pictures and caption, follows each state change and draws between
 * BeginDraw and EndDraw.
 */
#include "vesk/gui/Button.h"

#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

Button::Button(const TiXmlElement* element) : Button(element, ButtonFace::ZeroFade::OneFrame, false)
{
}

// The ClickableWindow base is built before m_face, so GetState() hands the face the window's
// starting state.
Button::Button(const TiXmlElement* element, ButtonFace::ZeroFade zeroFade, bool withDisabledLabel)
    : ClickableWindow(element), m_face(zeroFade, withDisabledLabel, GetState())
{
    Load(element);
}

Button::Button(const TiXmlNode* node) : Button(node ? node->ToElement() : nullptr) {}

Button::Button(const std::string& name, const math::Rect& rect)
    : Button(name, rect, ButtonFace::ZeroFade::OneFrame, false)
{
}

Button::Button(const std::string& name, const math::Rect& rect, ButtonFace::ZeroFade zeroFade,
               bool withDisabledLabel)
    : ClickableWindow(name, rect), m_face(zeroFade, withDisabledLabel, GetState())
{
}

Button::~Button() = default;

void Button::Load(const TiXmlElement* element)
{
    m_face.Load(element, *this);
}

void Button::Draw()
{
    if (!BeginDraw())
        return;
    m_face.Draw(*GetRenderer(), GetRect(), IsEnabled(), GetState());
    EndDraw();
}

void Button::Update() {}

void Button::OnStateChange()
{
    // SetState calls this before writing the new state, so GetState() still returns the state
    // being left, which the face fades from.
    m_face.OnStateChange(GetState());
}

} // namespace gui
