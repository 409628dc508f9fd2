/*
 * Exercises the notification list and the key-value store built on it. ObserverList passes must
 * survive observers that add, remove or destroy entries, and must survive nested passes. The
 * store's Get, Set and observer methods are tested, and so is Context::Link, which keeps a copy of
 * one key's value, refreshes it and writes it back. Recorder and NotedLink append to a shared
 * journal so each test can compare the exact order of notifications. Their reaction hook lets a
 * notified observer change the list or destroy observers in the middle of a pass.
 */
#include "vesk/core/Context.h"

#include "vesk/core/ObserverList.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every test works on a fresh store; keys are never removed otherwise.
class ContextTest : public ::testing::Test
{
protected:
    // A reference to the singleton from Get, not a copy; links made in the tests act on this same
    // store, as the checks comparing context.Get with link values show.
    core::Context& context = core::Context::Get();
};

// Records its calls in a shared journal and runs an optional reaction.
class Recorder : public core::Observer
{
public:
    // The journal is held by reference, so it must outlive the recorder; each test declares it
    // before its recorders so it is destroyed after them.
    Recorder(std::string label, std::vector<std::string>& journal)
        : m_label(std::move(label)), m_journal(journal)
    {
    }
    void OnChanged() override
    {
        // The label is recorded before the reaction runs, so the journal shows the call even when
        // the reaction removes or destroys this recorder.
        m_journal.push_back(m_label);
        if (const auto react = reaction) // a copy: the reaction may destroy this observer
            react();
    }
    // Empty by default, and tests reset it to nullptr to stop a reaction; an empty function is
    // skipped by the check in OnChanged.
    std::function<void()> reaction;

private:
    std::string m_label;
    std::vector<std::string>& m_journal;
};

// A link that notes every notification with the copy it holds after refreshing.
class NotedLink : public core::Context::Link
{
public:
    NotedLink(const std::string& label, std::vector<std::string>& journal)
        : m_label(label), m_journal(journal)
    {
    }
    // Refresh comes first so the entry shows the store's value at notification time, not the copy
    // held before it: after Set("level", 4) the entry reads "first=4".
    void OnChanged() override
    {
        Refresh();
        m_journal.push_back(m_label + "=" + GetValue().AsString());
        if (const auto react = reaction) // a copy: the reaction may destroy this observer
            react();
    }
    std::function<void()> reaction;

private:
    std::string m_label;
    std::vector<std::string>& m_journal;
};

using Journal = std::vector<std::string>;
} // namespace

// Trace: the list is [a, b, c]. Calling a leaves [b, d], and the pass goes on with b and then d. c
// was removed before it was reached, so it is skipped, and Size is 2.
TEST(ObserverList, PassSurvivesChangesMadeByItsObservers)
{
    Journal journal;
    core::ObserverList list;
    Recorder a("a", journal), b("b", journal), c("c", journal), d("d", journal);

    // a removes itself and c, and appends d: b and the appended d are called, c is not.
    a.reaction = [&]
    {
        list.Remove(&a);
        list.Remove(&c);
        list.Add(&d);
    };
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.NotifyAll();
    EXPECT_EQ(journal, (Journal{"a", "b", "d"}));
    EXPECT_EQ(list.Size(), 2u);

    // Removing an entry already called does not skip the next one.
    journal.clear();
    // Second pass: the list is [b, d] and c is appended to give [b, d, c]. When d runs it removes
    // b, which was already called, and c is still reached.
    a.reaction = nullptr;
    d.reaction = [&] { list.Remove(&b); };
    list.Add(&c);
    list.NotifyAll(); // b, d, c
    EXPECT_EQ(journal, (Journal{"b", "d", "c"}));
}

