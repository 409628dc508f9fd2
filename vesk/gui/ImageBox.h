#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"

#include <map>
#include <string>

namespace render
{
class Tile;
}

namespace gui
{

// A set of pictures under text keys ("imagebox") showing the one whose key is the text of its
// bound value ("value_key"). A value without a picture keeps the picture on show.
class ImageBox : public DrawableWindow, public core::Context::Link, public WindowType<ImageBox>
{
public:
    static constexpr const char* kTypeNames[] = {"imagebox"};

    explicit ImageBox(const TiXmlElement* element);
    explicit ImageBox(const TiXmlNode* node);
    // Unbound and without pictures.
    ImageBox(const std::string& name, const math::Rect& rect);
    ~ImageBox() override;

    // One picture per "image" child under its "key" (a later one replaces an earlier one; one
    // without "key" is skipped), then the picture of the bound value.
    void Load(const TiXmlElement* element);
    void Draw() override;
    void OnChanged() override;

    // Shows the picture of the key; an unknown key keeps the picture on show.
    void SetImage(const std::string& key);

    const core::ptr<render::Tile>& GetCurrent() const { return m_current; }

private:
    std::map<std::string, core::ptr<render::Tile>> m_pictures;
    core::ptr<render::Tile> m_current;
};

} // namespace gui
