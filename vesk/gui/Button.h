#pragma once

#include "vesk/gui/ButtonFace.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"

namespace gui
{

// The push button of the screens ("button"): a picture per pointer state cross-fading into the
// next, a disabled picture, a shadow and a fixed caption. A change whose fade time is 0 shows the
// old picture for the frame of the change, pressing included.
class Button : public ClickableWindow, public WindowType<Button>
{
public:
    static constexpr const char* kTypeNames[] = {"button"};
    using WindowType<Button>::Register;
    using WindowType<Button>::Create;

    explicit Button(const TiXmlElement* element);
    explicit Button(const TiXmlNode* node);
    // Without pictures, caption or fade times.
    Button(const std::string& name, const math::Rect& rect);
    ~Button() override;

    void Load(const TiXmlElement* element);
    void Draw() override;
    // Updates neither children nor "on_update".
    void Update() override;
    const std::string& GetCaption() const { return m_face.GetCaption(); }

protected:
    // For buttons that differ from the push button only in how their face changes.
    Button(const TiXmlElement* element, ButtonFace::ZeroFade zeroFade, bool withDisabledLabel);
    Button(const std::string& name, const math::Rect& rect, ButtonFace::ZeroFade zeroFade,
           bool withDisabledLabel);

    void OnStateChange() override;

private:
    ButtonFace m_face;
};

} // namespace gui
