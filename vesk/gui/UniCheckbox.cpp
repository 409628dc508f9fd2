#include "vesk/gui/UniCheckbox.h"

#include "vesk/gui/Looks.h"
#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

#include <iterator>

namespace gui
{

namespace
{
// In the order they are loaded; the first three by pointer state.
const char* const kLooks[] = {"default", "active", "pressed", "checkmark"};
constexpr size_t kStateLooks = 3;
constexpr size_t kCheckmark = 3;
} // namespace

UniCheckbox::UniCheckbox(const TiXmlElement* element) : CheckableWindow(element)
{
    Load(element);
}

UniCheckbox::UniCheckbox(const TiXmlNode* node) : UniCheckbox(node ? node->ToElement() : nullptr) {}

UniCheckbox::UniCheckbox(const std::string& name, const math::Rect& rect)
    : CheckableWindow(name, rect)
{
}

void UniCheckbox::Load(const TiXmlElement* element)
{
    // A box built checked shows its mark from the first update.
    m_appliedState = Normal;
    m_appliedChecked = false;
    if (element)
        Looks::Load(*this, *element, kLooks, std::size(kLooks));
}

void UniCheckbox::Update()
{
    if (GetState() != m_appliedState)
    {
        for (size_t look = 0; look < kStateLooks; ++look)
            Looks::Show(*this, kLooks[look], static_cast<int32_t>(look) == GetState());
        m_appliedState = GetState();
    }
    if (IsChecked() != m_appliedChecked)
    {
        m_appliedChecked = IsChecked();
        Looks::Show(*this, kLooks[kCheckmark], m_appliedChecked);
    }
}

} // namespace gui
