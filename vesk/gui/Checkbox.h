#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/CheckableWindow.h"
#include "vesk/gui/WindowType.h"

#include <array>

namespace render
{
class ITexture;
class Tile;
} // namespace render

namespace gui
{

// The picture check box ("checkbox"): the picture of its pointer state stretched over its rect,
// and the check mark over it while checked. Clicks, the bound value and the handlers are the
// checkable window's; neither the colour nor the enabled flag changes the look.
class Checkbox : public CheckableWindow, public WindowType<Checkbox>
{
public:
    static constexpr const char* kTypeNames[] = {"checkbox"};
    using WindowType<Checkbox>::Register;
    using WindowType<Checkbox>::Create;

    explicit Checkbox(const TiXmlElement* element);
    explicit Checkbox(const TiXmlNode* node);
    // Unbound; a tile is made from each handle, an empty one included.
    Checkbox(const std::string& name, const math::Rect& rect,
             const core::ptr<render::ITexture>& normal, const core::ptr<render::ITexture>& active,
             const core::ptr<render::ITexture>& pressed,
             const core::ptr<render::ITexture>& checkmark);
    ~Checkbox() override;

    // The pictures "default", "active", "pressed" and "checkmark", by texture name; where the
    // element names none, the window's style gives its tile, tile_active, tile_pressed and
    // checkmark.
    void Load(const TiXmlElement* element);
    void Draw() override;
    // Updates neither children nor "on_update".
    void Update() override;

private:
    // Normal, active, pressed: indexed by the pointer state.
    std::array<core::ptr<render::Tile>, 3> m_pictures;
    core::ptr<render::Tile> m_checkmark;
};

} // namespace gui
