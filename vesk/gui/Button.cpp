#include "vesk/gui/Button.h"

#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

void Button::Register()
{
    WindowFactory::Get().Register("button", &Button::Create);
}

core::ptr<Window> Button::Create(const TiXmlElement* element)
{
    return core::make_ptr<Button>(element);
}

Button::Button(const TiXmlElement* element)
    : ClickableWindow(element), m_face(ButtonFace::ZeroFade::OneFrame, false, GetState())
{
    Load(element);
}

Button::Button(const TiXmlNode* node) : Button(node ? node->ToElement() : nullptr) {}

Button::Button(const std::string& name, const math::Rect& rect)
    : ClickableWindow(name, rect), m_face(ButtonFace::ZeroFade::OneFrame, false, GetState())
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
    m_face.OnStateChange(GetState());
}

} // namespace gui
