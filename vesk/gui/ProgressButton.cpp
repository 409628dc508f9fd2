#include "vesk/gui/ProgressButton.h"

#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

void ProgressButton::Register()
{
    WindowFactory::Get().Register("progress_button", &ProgressButton::Create);
}

core::ptr<Window> ProgressButton::Create(const TiXmlElement* element)
{
    return core::make_ptr<ProgressButton>(element);
}

ProgressButton::ProgressButton(const TiXmlElement* element)
    : ClickableWindow(element), m_face(ButtonFace::ZeroFade::AtOnce, true, GetState())
{
    Load(element);
}

ProgressButton::ProgressButton(const TiXmlNode* node)
    : ProgressButton(node ? node->ToElement() : nullptr)
{
}

ProgressButton::ProgressButton(const std::string& name, const math::Rect& rect)
    : ClickableWindow(name, rect), m_face(ButtonFace::ZeroFade::AtOnce, true, GetState())
{
}

ProgressButton::~ProgressButton() = default;

void ProgressButton::Load(const TiXmlElement* element)
{
    m_face.Load(element, *this);
}

void ProgressButton::Draw()
{
    if (!BeginDraw())
        return;
    m_face.Draw(*GetRenderer(), GetRect(), IsEnabled(), GetState());
    EndDraw();
}

void ProgressButton::Update() {}

void ProgressButton::OnStateChange()
{
    m_face.OnStateChange(GetState());
}

} // namespace gui
