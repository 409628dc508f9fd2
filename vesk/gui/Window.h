#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowList.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Rect.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

class TiXmlElement;
class TiXmlNode;

namespace effects
{
class AffineAnimation;
}

namespace gui
{

class Style;

// The base of every element of the window tree: a name unique among its siblings, a rectangle in
// its parent's coordinates, flags, an optional transform and creation animation, its children and
// its named script handlers. A window has no link to its parent: whatever depends on its place in
// the tree is handed down by the parent while it walks its children.
class Window
{
public:
    // Inline script code, or the name of a global script function; the code wins when both are
    // set.
    struct Handler
    {
        std::string code;
        std::string function;
    };
    using HandlerMap = std::map<std::string, Handler>;

    // Fires "on_init", which finds no handler yet.
    Window(const std::string& name, const math::Rect& rect);
    // Reads the attributes common to every window and its handlers, then fires "on_init": before
    // a derived class reads its own attributes and before any child exists. A null element, or a
    // node that is not an element, leaves the defaults.
    explicit Window(const TiXmlElement* element);
    explicit Window(const TiXmlNode* node);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws the window and its children, inside BeginDraw and EndDraw.
    virtual void Draw();
    // Updates the children, then fires "on_update".
    virtual void Update();
    // Receives one event in the coordinates of its rect; the base ignores it.
    virtual void OnEvent(const Event& event);

    // The drawing bracket of every Draw: false, with nothing changed on the renderer, when the
    // renderer's level of detail is outside the window's range; otherwise the creation animation
    // (about the rect's centre, with its colour as the override), the opacity of a fade-in, the
    // clip rect and the own transform are pushed, and EndDraw takes them off again.
    bool BeginDraw();
    void EndDraw();

    const std::string& GetName() const { return m_name; }
    // Only before the window joins a parent: the parent indexes its children by name.
    void SetName(const std::string& name) { m_name = name; }
    const math::Rect& GetRect() const { return m_rect; }
    // The screen rect follows at the next UpdateScreenRect.
    void SetRect(const math::Rect& rect) { m_rect = rect; }
    const math::Rect& GetInitialRect() const { return m_initialRect; }
    void SetInitialRect(const math::Rect& rect) { m_initialRect = rect; }
    const math::Rect& GetScreenRect() const { return m_screenRect; }
    // The rect moved by the origin; then the children's, from the new screen rect's corner.
    void UpdateScreenRect(float x, float y);

    void SetTransform(const math::Matrix4& transform);
    // The given matrix acts after the transform already held.
    void MultiplyTransform(const math::Matrix4& transform);
    void ResetTransform();
    const math::Matrix4& GetTransform() const { return m_transform; }
    bool HasTransform() const { return m_hasTransform; }

    // The point in the parent's coordinates lies within the rect, edges included.
    bool HitTest(float x, float y) const;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsClipping() const { return m_clip; }
    void SetClip(bool clip) { m_clip = clip; }
    // The pointer's step on the arrow keys while it is over this window (a board's cell, a
    // list's row), so that a keyboard alone can point anywhere in it; (0, 0) by default, and a
    // zero leaves that axis to tab navigation.
    virtual math::Vec2 GetArrowStep() const { return {}; }
    // Where a key that walks the window's content (an arrow, Page Up or Down, Home, End) takes
    // the pointer from where it is, both in screen coordinates; the window may scroll for it.
    // Nothing by default: the arrows then step by GetArrowStep and the other keys stay keys.
    virtual std::optional<math::Vec2> WalkPointer(int32_t /*key*/, const math::Vec2& /*pointer*/)
    {
        return std::nullopt;
    }
    // Negative: not a tab stop.
    int32_t GetTabStop() const { return m_tabStop; }
    void SetTabStop(int32_t tabStop) { m_tabStop = tabStop; }
    uint32_t GetMinLod() const { return m_minLod; }
    uint32_t GetMaxLod() const { return m_maxLod; }
    void SetLodRange(uint32_t minLod, uint32_t maxLod);

    // Empty when the window names no style or its file could not be read.
    const core::ptr<Style>& GetStyle() const { return m_style; }

    const core::ptr<effects::AffineAnimation>& GetCreationAnimation() const
    {
        return m_creationAnimation;
    }
    // Plays from the first frame the window is drawn after this.
    void SetCreationAnimation(const core::ptr<effects::AffineAnimation>& animation);
    // From the first frame the window is drawn after this, it and everything in it come in from
    // transparent to whole over the time (ms; "fade_in"); 0 draws them whole at once.
    void SetFadeIn(uint32_t milliseconds);
    uint32_t GetFadeIn() const { return m_fadeIn; }

    // Empty or windowless handles are ignored.
    void AddChild(const core::ptr<Window>& child);
    // A slash-separated path of child names below this window ("a/b" is the child b of the
    // child a); empty when a step names no child.
    core::ptr<Window> FindWindow(const std::string& path) const;
    void ClearChildren();
    const WindowList& GetChildren() const { return m_children; }
    core::ptr<Window> NextTabStop(int32_t after) const;
    core::ptr<Window> PrevTabStop(int32_t before) const;

    // Adds one child per child element that the window factory knows, in document order; with a
    // "filename" attribute, the windows of that screen file's "gui" element instead (a file that
    // is missing, broken or without "gui" is required data lost).
    void LoadChildren(const TiXmlElement* element);
    // The "handler" children of a "handlers" element: code from "code", else a function from
    // "function", else code from the element's text.
    void LoadHandlers(const TiXmlElement* handlers);

    // Only the root loads the names it is given, one per frame.
    void QueueLoad(const std::string& name);

    // The other field of the entry is kept.
    void SetHandlerCode(const std::string& name, const std::string& code);
    void SetHandlerFunction(const std::string& name, const std::string& function);
    // Runs the named handler, if any. The script may release this window or replace its
    // handlers: nothing of the window is touched once it runs.
    void FireHandler(const std::string& name);
    void FireHandler(const std::string& name, float value);
    void FireHandler(const std::string& name, int32_t value);
    void FireHandler(const std::string& name, const std::string& value);
    const HandlerMap& GetHandlers() const { return m_handlers; }

protected:
    WindowList& Children() { return m_children; }
    HandlerMap& Handlers() { return m_handlers; }
    std::deque<std::string>& PendingLoads() { return m_pendingLoads; }

private:
    friend class WindowList; // renames a child that it adds under a taken name

    template <class T> void FireHandlerWith(const std::string& name, T value);
    void PushCreationAnimation();
    void LoadAttributes(const TiXmlElement* element);
    void LoadCreationAnimation(const TiXmlElement* element);
    void IncludeChildren(const std::string& fileName);

    std::string m_name;
    math::Rect m_rect;
    math::Rect m_initialRect;
    math::Rect m_screenRect;
    int32_t m_tabStop = -1;
    bool m_visible = true;
    bool m_enabled = false;
    bool m_clip = false;
    bool m_hasTransform = false;
    math::Matrix4 m_transform;
    core::ptr<Style> m_style;
    WindowList m_children;
    core::ptr<effects::AffineAnimation> m_creationAnimation;
    uint32_t m_animationStart = 0;
    bool m_animationStarted = false;
    uint32_t m_fadeIn = 0;
    uint32_t m_fadeStart = 0;
    bool m_fadeStarted = false;
    // This draw pushed an opacity for EndDraw to take off.
    bool m_fading = false;
    HandlerMap m_handlers;
    std::deque<std::string> m_pendingLoads;
    uint32_t m_minLod = 0;
    uint32_t m_maxLod = 10;
};

} // namespace gui
