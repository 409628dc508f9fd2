/*
 * Checks the registry that turns command text into callable functors. A name can hold a shared
 * instance, or a factory that makes a new functor from the text inside the parentheses. Text with
 * ';' becomes a chain. The fixture helpers Instance and Factory register Noting functors, which
 * record calls in a journal. AsChain downcasts a result to FunctorChain so its entries can be
 * inspected, and LogCapture collects the warnings a chain writes when it runs.
 */
#include "vesk/core/FunctorRegistry.h"

#include "tests/support/LogCapture.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorChain.h"
#include "vesk/core/ObjectFunctor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

// Notes its label when called, and its destruction through a flag.
class Noting : public core::Functor
{
public:
    // destroyed is optional; when given, it must outlive the functor, since the destructor writes
    // through it.
    Noting(std::string label, Journal& journal, bool* destroyed = nullptr)
        : m_label(std::move(label)), m_journal(journal), m_destroyed(destroyed)
    {
    }
    ~Noting() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void Call() override { m_journal.push_back(m_label); }

private:
    std::string m_label;
    Journal& m_journal;
    bool* m_destroyed;
};

// Like the volume command: takes its value from the context key "$" when run, not when made.
class ReadsDollar : public core::Functor
{
public:
    explicit ReadsDollar(Journal& journal) : m_journal(journal) {}
    // The value is read on each Call, so it follows whatever "$" holds at that moment.
    void Call() override { m_journal.push_back("$=" + core::Context::Get().Get("$").AsString()); }

private:
    Journal& m_journal;
};

class FunctorRegistryTest : public ::testing::Test
{
protected:
    // The handle is returned so tests can compare identity; the registry keeps its own reference
    // alongside it.
    core::ptr<core::Functor> Instance(const std::string& name)
    {
        auto functor = core::make_ptr<Noting>(name, journal);
        registry.RegisterInstance(name, functor);
        return functor;
    }

    // A factory noting each argument it is given and making a new Noting labelled with it.
    void Factory(const std::string& name)
    {
        // The lambda captures this, so journal and arguments are written by every later
        // CreateChain that resolves the name.
        registry.RegisterFactory(name,
                                 [this, name](const std::string& argument)
                                 {
                                     arguments.push_back(argument);
                                     return core::ptr<core::Functor>(core::make_ptr<Noting>(
                                         name + "(" + argument + ")", journal));
                                 });
    }

    Journal journal;
    Journal arguments;
    core::FunctorRegistry& registry = core::FunctorRegistry::Get();
};

// A failed downcast throws std::logic_error, which gtest reports as a failure of the test that
// called it.
const core::FunctorChain& AsChain(const core::ptr<core::Functor>& functor)
{
    const auto chain = dynamic_cast<const core::FunctorChain*>(functor.Get());
    if (!chain)
        throw std::logic_error("not a chain");
    return *chain;
}
} // namespace

// An instance is found by plain name or with an argument, and a chain of one entry resolves to
// that same object rather than to a wrapper.
TEST_F(FunctorRegistryTest, NamedInstanceIsSharedAndIgnoresItsArgument)
{
    const auto play = Instance("play");
    EXPECT_EQ(registry.Create("play"), play);
    EXPECT_EQ(registry.CreateChain("play"), play);
    EXPECT_EQ(registry.CreateChain("play(fast)"), play);
    EXPECT_EQ(play.UseCount(), 2); // the test's handle and the registry's
}

// Each CreateChain calls the factory again, so two identical texts give two distinct functors, and
// both arguments are recorded.
TEST_F(FunctorRegistryTest, FactoryMakesANewCommandForEachCommandText)
{
    Factory("set_volume");
    const auto first = registry.CreateChain("set_volume(0.5)");
    const auto second = registry.CreateChain("set_volume(0.5)");
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_EQ(arguments, (Journal{"0.5", "0.5"}));
    first->Call();
    EXPECT_EQ(journal, (Journal{"set_volume(0.5)"}));

    // Factory wins over an instance of the same name, whatever the order of registration.
    const auto instance = Instance("set_volume");
    EXPECT_NE(registry.Create("set_volume"), instance);
    // A factory may return an empty handle, which Create passes on as an empty result.
    registry.RegisterFactory("empty",
                             [](const std::string&) { return core::ptr<core::Functor>(); });
    EXPECT_TRUE(registry.Create("empty").Empty());
}

// The argument starts after the first '(' and ends at the next parenthesis of either kind, or at
// the end of the text. So "f(a(b)c)" gives "a", and anything after the closing ')' is ignored.
// Quotes are kept.
TEST_F(FunctorRegistryTest, ArgumentEndsAtTheFirstParenthesis)
{
    Factory("f");
    const std::pair<std::string, std::string> cases[] = {
        {"f", ""},      {"f()", ""},           {"f(x)", "x"},   {"f( x y )", " x y "},
        {"f(x", "x"},   {"f(a(b)c)", "a"},     {"f(a)b)", "a"}, {"f(x)tail", "x"},
        {"f()(y)", ""}, {"f(\"q\")", "\"q\""},
    };
    for (const auto& [commandText, argument] : cases)
    {
        arguments.clear();
        const auto functor = registry.CreateChain(commandText);
        ASSERT_TRUE(functor) << commandText;
        ASSERT_EQ(arguments.size(), 1u) << commandText;
        EXPECT_EQ(arguments[0], argument) << commandText;
    }
}

