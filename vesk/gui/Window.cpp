/*
 * Implements the base window. Construction reads the common attributes and handlers. LoadChildren
 * makes children through the window factory or pulls them from included screen files, limited by
 * one shared record of inclusion depth and windows made. BeginDraw and EndDraw bracket each draw
 * with renderer pushes and the matching pops. Named handlers run inline code or call a script
 * function through the script engine.
 */
#include "vesk/gui/Window.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Transform.h"
#include "vesk/gui/Style.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/RequiredData.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/Render.h"
#include "vesk/render/WorldMatrixScope.h"
#include "vesk/script/Engine.h"

#include <tinyxml.h>

namespace gui
{

namespace
{
render::IRender& Renderer()
{
    return render::Render::Get().GetImplementation();
}

// Screen files that include one another in a cycle stop here; real screens nest two or three
// deep.
constexpr int kMaxInclusionDepth = 8;

// A screen that includes itself a few times per level builds windows exponentially in the
// depth; the largest real screen has a few hundred.
constexpr uint32_t kMaxWindowsPerLoad = 10000;

// How deep the running load is in included files, and whether it has said it stopped; how many
// windows the outermost load of children has made, and whether it has said it stopped.
struct Inclusion
{
    int depth = 0;
    bool warned = false;
    // Number of LoadChildren calls now running; only the outermost one resets the window count.
    int loads = 0;
    uint32_t windows = 0;
    bool windowsWarned = false;
};

Inclusion& CurrentInclusion()
{
    // One record for the whole program, shared by every window and every nested load.
    static Inclusion inclusion;
    return inclusion;
}

// Counts one level of inclusion for its lifetime.
class InclusionLevel
{
public:
    InclusionLevel()
    {
        Inclusion& inclusion = CurrentInclusion();
        // The warning flag is cleared only on entering the outermost level, so a chain of
        // inclusions logs at most one depth warning.
        if (inclusion.depth++ == 0)
            inclusion.warned = false;
    }
    ~InclusionLevel() { --CurrentInclusion().depth; }
    InclusionLevel(const InclusionLevel&) = delete;
    InclusionLevel& operator=(const InclusionLevel&) = delete;

    // The level counts itself before this check: the first inclusion is depth 1, and the ninth
    // nested one (depth 9) is refused.
    static bool TooDeep() { return CurrentInclusion().depth > kMaxInclusionDepth; }
};

// Counts the children one load makes, nested loads included, for its lifetime.
class WindowLoad
{
public:
    WindowLoad()
    {
        Inclusion& inclusion = CurrentInclusion();
        // Only the outermost load resets the count, so windows made in included files add to the
        // same total.
        if (inclusion.loads++ == 0)
        {
            inclusion.windows = 0;
            inclusion.windowsWarned = false;
        }
    }
    ~WindowLoad() { --CurrentInclusion().loads; }
    WindowLoad(const WindowLoad&) = delete;
    WindowLoad& operator=(const WindowLoad&) = delete;

