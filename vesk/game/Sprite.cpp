/*
 * Loads sprites from XML, either the root "sprite" element of a sprite file or a nested element,
 * into named states and child sprites. Each state is a flip-book with an optional keyframe
 * transform about the rectangle's centre and optional under and over effects. A sprite keeps a
 * current state, a default state and the frame-clock time its state started. DrawAt hands the
 * current state the time since that start, and UpdateAt puts a finished non-looping state back to
 * the default. State changes, position, speed, updates and drawing all recurse into the children,
 * while clones share the State objects.
 */
#include "vesk/game/Sprite.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/core/Random.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Transform.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/Render.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>
#include <set>

namespace game
{

namespace
{
// A missing child element gives an empty handle. Otherwise the effect is built and started here,
// so a state's effects run from load time, not from when the state becomes current.
core::ptr<effects::Effect> StartedEffect(const TiXmlElement* element)
{
    if (!element)
        return {};
    effects::EffectFactory::Get().WarnUnknownChildren(*element);
    const auto effect = core::make_ptr<effects::Effect>(*element);
    effect->Start(false);
    return effect;
}

// The sprite file's document when it is there, parses and holds a sprite, else reported lost
// (io::RequiredData); a missing file would otherwise give a sprite that draws nothing without a
// word, so it gets a warning.
core::ptr<TiXmlDocument> ReadSpriteFile(const std::string& fileName)
{
    io::XmlCache& cache = io::XmlCache::Get();
    if (!cache.Get(fileName))
        core::Log::Get().Printf("Warning: missing sprite file %s", fileName.c_str());
    return cache.GetChecked(fileName, "sprite", io::XmlCache::Need::Required);
}

// The effect is driven by the frame clock, not by the state's elapsed time, so neither the time
// shift nor a state restart moves it.
void DrawEffect(const core::ptr<effects::Effect>& effect, const math::Vec2& centre, uint32_t now)
{
    if (!effect)
        return;
    effect->SetPosition(centre);
    effect->UpdateAt(now);
    effect->Draw();
}

// Draws nothing when FrameAt has no frame for that elapsed time.
void DrawFrame(render::IRender& renderer, const FrameAnimation& frames, const math::Rect& rect,
               uint32_t elapsed)
{
    if (const FrameAnimation::Frame* frame = frames.FrameAt(elapsed))
        renderer.DrawTile(rect, frame->tile);
}
} // namespace

// A state without "name" keeps the empty name, so several unnamed states replace one another in
// the sprite's map.
Sprite::State::State(const TiXmlElement& element) : m_frames(element)
{
    if (const char* name = element.Attribute("name"))
        m_name = name;
    if (const char* isDefault = element.Attribute("default"))
        m_default = core::ParseBool(isDefault);
    if (const TiXmlElement* affine = element.FirstChildElement("affine"))
        m_affine = core::make_ptr<effects::AffineAnimation>(*affine);
    m_under = StartedEffect(element.FirstChildElement("under_effect"));
    m_over = StartedEffect(element.FirstChildElement("over_effect"));
}

Sprite::State::~State() = default;

// A flip-book of 400 ms with a keyframe animation of 1000 ms gives 1000.
uint32_t Sprite::State::Length() const
{
    const uint32_t frames = m_frames.GetTotal();
    return m_affine ? std::max(frames, m_affine->GetDuration()) : frames;
}

bool Sprite::State::IsLooping() const
{
    // When a keyframe animation is present it decides, even if the flip-book itself loops.
    return m_affine ? m_affine->IsLooping() : m_frames.IsLooping();
}

// Only the flip-book is told the speed; the keyframe animation and the effects keep their pace.
void Sprite::State::SetSpeed(float speed)
{
    m_frames.SetSpeed(speed);
}

void Sprite::State::Draw(const math::Rect& rect, uint32_t elapsed) const
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    const uint32_t now = core::Clock::Get().Now();
    const math::Vec2 centre = rect.Center();
    // Shared by every clone: each drawing sprite places it at its own centre first.
    DrawEffect(m_under, centre, now);
    if (m_affine)
    {
        effects::Transform transform;
        m_affine->Evaluate(elapsed, transform);
        // The scope object lives until the closing brace, so it covers only the frame; the under
        // and over effects are drawn outside this block.
        const render::WorldMatrixScope matrix(renderer, centre, transform.GetMatrix());
        // Saved rather than reset afterwards, so a tint set by whoever draws the sprite survives.
        renderer.PushColorOverride();
        renderer.SetColorOverride(transform.GetColor());
        DrawFrame(renderer, m_frames, rect, elapsed);
        renderer.PopColorOverride();
    }
    else
    {
        DrawFrame(renderer, m_frames, rect, elapsed);
    }
    DrawEffect(m_over, centre, now);
}

Sprite::Sprite(const std::string& fileName)
{
    // A sprite effect may name the file it stands in, directly or through others: that sprite
    // stays empty rather than being built without end.
    static std::set<std::string> s_building;
    // The name is erased again at the end, so only nested re-entry is refused; siblings and later
    // loads of the same file build normally.
    if (!s_building.insert(fileName).second)
    {
        core::Log::Get().Printf("Warning: sprite %s includes itself", fileName.c_str());
        return;
    }
    if (const core::ptr<TiXmlDocument> document = ReadSpriteFile(fileName))
    {
        const TiXmlElement* root = document->FirstChildElement("sprite");
        Load(*root);
        static_cast<math::Rect&>(*this) = math::Rect(root);
    }
    s_building.erase(fileName);
}

