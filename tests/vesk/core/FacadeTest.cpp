/*
 * Checks core::Facade, which holds an implementation of an interface either owned through a
 * unique_ptr or borrowed through a raw pointer. It falls back to the null implementation while
 * none is installed, and calls WillReplace before the installed one changes. Greeter appends
 * "~name" to a shared log when destroyed. Greeters appends "replace(...)" with the greeting of
 * whatever is installed at that moment. Each log string therefore records the order of hooks and
 * destructions.
 */
#include "vesk/core/Facade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// An interface, its null stand-in and an implementation that tells when it dies.
class IGreeter
{
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};

class NullGreeter final : public IGreeter
{
public:
    std::string Greet() override { return ""; }
};

class Greeter final : public IGreeter
{
public:
    Greeter(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
    ~Greeter() override { m_log += "~" + m_name; }
    std::string Greet() override { return m_name; }

private:
    std::string m_name;
    std::string& m_log;
};

// A facade that notes when its implementation is about to change, and what is installed then.
class Greeters : public core::Facade<IGreeter, NullGreeter>
{
public:
    explicit Greeters(std::string& log) : m_log(log) {}

protected:
    // GetImplementation here still returns the old implementation, so the first install logs
    // "replace()" from the null one's empty greeting.
    void WillReplace() override { m_log += "replace(" + GetImplementation().Greet() + ")"; }

private:
    std::string& m_log;
};
} // namespace

TEST(Facade, TheNullImplementationStandsInWhileNoneIsInstalled)
{
    std::string log;
    Greeters facade(log);
    EXPECT_FALSE(facade.HasImplementation());
    EXPECT_EQ(facade.GetImplementation().Greet(), "");
    EXPECT_EQ(facade.ReleaseImplementation(), nullptr);
    EXPECT_EQ(facade.GetImplementation().Greet(), "");
}

TEST(Facade, AnOwnedImplementationDiesWhenReplacedAfterTheNewOneIsIn)
{
    std::string log;
    Greeters facade(log);
    facade.SetImplementation(std::make_unique<Greeter>("a", log));
    EXPECT_TRUE(facade.HasImplementation());
    EXPECT_EQ(facade.GetImplementation().Greet(), "a");
    facade.SetImplementation(std::make_unique<Greeter>("b", log));
    EXPECT_EQ(facade.GetImplementation().Greet(), "b");
    // Told while "a" still ran; "a" died after "b" was in place.
    EXPECT_EQ(log, "replace()replace(a)~a");
}

// Releasing a borrowed implementation uninstalls it without destroying it or handing it over; it
// dies only when its own scope ends.
TEST(Facade, ABorrowedImplementationIsLeftAlone)
{
    std::string log;
    Greeters facade(log);
    {
        Greeter borrowed("lent", log);
        facade.SetImplementation(&borrowed);
        EXPECT_EQ(facade.GetImplementation().Greet(), "lent");
        EXPECT_EQ(facade.ReleaseImplementation(), nullptr); // not the facade's to give
        EXPECT_FALSE(facade.HasImplementation());
        EXPECT_EQ(log, "replace()replace(lent)");
    }
    EXPECT_EQ(log, "replace()replace(lent)~lent");
}

TEST(Facade, ReleaseHandsBackTheOwnedImplementation)
{
    std::string log;
    Greeters facade(log);
    facade.SetImplementation(std::make_unique<Greeter>("kept", log));
    const std::unique_ptr<IGreeter> released = facade.ReleaseImplementation();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->Greet(), "kept");
    EXPECT_EQ(facade.GetImplementation().Greet(), "");
    EXPECT_EQ(log, "replace()replace(kept)"); // alive: the caller owns it now
}

// A null raw pointer and an empty unique_ptr both uninstall and destroy the owned implementation,
// each after WillReplace.
TEST(Facade, NullAndEmptyHandlesUninstallAnOwnedOne)
{
    struct Case
    {
        const char* what;
        void (*uninstall)(Greeters&);
    };
    const Case cases[] = {
        {"null pointer", [](Greeters& f) { f.SetImplementation(nullptr); }},
        {"empty owner", [](Greeters& f) { f.SetImplementation(std::unique_ptr<IGreeter>()); }},
    };
    for (const Case& c : cases)
    {
        std::string log;
        Greeters facade(log);
        facade.SetImplementation(std::make_unique<Greeter>("old", log));
        c.uninstall(facade);
        EXPECT_FALSE(facade.HasImplementation()) << c.what;
        EXPECT_EQ(log, "replace()replace(old)~old") << c.what;
    }
}

TEST(Facade, LendingTheOwnedImplementationBackKeepsIt)
{
    std::string log;
    Greeters facade(log);
    facade.SetImplementation(std::make_unique<Greeter>("same", log));
    // WillReplace still runs, yet the object passed back is neither destroyed nor lost.
    facade.SetImplementation(&facade.GetImplementation());
    EXPECT_EQ(facade.GetImplementation().Greet(), "same");
    EXPECT_EQ(log, "replace()replace(same)");
}

// Destroying the facade destroys the owned implementation without a WillReplace call: only one
// "replace()" is logged.
TEST(Facade, AnOwnedImplementationDiesWithTheFacade)
{
    std::string log;
    {
        Greeters facade(log);
        facade.SetImplementation(std::make_unique<Greeter>("last", log));
    }
    EXPECT_EQ(log, "replace()~last");
}
