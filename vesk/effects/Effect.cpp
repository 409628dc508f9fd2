#include "vesk/effects/Effect.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Log.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/io/XmlCache.h"

#include <tinyxml.h>

#include <algorithm>
#include <unordered_set>

namespace effects
{

Effect::Effect(const TiXmlElement& element) : m_position(&element)
{
    LoadChildren(element);
}

Effect::Effect(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetChecked(fileName, "effect", io::XmlCache::Need::Optional);
    if (!document)
        return;
    const TiXmlElement* root = document->FirstChildElement("effect");
    // Every child would be skipped unseen: the game read its effects before registering the kinds.
    if (EffectFactory::Get().IsEmpty())
    {
        core::Log::Get().Printf("Warning: effect file %s read before any effect was registered",
                                fileName.c_str());
        return;
    }
    EffectFactory::Get().WarnUnknownChildren(*root);
    LoadChildren(*root);
}

Effect::~Effect()
{
    for (const core::ptr<Effect>& child : m_children)
        Orphan(*child);
}

std::unique_ptr<Effect> Effect::Clone() const
{
    auto clone = std::make_unique<Effect>();
    clone->m_position = m_position;
    clone->CloneChildren(*this);
    return clone;
}

void Effect::Update()
{
    UpdateAt(core::Clock::Get().Now());
}

void Effect::UpdateAt(uint32_t now)
{
    UpdateChildren(now);
}

void Effect::Draw()
{
    DrawChildren();
}

void Effect::Start(bool silent)
{
    m_silent = silent;
    if (silent && IsSound())
        return;
    m_running = true;
    OnStart();
    // By index with a held handle: a start hook may add children or drop the last other handle.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const core::ptr<Effect> child = m_children[i];
        child->Start(silent);
    }
}

void Effect::Stop()
{
    m_running = false;
    for (const core::ptr<Effect>& child : m_children)
        child->Stop();
}

void Effect::SetPosition(const math::Vec2& point)
{
    m_position = point;
    for (const core::ptr<Effect>& child : m_children)
        child->SetPosition(point);
}

Effect* Effect::AddChild(std::unique_ptr<Effect> child)
{
    if (!child)
        return nullptr;
    child->m_parent = this;
    m_children.emplace_back(std::move(child));
    return m_children.back().Get();
}

void Effect::LoadChildren(const TiXmlElement& element)
{
    for (const TiXmlElement* node = element.FirstChildElement(); node;
         node = node->NextSiblingElement())
        AddChild(EffectFactory::Get().Create(*node));
}

void Effect::UpdateChildren(uint32_t now)
{
    // Removal waits for the end of the walk so that no child is skipped or updated twice, and
    // the held handles keep a child alive through its own update.
    std::vector<core::ptr<Effect>> dead;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const core::ptr<Effect> child = m_children[i];
        child->UpdateAt(now);
        if (!child->IsAlive())
            dead.push_back(child);
    }
    if (dead.empty())
        return;
    // One pass: thousands of children that end together must cost no more than their walk.
    std::unordered_set<const Effect*> gone;
    for (const core::ptr<Effect>& child : dead)
        gone.insert(child.Get());
    const auto removed = [&](const core::ptr<Effect>& child)
    {
        if (gone.count(child.Get()) == 0)
            return false;
        Orphan(*child);
        return true;
    };
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(), removed),
                     m_children.end());
}

void Effect::Orphan(Effect& child) const
{
    // A copy shares its original's children without being their parent.
    if (child.m_parent == this)
        child.m_parent = nullptr;
}

void Effect::DrawChildren()
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const core::ptr<Effect> child = m_children[i];
        child->Draw();
    }
}

void Effect::CloneChildren(const Effect& other)
{
    // Counted first: cloning an effect's children into itself must not chase its own additions.
    const size_t count = other.m_children.size();
    for (size_t i = 0; i < count; ++i)
    {
        const core::ptr<Effect> child = other.m_children[i];
        AddChild(child->Clone());
    }
}

void Effect::NotifyStart()
{
    OnStart();
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const core::ptr<Effect> child = m_children[i];
        child->NotifyStart();
    }
}

std::unique_ptr<Effect> Effect::Create(const TiXmlElement& element)
{
    EffectFactory::Get().WarnUnknownChildren(element);
    return std::make_unique<Effect>(element);
}

void Effect::Register()
{
    EffectFactory::Get().Register("effect", &Effect::Create);
}

} // namespace effects