    // False once the load has made its most windows, with one warning.
    static bool MayMakeAnother()
    {
        Inclusion& inclusion = CurrentInclusion();
        // The 10000th window is still allowed; the 10001st and every later one is refused.
        if (inclusion.windows < kMaxWindowsPerLoad)
        {
            ++inclusion.windows;
            return true;
        }
        if (!inclusion.windowsWarned)
            core::Log::Get().Write("Warning: gui files make more than " +
                                   core::IntToString(kMaxWindowsPerLoad) +
                                   " windows; the rest are not loaded");
        inclusion.windowsWarned = true;
        return false;
    }
};

// The "gui" element of a screen file read into the document; null when the file is missing, does
// not parse (logged) or has none.
const TiXmlElement* ReadIncludedFile(const std::string& fileName, TiXmlDocument& document)
{
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(fileName);
    if (!stream)
        return nullptr;
    // Carriage returns are stripped from the text before it is parsed.
    io::XmlCache::Parse(document, core::RemoveAll(io::ReadText(*stream), "\r"));
    if (document.Error())
    {
        core::Log::Get().Write(io::XmlCache::ErrorLine("gui", document));
        return nullptr;
    }
    return document.FirstChildElement("gui");
}
} // namespace

Window::Window(const std::string& name, const math::Rect& rect)
    : m_name(name), m_rect(rect), m_initialRect(rect)
{
    FireHandler("on_init");
}

Window::Window(const TiXmlElement* element) : Window(std::string(), math::Rect())
{
    if (element)
        LoadAttributes(element);
    // The delegated constructor's call saw an empty handler map; this call sees the handlers
    // LoadAttributes has just read.
    FireHandler("on_init");
}

Window::Window(const TiXmlNode* node) : Window(node ? node->ToElement() : nullptr) {}

Window::~Window() = default;

void Window::LoadAttributes(const TiXmlElement* element)
{
    if (const std::string* id = element->Attribute(std::string("id")))
        m_name = *id;
    if (const char* visible = element->Attribute("visible"))
        m_visible = core::ParseBool(visible);
    if (const char* lod = element->Attribute("lod"))
        m_minLod = core::ParseUInt(lod);
    if (const char* maxLod = element->Attribute("max_lod"))
        m_maxLod = core::ParseUInt(maxLod);
    // Read unsigned: a value past the signed range is no tab stop.
    if (const char* tabStop = element->Attribute("tabstop"))
        m_tabStop = static_cast<int32_t>(core::ParseUInt(tabStop));
    if (const char* fadeIn = element->Attribute("fade_in"))
        m_fadeIn = core::ParseUInt(fadeIn);
    // The rect is read first, the creation animation next, and the initial rect then copies the
    // rect as read.
    m_rect = math::Rect(element);
    LoadCreationAnimation(element->FirstChildElement("on_create_animation"));
    m_initialRect = m_rect;
    // Only the matrix is reset; m_hasTransform is left as it was.
    m_transform = math::Matrix4::Identity;
    if (const TiXmlElement* handlers = element->FirstChildElement("handlers"))
        LoadHandlers(handlers);
    if (const std::string* style = element->Attribute(std::string("style")))
        m_style = StyleLibrary::Get().Get(*style);
}

void Window::LoadCreationAnimation(const TiXmlElement* element)
{
    if (!element)
        return;
    const char* fileName = element->Attribute("filename");
    if (!fileName)
    {
        // Without "filename", the animation is described by the element itself.
        m_creationAnimation = core::make_ptr<effects::AffineAnimation>(*element);
        return;
    }
    // A file that cannot be opened leaves the window without a creation animation.
    if (const core::ptr<io::IStream> stream = io::Loader::Get().Open(fileName))
        m_creationAnimation = core::make_ptr<effects::AffineAnimation>(stream);
}

void Window::LoadHandlers(const TiXmlElement* handlers)
{
    for (const TiXmlElement* handler = handlers->FirstChildElement(); handler;
         handler = handler->NextSiblingElement())
    {
        const std::string* name = handler->Attribute(std::string("name"));
        // Skips elements that are not "handler" and handlers without a name.
        if (handler->ValueStr() != "handler" || !name)
            continue;
        if (const std::string* code = handler->Attribute(std::string("code")))
            SetHandlerCode(*name, *code);
        else if (const std::string* function = handler->Attribute(std::string("function")))
            SetHandlerFunction(*name, *function);
        else
            SetHandlerCode(*name, handler->GetText() ? handler->GetText() : "");
    }
}

void Window::LoadChildren(const TiXmlElement* element)
{
    if (!element)
        return;
    // Counted before the filename check, so the windows of an included file fall under this load's
    // limit.
    const WindowLoad load;
    if (const std::string* fileName = element->Attribute(std::string("filename")))
    {
        // With a filename, the element's own child elements are not read.
        IncludeChildren(*fileName);
        return;
    }
    const WindowFactory& factory = WindowFactory::Get();
    for (const TiXmlElement* child = element->FirstChildElement();
         child && WindowLoad::MayMakeAnother(); child = child->NextSiblingElement())
        AddChild(factory.Create(child));
}

void Window::IncludeChildren(const std::string& fileName)
{
    // Constructed before the depth check, so a refused inclusion still counts for its lifetime and
    // the destructor undoes it.
    const InclusionLevel level;
    if (InclusionLevel::TooDeep())
    {
        Inclusion& inclusion = CurrentInclusion();
        if (!inclusion.warned)
            core::Log::Get().Write("Warning: gui files include each other more than " +
                                   core::IntToString(kMaxInclusionDepth) +
                                   " deep; not loaded: " + fileName);
        inclusion.warned = true;
        return;
    }
    // Not cached: every inclusion reads its file again.
    TiXmlDocument document("gui");
    const TiXmlElement* gui = ReadIncludedFile(fileName, document);
    if (!gui)
    {
        io::RequiredData::Get().Failed(fileName);
        return;
    }
    // Recurses: the included gui element may itself name a file, which raises the depth by one
    // more.
    LoadChildren(gui);
}

void Window::Draw()
{
    if (!BeginDraw())
        return;
    if (!m_children.IsEmpty())
    {
        // Only windows with children translate, so the children draw in the rect's own
        // coordinates.
        const render::WorldMatrixScope matrix(
            Renderer(), math::Matrix4::Translation(m_rect.left, m_rect.top, 0.0f));
        m_children.Draw();
    }
    EndDraw();
}

void Window::Update()
{
    m_children.Update();
    FireHandler("on_update");
}

void Window::OnEvent(const Event& /*event*/) {}

bool Window::BeginDraw()
{
    // Unsigned, as the level is compared everywhere.
    const auto lod = static_cast<uint32_t>(render::Render::Get().GetLod());
    // With the default range 0 to 10, a renderer level of 11 skips the window, and EndDraw must
    // then not be called.
    if (lod < m_minLod || lod > m_maxLod)
        return false;
    // World matrix pushes happen in the order animation, then own transform; EndDraw pops them in
    // reverse. The opacity and clip pushes are popped under their own flags.
    if (m_creationAnimation)
        PushCreationAnimation();
    render::IRender& renderer = Renderer();
    if (m_fadeIn > 0)
    {
        const uint32_t now = core::Clock::Get().Now();
        if (!m_fadeStarted)
        {
            // The clock starts at the first draw, not at construction.
            m_fadeStart = now;
            m_fadeStarted = true;
        }
        // With fade_in 500 and 250 ms elapsed, the opacity is 0.5; from 500 ms on, nothing is
        // pushed.
        const uint32_t elapsed = now - m_fadeStart;
        m_fading = elapsed < m_fadeIn;
        if (m_fading)
            renderer.PushOpacity(static_cast<float>(elapsed) / static_cast<float>(m_fadeIn));
    }
    if (m_clip)
    {
        renderer.PushClipRect();
        // The clip is the window's rect in the coordinates current at this point, before its own
        // transform is applied.
        renderer.SetClipRect(m_rect);
    }
    if (m_hasTransform)
    {
        renderer.PushWorldMatrix();
        renderer.MultiplyWorldMatrix(m_transform);
    }
    return true;
}

void Window::PushCreationAnimation()
{
    const uint32_t now = core::Clock::Get().Now();
    if (!m_animationStarted)
    {
        m_animationStart = now;
        m_animationStarted = true;
    }
    effects::Transform transform;
    // The time passed to Evaluate is measured from the window's first draw.
    m_creationAnimation->Evaluate(now - m_animationStart, transform);
    // About the centre of the rect: scaling and turning keep the window in place.
    const math::Vec2 centre = m_rect.Center();
    render::IRender& renderer = Renderer();
    renderer.PushWorldMatrix();
    render::MultiplyWorldMatrixAbout(renderer, centre, transform.GetMatrix());
    renderer.SetColorOverride(transform.GetColor());
}

void Window::EndDraw()
{
    render::IRender& renderer = Renderer();
    if (m_hasTransform)
        renderer.PopWorldMatrix();
    // The override is not stacked: an animated child clears its animated parent's.
    if (m_creationAnimation)
    {
        renderer.PopWorldMatrix();
        // The colour override is reset rather than popped.
        renderer.ResetColorOverride();
    }
    if (m_fading)
    {
        renderer.PopOpacity();
        // Cleared so that the next BeginDraw decides again whether it pushes an opacity.
        m_fading = false;
    }
    if (m_clip)
        renderer.PopClipRect();
}

void Window::SetFadeIn(uint32_t milliseconds)
{
    m_fadeIn = milliseconds;
    // Clearing the start makes the fade begin again at the next draw.
    m_fadeStarted = false;
}

void Window::UpdateScreenRect(float x, float y)
{
    m_screenRect = m_rect;
    // A child's screen rect is its own rect moved by this window's screen corner, so the offsets
    // add up down the tree.
    m_screenRect.Offset(x, y);
    for (const core::ptr<Window>& child : m_children.Windows())
        child->UpdateScreenRect(m_screenRect.left, m_screenRect.top);
}

void Window::SetTransform(const math::Matrix4& transform)
{
    m_transform = transform;
    m_hasTransform = true;
}

void Window::MultiplyTransform(const math::Matrix4& transform)
{
    // With no transform held, the given matrix simply replaces the identity.
    m_transform = m_hasTransform ? transform * m_transform : transform;
    m_hasTransform = true;
}

void Window::ResetTransform()
{
    m_hasTransform = false;
    // The matrix is reset to identity so that a later MultiplyTransform starts from a clean state.
    m_transform = math::Matrix4::Identity;
}

bool Window::HitTest(float x, float y) const
{
    // Written so that a coordinate that is not a number fails every comparison.
    return m_rect.left <= x && x <= m_rect.right && m_rect.top <= y && y <= m_rect.bottom;
}

void Window::SetLodRange(uint32_t minLod, uint32_t maxLod)
{
    m_minLod = minLod;
    m_maxLod = maxLod;
}

void Window::SetCreationAnimation(const core::ptr<effects::AffineAnimation>& animation)
{
    m_creationAnimation = animation;
    // Clearing the start makes the new animation play from time zero at the next draw.
    m_animationStarted = false;
}

void Window::AddChild(const core::ptr<Window>& child)
{
    if (child)
        m_children.Add(child);
}

core::ptr<Window> Window::FindWindow(const std::string& path) const
{
    // A path "a/b/c" finds the child "a" here, then asks it for "b/c".
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return m_children.Find(path);
    const std::string rest = path.substr(slash + 1);
    const core::ptr<Window> head = m_children.Find(path.substr(0, slash));
    // A trailing slash, as in "a/", leaves the rest empty and returns "a" itself.
    if (rest.empty() || !head)
        return head;
    return head->FindWindow(rest);
}

void Window::ClearChildren()
{
    m_children.Clear();
}

core::ptr<Window> Window::NextTabStop(int32_t after) const
{
    return m_children.NextTabStop(after);
}

core::ptr<Window> Window::PrevTabStop(int32_t before) const
{
    return m_children.PrevTabStop(before);
}

void Window::QueueLoad(const std::string& name)
{
    m_pendingLoads.push_back(name);
}

void Window::SetHandlerCode(const std::string& name, const std::string& code)
{
    m_handlers[name].code = code;
}

void Window::SetHandlerFunction(const std::string& name, const std::string& function)
{
    m_handlers[name].function = function;
}

void Window::FireHandler(const std::string& name)
{
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
        return;
    // A copy: the script may replace the table or release this window.
    const Handler handler = found->second;
    script::IEngine& engine = script::Engine::Get();
    // When both are set, the code runs and the function is ignored.
    if (!handler.code.empty())
        engine.Eval(handler.code);
    else if (!handler.function.empty())
        engine.Call(handler.function, engine.CreateValue(0));
}

template <class T> void Window::FireHandlerWith(const std::string& name, T value)
{
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
        return;
    const Handler handler = found->second;
    // An entry with neither code nor function returns before any script value is created.
    if (handler.code.empty() && handler.function.empty())
        return;
    script::IEngine& engine = script::Engine::Get();
    const core::ptr<script::IValue> scriptValue = engine.CreateValue(value);
    // Inline code finds the value in "$value"; a function takes it as its argument.
    if (!handler.code.empty())
    {
        engine.SetGlobal("$value", scriptValue);
        engine.Eval(handler.code);
    }
    else
        engine.Call(handler.function, scriptValue);
}

void Window::FireHandler(const std::string& name, float value)
{
    FireHandlerWith(name, value);
}

void Window::FireHandler(const std::string& name, int32_t value)
{
    // Cast to int, so the template is instantiated for int and CreateValue is given an int.
    FireHandlerWith(name, static_cast<int>(value));
}

void Window::FireHandler(const std::string& name, const std::string& value)
{
    // Naming the template argument passes the string by reference; the deduced type would be
    // std::string, passed by value.
    FireHandlerWith<const std::string&>(name, value);
}

} // namespace gui