// Names match exactly, with no trimming or case folding, and "(play)" has an empty name. Unknown
// names log nothing here.
TEST_F(FunctorRegistryTest, UnknownNamesGiveEmptyHandlesSilently)
{
    Instance("play");
    test::LogCapture log;
    for (const char* commandText :
         {"", "unknown", " play", "play ", "Play", "(play)", "unknown(x)"})
    {
        EXPECT_TRUE(registry.Create(commandText).Empty()) << commandText;
        EXPECT_TRUE(registry.CreateChain(commandText).Empty()) << commandText;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FunctorRegistryTest, ChainRunsInOrderAndWarnsOncePerEmptyEntry)
{
    Instance("exit");
    Instance("play");
    Factory("set_volume");
    test::LogCapture log;

    // A trailing ';' adds an empty entry. A warning is logged when the chain is called, not when
    // it is built.
    const auto exitChain = registry.CreateChain("exit;");
    ASSERT_EQ(AsChain(exitChain).Size(), 2u);
    EXPECT_TRUE(AsChain(exitChain).At(1).Empty());
    exitChain->Call();
    EXPECT_EQ(journal, (Journal{"exit"}));
    EXPECT_EQ(log.Lines(), (Journal{"Warning: invalid functor in FunctorChain()"}));

    journal.clear();
    log.Clear();
    // The five entries are play, empty, set_volume(1), the unknown nope, which becomes empty, and
    // exit. The two empty entries give two warnings, while the others still run in order.
    const auto chain = registry.CreateChain("play;;set_volume(1);nope;exit");
    ASSERT_EQ(AsChain(chain).Size(), 5u);
    EXPECT_TRUE(AsChain(chain).At(1).Empty());
    chain->Call();
    EXPECT_EQ(journal, (Journal{"play", "set_volume(1)", "exit"}));
    EXPECT_EQ(log.Lines().size(), 2u);

    // A chain is made even when nothing in it is known.
    const auto nothing = registry.CreateChain(";");
    ASSERT_TRUE(nothing);
    // ";" gives two empty entries.
    EXPECT_EQ(AsChain(nothing).Size(), 2u);
}

TEST_F(FunctorRegistryTest, FactoryMadeCommandReadsDollarWhenRun)
{
    registry.RegisterFactory(
        "set_volume", [this](const std::string&)
        { return core::ptr<core::Functor>(core::make_ptr<ReadsDollar>(journal)); });
    const auto command = registry.CreateChain("set_volume(0.9)");
    // The factory ignores "0.9": the functor's output depends only on "$" at call time.
    command->Call(); // "$" never set: an empty text
    core::Context::Get().Set("$", core::Value(0.25f));
    command->Call();
    core::Context::Get().Set("$", core::Value("0.5"));
    // Both entries read the "0.5" already stored, so the journal gains two equal lines.
    registry.CreateChain("set_volume;set_volume")->Call();
    EXPECT_EQ(journal, (Journal{"$=", "$=0.25", "$=0.5", "$=0.5"}));
}

TEST_F(FunctorRegistryTest, ObjectFunctorCallsTheMemberOfItsObject)
{
    struct Base
    {
        virtual ~Base() = default;
        virtual void Run() { calls.push_back("base"); }
        Journal calls;
    };
    struct Derived : Base
    {
        void Run() override { calls.push_back("derived"); }
    };
    Derived target;
    // The member pointer to Base::Run dispatches virtually, so the Derived override runs on each
    // call of the chain.
    registry.RegisterInstance("run",
                              core::make_ptr<core::ObjectFunctor<Base>>(&target, &Base::Run));
    registry.CreateChain("run;run")->Call();
    EXPECT_EQ(target.calls, (Journal{"derived", "derived"}));
}

TEST_F(FunctorRegistryTest, InstanceIsWithdrawnOnlyByItsOwnObject)
{
    bool destroyed = false;
    auto old = core::make_ptr<Noting>("old", journal, &destroyed);
    registry.RegisterInstance("vodad_board_reset", old);
    const core::Functor* oldAddress = old.Get();
    // After this, the registry's handle is the only one left, so unregistering destroys the
    // functor.
    old.Reset();

    // Withdrawal needs both the name and the registered object's address; once nothing is removed,
    // it returns false.
    EXPECT_TRUE(registry.UnregisterInstance("vodad_board_reset", oldAddress));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(registry.Create("vodad_board_reset").Empty());
    EXPECT_FALSE(registry.UnregisterInstance("vodad_board_reset", oldAddress));
    EXPECT_FALSE(registry.UnregisterInstance("never", oldAddress));

    // A newer registration of the name is not disturbed by an older owner.
    const auto current = Instance("vodad_board_undo");
    const auto other = core::make_ptr<Noting>("other", journal);
    // A different address leaves the current registration in place.
    EXPECT_FALSE(registry.UnregisterInstance("vodad_board_undo", other.Get()));
    EXPECT_EQ(registry.Create("vodad_board_undo"), current);

    // A factory under the same name stays.
    Factory("both");
    const auto both = Instance("both");
    // Only the instance goes: Create then falls through to the factory, which records one
    // argument.
    EXPECT_TRUE(registry.UnregisterInstance("both", both.Get()));
    EXPECT_TRUE(registry.Create("both"));
    EXPECT_EQ(arguments.size(), 1u);
}

TEST_F(FunctorRegistryTest, ReplacementAndDestructionReleaseTheInstances)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    // The second registration replaces the first, releasing the registry's only handle to it.
    // Destroy then releases what remains.
    registry.RegisterInstance("exit", core::make_ptr<Noting>("first", journal, &firstDestroyed));
    registry.RegisterInstance("exit", core::make_ptr<Noting>("second", journal, &secondDestroyed));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
    core::FunctorRegistry::Destroy();
    EXPECT_TRUE(secondDestroyed);
}
