#pragma once

#include "vesk/effects/Effect.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace test
{

// An effect kind that writes what happens to it into a shared journal: "start:<name>",
// "update:<name>@<now>", "draw:<name>". It lives while running (like the image effect) unless
// told to live for ever or to follow the base rule; it can answer as a sound.
class Probe : public effects::Effect
{
public:
    enum class Life
    {
        WhileRunning,
        Always,
        AsContainer,
    };

    using Journal = std::shared_ptr<std::vector<std::string>>;

    Probe(std::string name, Journal journal, Life life = Life::WhileRunning, bool sound = false);

    std::unique_ptr<effects::Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override;
    bool IsSound() const override { return m_sound; }
    bool IsAlive() const override;

    const std::string& Name() const { return m_name; }
    // The frame-clock time of the last start hook.
    uint32_t StartTime() const { return m_startTime; }
    // Finishes by itself at the next update.
    void FinishAtNextUpdate() { m_finish = true; }

    // Registers "probe" (name from the attribute "name", children read as the base does) with a
    // journal shared by every probe it creates.
    static void RegisterWith(const Journal& journal);

protected:
    void OnStart() override;

private:
    std::string m_name;
    Journal m_journal;
    Life m_life;
    bool m_sound;
    bool m_finish = false;
    uint32_t m_startTime = 0;
};

Probe::Journal NewJournal();

} // namespace test
