#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace effects
{

// A node of an effect tree and, by itself, the plain container of the element "effect": it
// positions, updates and draws its children and lives while it has any. Every effect kind derives
// from it. An owner starts an effect once, then updates and draws it every frame and drops it as
// soon as IsAlive answers false.
class Effect
{
public:
    Effect() = default;
    // Copies every field: the copy has the same parent pointer, shares the children and keeps
    // the running and silent flags. Kinds whose clone is a copy build on it.
    Effect(const Effect& other) = default;
    // Position from "x" and "y", then the child effect elements; the element's name is not read.
    explicit Effect(const TiXmlElement& element);
    // The children of the root "effect" of an effect file; the root's own attributes are not
    // read. A missing file leaves it empty; a broken one logs "Error loading effect: ..." too. A
    // file read before any kind is registered, and a child element no kind is registered for,
    // get a warning naming the file.
    explicit Effect(const std::string& fileName);
    // The same; without it a string literal could also convert to a TiXmlElement.
    explicit Effect(const char* fileName) : Effect(std::string(fileName)) {}
    Effect& operator=(const Effect&) = delete;

    // Children that other handles keep alive lose their parent pointer instead of keeping a
    // dangling one.
    virtual ~Effect();

    // A new effect of the same kind with the same settings and position. The plain container
    // clones its children and is never running.
    virtual std::unique_ptr<Effect> Clone() const;
    // Advances to the frame clock's time.
    virtual void Update();
    // Advances to the absolute frame-clock time now (ms). Kinds compute their state from now
    // minus the time their OnStart saw, in unsigned 32-bit arithmetic so the clock may wrap.
    virtual void UpdateAt(uint32_t now);
    virtual void Draw();
    virtual bool IsSound() const { return false; }
    // Whether its owner keeps it; the plain container lives while it has children.
    virtual bool IsAlive() const { return !m_children.empty(); }

    // Sets the running flag of the effect and its subtree and runs the start hooks, parents
    // before children. With silent set, sound effects and everything below them stay unstarted.
    // The flag is kept (IsSilent) for kinds that start further effects later.
    void Start(bool silent);
    // Clears the running flags of the subtree; nothing else happens.
    void Stop();
    // Every descendant receives the same point, not an offset from its parent.
    void SetPosition(const math::Vec2& point);
    // Takes ownership and appends; the added child, or null when given none.
    Effect* AddChild(std::unique_ptr<Effect> child);
    // Adds what the factory makes of every child element; unregistered names are skipped.
    void LoadChildren(const TiXmlElement& element);
    // Updates every child, then removes those found dead, after the walk and in child order. A
    // removed child that lives on elsewhere has no parent any more.
    void UpdateChildren(uint32_t now);
    void DrawChildren();
    // Appends clones of the other effect's children.
    void CloneChildren(const Effect& other);
    // Runs the start hooks of the subtree, depth first, without touching the running flags.
    void NotifyStart();

    Effect* GetParent() const { return m_parent; }
    const std::vector<core::ptr<Effect>>& GetChildren() const { return m_children; }
    bool IsRunning() const { return m_running; }
    bool IsSilent() const { return m_silent; }
    const math::Vec2& GetPosition() const { return m_position; }

    // The creator of "effect", and its registration with the factory.
    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    // Runs when the effect starts, after its running flag is set and before its children start.
    // Kinds take their start time here.
    virtual void OnStart() {}

    // For kinds that finish by themselves.
    void SetRunning(bool running) { m_running = running; }
    std::vector<core::ptr<Effect>>& Children() { return m_children; }

private:
    void Orphan(Effect& child) const;

    Effect* m_parent = nullptr;
    std::vector<core::ptr<Effect>> m_children;
    bool m_running = false;
    bool m_silent = false;
    math::Vec2 m_position;
};

} // namespace effects
