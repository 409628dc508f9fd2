#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/ScrollBar.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render
{
class IFont;
struct TextLabel;
} // namespace render

namespace gui
{

// A vertical list of one-line text rows ("listbox") with at most one selected row, marked by a
// bar, and one hovered row. A button release over a row selects it and fires "on_change" with
// its text. Rows are added by code. Rows that do not fit scroll: the wheel, the keys that walk
// the pointer over the rows and a scroll bar at the right edge, which shows the part in sight,
// move them, and a selection made by code comes into sight.
class ListBox : public DrawableWindow, public core::Context::Link, public WindowType<ListBox>
{
public:
    // One row: its text and the two labels made once when it was added.
    struct Item
    {
        std::string text;
        core::ptr<render::TextLabel> label;
        core::ptr<render::TextLabel> highlighted;
    };

    static constexpr const char* kTypeNames[] = {"listbox"};

    explicit ListBox(const TiXmlElement* element);
    explicit ListBox(const TiXmlNode* node);
    // Unbound; white rows, red highlighted rows and a transparent bar.
    ListBox(const std::string& name, const math::Rect& rect, core::ptr<render::IFont> font,
            float rowHeight);
    ~ListBox() override;

    // Both rows -1, enabled and clipped, then "font", "size", "color", "sel_color",
    // "mark_color", "padding" (the text's inset from the left; 0 by default) and "bar_color" (the
    // scroll bar's; a muted lavender by default). Every row's text stands on one baseline, its
    // capitals centred in the row.
    void Load(const TiXmlElement* element);

    void Draw() override;
    // No children and no "on_update".
    void Update() override;
    void OnEvent(const Event& event) override;
    // One row: Up and Down walk the pointer over the rows.
    math::Vec2 GetArrowStep() const override { return {0.0f, m_rowHeight}; }
    // Up and Down a row, Page Up and Down a view less a row, Home and End to the first and last
    // row, from the row under the pointer (from the middle one, and the arrows only that far,
    // when the pointer is elsewhere); the rows scroll to bring the row reached into sight.
    // Nothing while the list is empty.
    std::optional<math::Vec2> WalkPointer(int32_t key, const math::Vec2& pointer) override;

    // Appends a row; without a font the row has no labels and draws no text.
    void AddItem(const std::string& text);
    // The first row of exactly that text becomes selected and comes into sight; no match keeps
    // the selection.
    void SelectByText(const std::string& text);
    // The rows scrolled away stay so as far as the rows added again allow, so that a list that
    // refills itself keeps its place.
    void Clear();
    // The removals leave both indexes as they are, so they may name the next row or none.
    void RemoveItem(const std::string& text);
    void RemoveAt(int32_t index);
    void RemoveSelected();

    // The row whose band holds y (in the parent's coordinates) within the window: row k takes the
    // local y, counted from the top of the first row, above k * height up to (k + 1) * height;
    // -1 for any other position, also for a row height of 0.
    int32_t RowAt(float y) const;
    // The least scroll that shows the whole row (or as much of it as the window can).
    void ShowRow(int32_t index);

    // How far the rows are scrolled up, from 0 to the rows' height beyond the window's.
    float GetScroll() const;
    void SetFont(core::ptr<render::IFont> font) { m_font = std::move(font); }
    const std::vector<Item>& GetItems() const { return m_items; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetHovered() const { return m_hovered; }
    float GetRowHeight() const { return m_rowHeight; }

protected:
    // Right after a release selected a row; a subclass may rebuild the rows here.
    virtual void OnSelect();

    // The row's text when the index names a row.
    const std::string* TextAt(int32_t index) const;

private:
    bool IsRow(int32_t index) const;
    // The row's bar as wide as at.x, at.y below the window's top; its text inset by text.
    void DrawRow(const Item& item, bool selected, bool highlighted, const math::Vec2& at,
                 const math::Vec2& text);
    void ReleaseAt(float y);
    // The bar laid out for the rows and scroll of now.
    ScrollBar& Bar();
    // On the bar: true when it took the event.
    bool OnBar(const Event& event);
    void ScrollTo(float scroll);
    // The event's point in the window's own space.
    math::Vec2 Local(const Event& event) const;
    // How far below its row's top every label begins.
    float TextTop() const;

    core::ptr<render::IFont> m_font;
    // Without "size" rows are as high as the text widgets' default size.
    float m_rowHeight = 20.0f;
    float m_padding = 0.0f;
    math::Color m_textColor{0.0f, 0.0f, 0.0f, 0.0f};
    math::Color m_selectedTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    math::Color m_markColor{"ad64b0"};
    std::vector<Item> m_items;
    int32_t m_selected = -1;
    int32_t m_hovered = -1;
    // As set: the rows may have become fewer since, so it is read through GetScroll.
    float m_scroll = 0.0f;
    ScrollBar m_bar;
};

} // namespace gui
