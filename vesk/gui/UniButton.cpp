/*
 * A push button that shows one of four look containers. Load builds the ordinary children, then
 * the looks. Update compares the enabled flag and the pointer state with the ones last applied,
 * rearranges the looks only when one of them changed, and then updates the children.
 */
#include "vesk/gui/UniButton.h"

#include "vesk/gui/Looks.h"
#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

#include <iterator>

namespace gui
{

namespace
{
// In the order they are loaded and arranged; the first three by pointer state.
const char* const kLooks[] = {"default", "active", "pressed", "disabled"};
// Index of "disabled"; Normal, Active and Pressed index the first three entries.
constexpr size_t kDisabled = 3;
} // namespace

UniButton::UniButton(const TiXmlElement* element) : ClickableWindow(element)
{
    Load(element);
}

UniButton::UniButton(const TiXmlNode* node) : UniButton(node ? node->ToElement() : nullptr) {}

UniButton::UniButton(const std::string& name, const math::Rect& rect) : ClickableWindow(name, rect)
{
}

void UniButton::Load(const TiXmlElement* element)
{
    LoadChildren(element);
    m_appliedState = Normal;
    m_appliedEnabled = true;
    if (element)
        Looks::Load(*this, *element, kLooks, std::size(kLooks));
}

void UniButton::Update()
{
    // A change of the enabled flag is handled first; while disabled, pointer state changes are not
    // applied.
    if (IsEnabled() != m_appliedEnabled)
    {
        m_appliedEnabled = IsEnabled();
        if (m_appliedEnabled)
            ShowState();
        else
            ShowDisabled();
    }
    else if (IsEnabled() && GetState() != m_appliedState)
        ShowState();
    Children().Update();
}

void UniButton::ShowDisabled()
{
    Looks::Show(*this, kLooks[kDisabled], true);
    Looks::Show(*this, kLooks[Active], false);
    Looks::Show(*this, kLooks[Pressed], false);
    Looks::Show(*this, kLooks[Normal], false);
}

void UniButton::ShowState()
{
    // A look shows only when its index equals the state, so the same pass also hides "disabled".
    for (size_t look = 0; look < std::size(kLooks); ++look)
        Looks::Show(*this, kLooks[look], static_cast<int32_t>(look) == GetState());
    m_appliedState = GetState();
}

} // namespace gui
