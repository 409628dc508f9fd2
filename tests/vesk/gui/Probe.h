#pragma once

#include "vesk/gui/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test
{

// What probes saw, in order: "<name> <what>".
using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal NewJournal()
{
    return std::make_shared<std::vector<std::string>>();
}

// An event in words: "Enter", "Move 20,20", "ButtonDown 0 at 20,20", "KeyDown 9 at 0,0",
// "Char a at 0,0".
std::string Describe(const gui::Event& event);

// A window of any class that writes its updates, draws, events and destruction into a journal
// ("a update", "a draw", "a Move 20,20", "a ~") and then behaves as its class does. An action
// may run at the start of its update.
template <class Base> class Probe : public Base
{
public:
    template <class... Args>
    explicit Probe(Journal journal, Args&&... args)
        : Base(std::forward<Args>(args)...), m_journal(std::move(journal))
    {
    }
    ~Probe() override { m_journal->push_back(this->GetName() + " ~"); }

    void Update() override
    {
        m_journal->push_back(this->GetName() + " update");
        if (m_onUpdate)
            m_onUpdate();
        Base::Update();
    }
    void Draw() override
    {
        m_journal->push_back(this->GetName() + " draw");
        Base::Draw();
    }
    void OnEvent(const gui::Event& event) override
    {
        m_journal->push_back(this->GetName() + " " + Describe(event));
        Base::OnEvent(event);
    }

    std::function<void()> m_onUpdate;

private:
    Journal m_journal;
};

} // namespace test