// Nested elements need no guard against self-inclusion, because they come from a document that is
// already parsed.
Sprite::Sprite(const TiXmlElement& element) : math::Rect(&element)
{
    Load(element);
}

Sprite::~Sprite() = default;

// Existing states and children are not cleared, so a second call adds to them. Without a default
// state the sprite has no current state until SetState.
void Sprite::Load(const TiXmlElement& element)
{
    m_speed = 1.0f;
    for (const TiXmlElement* node = element.FirstChildElement(); node;
         node = node->NextSiblingElement())
    {
        const std::string name = node->ValueStr();
        if (name == "animation")
        {
            const StatePtr state(new State(*node));
            AddState(state);
            // The last state marked default wins.
            if (state->IsDefault())
                m_current = m_default = state;
        }
        else if (name == "sprite")
        {
            // Children load their own states; they are not moved to the parent's position here.
            m_children.emplace_back(new Sprite(*node));
        }
    }
    m_start = core::Clock::Get().Now();
    if (const char* maxShift = element.Attribute("max_shift"))
    {
        // Held within the signed range so that minus the bound is a number too.
        const uint32_t bound =
            std::min<uint32_t>(core::ParseUInt(maxShift), std::numeric_limits<int32_t>::max());
        const int limit = static_cast<int>(bound);
        // With "max_shift" "3000000000" the bound becomes 2147483647, so the negated limit still
        // fits an int. Without the attribute the shift keeps its previous value.
        m_timeShift = core::Random::Get().RandomInt(-limit, limit);
    }
}

void Sprite::AddState(const StatePtr& state)
{
    // A null state is ignored. A replaced state may still be held by m_current or m_default.
    if (state)
        m_states[state->GetName()] = state;
}

void Sprite::SetState(const std::string& name)
{
    const auto found = m_states.find(name);
    if (found == m_states.end())
        return;
    // The start time restarts even when the named state is already current. A child without that
    // name keeps its own state.
    m_current = found->second;
    for (const core::ptr<Sprite>& child : m_children)
        child->SetState(name);
    m_start = core::Clock::Get().Now();
}

void Sprite::SetPosition(float x, float y)
{
    MoveTo(x, y);
    // Children go to the same point, not to an offset from the parent.
    for (const core::ptr<Sprite>& child : m_children)
        child->SetPosition(x, y);
}

bool Sprite::IsStateFinished() const
{
    if (!m_current)
        return true;
    if (m_current->IsLooping())
        return false;
    // Unsigned elapsed time; with a start of 1000 and a length of 500, the state counts as
    // finished at 1501, not at 1500. The time shift is not taken into account.
    return core::Clock::Get().Now() - m_start > m_current->Length();
}

void Sprite::Update()
{
    UpdateAt(core::Clock::Get().Now());
}

// The finished test reads the clock rather than t; t only reaches the children. A non-looping
// default state restarts itself each time it finishes.
void Sprite::UpdateAt(uint32_t t)
{
    if (m_default && IsStateFinished())
    {
        m_current = m_default;
        m_start = core::Clock::Get().Now();
    }
    for (const core::ptr<Sprite>& child : m_children)
        child->UpdateAt(t);
}

// With now 100, shift -250 and a start of 50, the elapsed time becomes 2^32 − 200.
void Sprite::Draw()
{
    // Unsigned: a negative shift early in a state reads as a late time, as the animations expect.
    DrawAt(core::Clock::Get().Now() + static_cast<uint32_t>(m_timeShift));
}

void Sprite::DrawAt(uint32_t t)
{
    // Children get the parent's already shifted t, so their own time shift plays no part here.
    if (m_current)
        m_current->Draw(*this, t - m_start);
    for (const core::ptr<Sprite>& child : m_children)
        child->DrawAt(t);
}

std::unique_ptr<Sprite> Sprite::Clone() const
{
    // m_speed is not copied. SetSpeed on either sprite changes the flip-books that both of them
    // share.
    auto clone = std::make_unique<Sprite>();
    static_cast<math::Rect&>(*clone) = *this;
    clone->m_states = m_states;
    clone->m_current = m_current;
    clone->m_default = m_default;
    clone->m_timeShift = m_timeShift;
    clone->m_start = core::Clock::Get().Now();
    for (const core::ptr<Sprite>& child : m_children)
        clone->m_children.emplace_back(child->Clone());
    return clone;
}

void Sprite::SetSpeed(float speed)
{
    m_speed = speed;
    // The states may be shared with clones, so their flip-books change there too.
    for (auto& entry : m_states)
        entry.second->SetSpeed(speed);
    for (const core::ptr<Sprite>& child : m_children)
        child->SetSpeed(speed);
}

std::string Sprite::GetStateName() const
{
    return m_current ? m_current->GetName() : std::string();
}

} // namespace game