// Each Add makes a new entry even for an observer already listed, so a is called twice.
TEST(ObserverList, DuplicatesAreCalledEachTimeAndRemovedOneAtATime)
{
    Journal journal;
    core::ObserverList list;
    Recorder a("a", journal), b("b", journal);
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.NotifyAll();
    EXPECT_EQ(journal, (Journal{"a", "b", "a"}));

    journal.clear();
    // Remove takes out one entry per call, so one of the two a entries stays and is called once.
    list.Remove(&a);
    list.Remove(&b);
    list.Remove(&b); // not there any more: nothing happens
    list.NotifyAll();
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST(ObserverList, NestedPassesKeepTheirOwnPlaces)
{
    Journal journal;
    core::ObserverList list;
    Recorder a("a", journal), b("b", journal), c("c", journal);
    // Only the first call of a starts a nested pass; without the counter, the nested pass would
    // call a again and recurse without end.
    int depth = 0;
    a.reaction = [&]
    {
        if (depth++ == 0)
        {
            list.NotifyAll();
            list.Remove(&b); // after the nested pass, before the outer pass reaches b
        }
    };
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.NotifyAll();
    // The outer pass calls a, the nested pass calls a, b and c, and the outer pass then skips the
    // removed b and calls c.
    EXPECT_EQ(journal, (Journal{"a", "a", "b", "c", "c"}));
}

// Reading a missing key gives UNSET, and adding observers to a key does not give it a value
// either.
TEST_F(ContextTest, GetNeverCreatesAndSetNotifiesEveryTimeInOrder)
{
    EXPECT_EQ(context.Get("score").GetType(), core::Value::UNSET);

    Journal journal;
    Recorder a("a", journal), b("b", journal), c("c", journal);
    context.AddObserver("score", &a);
    context.AddObserver("score", &b);
    context.AddObserver("score", &c);
    EXPECT_EQ(context.Get("score").GetType(), core::Value::UNSET);

    context.Set("score", core::Value(10));
    // Setting an equal value notifies again, and setting "other" notifies no "score" observer, so
    // the journal holds two rounds of a, b, c.
    context.Set("score", core::Value(10));
    context.Set("other", core::Value(1));
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "a", "b", "c"}));
    EXPECT_EQ(context.Get("score").AsInt(), 10);
    EXPECT_EQ(context.Get("score").GetType(), core::Value::INT32);

    context.RemoveObserver("score", &b);
    // Removing an observer from a key it never observed changes nothing.
    context.RemoveObserver("never", &b);
    journal.clear();
    // Set may change a key's type, here from INT32 to a string.
    context.Set("score", core::Value("x"));
    EXPECT_EQ(journal, (Journal{"a", "c"}));
}

// The nested Set runs inside level's notification, so progress is notified before the outer Set
// returns; 3 * 2 gives 6.
TEST_F(ContextTest, ObserverMayWriteOtherKeysDuringANotification)
{
    Journal journal;
    Recorder level("level", journal), progress("progress", journal);
    level.reaction = [&]
    { context.Set("progress", core::Value(context.Get("level").AsInt() * 2)); };
    context.AddObserver("level", &level);
    context.AddObserver("progress", &progress);
    context.Set("level", core::Value(3));
    EXPECT_EQ(journal, (Journal{"level", "progress"}));
    EXPECT_EQ(context.Get("progress").AsInt(), 6);
}

