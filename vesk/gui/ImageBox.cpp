/*
 * Keeps a picture per key and shows the one named by its bound value. Load fills the map from the
 * element's children and then, as OnChanged does, calls Refresh and looks up the value's text. The
 * current picture is held apart from the map, so a key without a picture leaves the last match in
 * place, and before any match nothing is drawn.
 */
#include "vesk/gui/ImageBox.h"

#include "vesk/gui/WindowFactory.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

namespace gui
{

ImageBox::ImageBox(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    Load(element);
}

ImageBox::ImageBox(const TiXmlNode* node) : ImageBox(node ? node->ToElement() : nullptr) {}

ImageBox::ImageBox(const std::string& name, const math::Rect& rect) : DrawableWindow(name, rect) {}

ImageBox::~ImageBox() = default;

void ImageBox::Load(const TiXmlElement* element)
{
    if (element)
    {
        for (const TiXmlElement* child = element->FirstChildElement("image"); child;
             child = child->NextSiblingElement("image"))
        {
            const char* key = child->Attribute("key");
            // Assigning through the key lets a later child with the same key replace the earlier
            // one.
            if (key)
                m_pictures[key] = core::make_ptr<render::Tile>(child);
        }
    }
    Refresh();
    SetImage(GetValue().AsString());
}

void ImageBox::OnChanged()
{
    Refresh();
    SetImage(GetValue().AsString());
}

void ImageBox::SetImage(const std::string& key)
{
    const auto found = m_pictures.find(key);
    if (found != m_pictures.end())
        m_current = found->second;
}

void ImageBox::Draw()
{
    if (!BeginDraw())
        return;
    if (m_current)
        GetRenderer()->DrawTile(GetRect(), *m_current);
    EndDraw();
}

} // namespace gui
