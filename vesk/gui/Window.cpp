#include "vesk/gui/Window.h"

#include "vesk/core/Clock.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Transform.h"
#include "vesk/render/Render.h"
#include "vesk/script/Engine.h"

namespace gui
{

namespace
{
render::IRender* Renderer()
{
    return render::Render::Get().GetImplementation();
}
} // namespace

Window::Window(const std::string& name, const math::Rect& rect)
    : m_name(name), m_rect(rect), m_initialRect(rect)
{
    FireHandler("on_init");
}

Window::~Window() = default;

void Window::Draw()
{
    if (!BeginDraw())
        return;
    if (!m_children.IsEmpty())
    {
        render::IRender* renderer = Renderer();
        renderer->PushWorldMatrix();
        renderer->MultiplyWorldMatrix(math::Matrix4::Translation(m_rect.left, m_rect.top, 0.0f));
        m_children.Draw();
        renderer->PopWorldMatrix();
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
    render::IRender* renderer = Renderer();
    if (lod < m_minLod || lod > m_maxLod || !renderer)
        return false;
    if (m_creationAnimation)
        PushCreationAnimation();
    if (m_clip)
    {
        renderer->PushClipRect();
        renderer->SetClipRect(m_rect);
    }
    if (m_hasTransform)
    {
        renderer->PushWorldMatrix();
        renderer->MultiplyWorldMatrix(m_transform);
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
    m_creationAnimation->Evaluate(now - m_animationStart, transform);
    // About the centre of the rect: scaling and turning keep the window in place.
    const math::Vec2 centre = m_rect.Center();
    render::IRender* renderer = Renderer();
    renderer->PushWorldMatrix();
    renderer->MultiplyWorldMatrix(math::Matrix4::Translation(centre.x, centre.y, 0.0f));
    renderer->MultiplyWorldMatrix(transform.GetMatrix());
    renderer->MultiplyWorldMatrix(math::Matrix4::Translation(-centre.x, -centre.y, 0.0f));
    renderer->SetColorOverride(transform.GetColor());
}

void Window::EndDraw()
{
    render::IRender* renderer = Renderer();
    if (m_hasTransform)
        renderer->PopWorldMatrix();
    // The override is not stacked: an animated child clears its animated parent's.
    if (m_creationAnimation)
    {
        renderer->PopWorldMatrix();
        renderer->ResetColorOverride();
    }
    if (m_clip)
        renderer->PopClipRect();
}

void Window::UpdateScreenRect(float x, float y)
{
    m_screenRect = m_rect;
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
    m_transform = m_hasTransform ? transform * m_transform : transform;
    m_hasTransform = true;
}

void Window::ResetTransform()
{
    m_hasTransform = false;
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
    m_animationStarted = false;
}

void Window::AddChild(const core::ptr<Window>& child)
{
    if (child)
        m_children.Add(child);
}

core::ptr<Window> Window::FindWindow(const std::string& path) const
{
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return m_children.Find(path);
    const std::string rest = path.substr(slash + 1);
    const core::ptr<Window> head = m_children.Find(path.substr(0, slash));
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
    FireHandlerWith(name, static_cast<int>(value));
}

void Window::FireHandler(const std::string& name, const std::string& value)
{
    FireHandlerWith<const std::string&>(name, value);
}

} // namespace gui