// Three unbound links: one from an element that has no value_key attribute, one from a null
// element and one default-constructed.
TEST_F(ContextTest, UnboundLinksTouchOnlyTheirOwnCopy)
{
    TiXmlElement element("number");
    element.SetAttribute("other", "score");
    core::Context::Link fromElement(&element);
    core::Context::Link fromNothing(static_cast<const TiXmlElement*>(nullptr));
    core::Context::Link plain;

    Journal journal;
    Recorder watcher("watcher", journal);
    // A watcher on the empty key shows that an unbound link's SetValue neither writes the store's
    // "" key nor notifies anyone.
    context.AddObserver("", &watcher);
    for (core::Context::Link* link : {&fromElement, &fromNothing, &plain})
    {
        EXPECT_FALSE(link->IsBound());
        EXPECT_EQ(link->GetKey(), "");
        EXPECT_EQ(link->GetValue().GetType(), core::Value::UNSET);
        link->SetValue(core::Value(7));
        EXPECT_EQ(link->GetValue().AsInt(), 7);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(context.Get("").GetType(), core::Value::UNSET);

    // Refresh reads the store even for an unbound link: its key is the empty one.
    context.Set("", core::Value("empty key"));
    plain.Refresh();
    EXPECT_EQ(plain.GetValue().AsString(), "empty key");
}

// The link reads the key's current value when it is constructed, so it already holds 42.
TEST_F(ContextTest, LinkFromElementBindsToValueKey)
{
    context.Set("score", core::Value(42));
    TiXmlElement element("number");
    element.SetAttribute("value_key", "score");
    core::Context::Link link(&element);
    EXPECT_TRUE(link.IsBound());
    EXPECT_EQ(link.GetKey(), "score");
    EXPECT_EQ(link.GetValue().AsInt(), 42);

    // A value_key attribute that is present but empty still binds, to the key "", so the
    // attribute's presence decides binding, not its text.
    TiXmlElement empty("number");
    empty.SetAttribute("value_key", "");
    core::Context::Link emptyKey(&empty);
    EXPECT_TRUE(emptyKey.IsBound());
    EXPECT_EQ(emptyKey.GetKey(), "");
}

// Binding a key that was never set leaves the copy UNSET. Binding second notifies only first,
// which refreshes and records the stored 4.
TEST_F(ContextTest, BindingCreatesTheKeyAndNotifiesOnlyEarlierLinks)
{
    Journal journal;
    NotedLink first("first", journal);
    first.Bind("level");
    EXPECT_TRUE(journal.empty()) << "a link is not among the observers it notifies on binding";
    EXPECT_EQ(first.GetValue().GetType(), core::Value::UNSET);

    context.Set("level", core::Value(4));
    journal.clear();
    NotedLink second("second", journal);
    second.Bind("level");
    EXPECT_EQ(journal, (Journal{"first=4"}));
    EXPECT_EQ(second.GetValue().AsInt(), 4);
}

TEST_F(ContextTest, SetValueWritesBackAndNotifiesEveryLinkIncludingItself)
{
    Journal journal;
    NotedLink a("a", journal), editor("editor", journal), b("b", journal);
    a.Bind("volume");
    editor.Bind("volume");
    b.Bind("volume");
    journal.clear();

    // The write reaches the store, then every link bound to "volume" is notified in binding order,
    // the writing link included.
    editor.SetValue(core::Value(0.75f));
    EXPECT_EQ(context.Get("volume").AsFloat(), 0.75f);
    EXPECT_EQ(journal, (Journal{"a=0.75", "editor=0.75", "b=0.75"}));
    EXPECT_EQ(editor.GetValue().GetType(), core::Value::FLOAT);

    // The same value again still notifies.
    journal.clear();
    editor.SetValue(core::Value(0.75f));
    EXPECT_EQ(journal.size(), 3u);

    // A link made from a key writes back too, with the default handler refreshing its copy.
    core::Context::Link plain("volume");
    plain.SetValue(core::Value("loud"));
    EXPECT_EQ(context.Get("volume").AsString(), "loud");
    // a, a NotedLink, refreshed its copy when plain wrote back.
    EXPECT_EQ(a.GetValue().AsString(), "loud");
    EXPECT_EQ(plain.GetValue().AsString(), "loud");
}

// Rebinding to the same key moves the link to the end: [a, b] becomes [b, a]. Binding to "other"
// takes it off "k" entirely.
TEST_F(ContextTest, RebindingMovesTheLinkToTheEndOrToAnotherKey)
{
    Journal journal;
    NotedLink a("a", journal), b("b", journal);
    a.Bind("k");
    b.Bind("k");
    a.Bind("k");
    journal.clear();
    context.Set("k", core::Value(1));
    EXPECT_EQ(journal, (Journal{"b=1", "a=1"}));

    a.Bind("other");
    journal.clear();
    context.Set("k", core::Value(2));
    context.Set("other", core::Value(3));
    EXPECT_EQ(journal, (Journal{"b=2", "a=3"}));
}

TEST_F(ContextTest, DestroyedLinksAreNotReached)
{
    Journal journal;
    auto doomed = std::make_unique<NotedLink>("doomed", journal);
    doomed->Bind("k");
    NotedLink killer("killer", journal), survivor("survivor", journal);
    killer.Bind("k");
    auto next = std::make_unique<NotedLink>("next", journal);
    next->Bind("k");
    survivor.Bind("k");

    // A link destroyed before the Set is no longer reached.
    doomed.reset();
    killer.reaction = [&] { next.reset(); }; // destroys the link that would be called next
    journal.clear();
    context.Set("k", core::Value(1));
    EXPECT_EQ(journal, (Journal{"killer=1", "survivor=1"}));

    // A link that destroys itself from its own notification.
    auto self = std::make_unique<NotedLink>("self", journal);
    self->Bind("k");
    self->reaction = [&] { self.reset(); };
    killer.reaction = nullptr;
    journal.clear();
    context.Set("k", core::Value(2));
    context.Set("k", core::Value(3));
    EXPECT_EQ(journal, (Journal{"killer=2", "survivor=2", "self=2", "killer=3", "survivor=3"}));
}

// Destroying the link after the store has gone must not bring the store back, so Exists is still
// false afterwards.
TEST_F(ContextTest, LinkOutlivingTheStoreIsHarmless)
{
    auto link = std::make_unique<core::Context::Link>("k");
    core::Context::Destroy();
    link.reset();
    EXPECT_FALSE(core::Context::Exists());
}
