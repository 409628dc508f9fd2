#include "vesk/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string destroyed;

template <char Name> struct Service : core::Singleton<Service<Name>>
{
    ~Service() { destroyed += Name; }
};

int built = 0;

// Asks for another service while it dies, as a window leaving its root might.
struct Needy : core::Singleton<Needy>
{
    ~Needy()
    {
        destroyed += 'n';
        Service<'z'>::Instance();
    }
};

struct Counted : core::Singleton<Counted>
{
    Counted() { ++built; }
};
} // namespace

TEST(Singleton, InstanceIsCreatedOnceOnFirstUse)
{
    EXPECT_FALSE(Service<'x'>::Exists());
    Service<'x'>* first = Service<'x'>::Instance();
    EXPECT_TRUE(Service<'x'>::Exists());
    EXPECT_EQ(first, Service<'x'>::Instance());
    Service<'x'>::Destroy();
}

TEST(Singleton, DestroyClearsThePointer)
{
    Service<'y'>::Instance();
    Service<'y'>::Destroy();
    EXPECT_FALSE(Service<'y'>::Exists());
    Service<'y'>::Destroy(); // a second destroy only clears
}

// The at-exit order is observable only at process end: a child process registers a check
// before it uses three services, so the check runs after their handlers and reports the order
// they died in.
TEST(Singleton, ServicesDieInReverseOrderOfFirstUse)
{
    EXPECT_EXIT(
        {
            destroyed.clear();
            std::atexit([] { std::_Exit(destroyed == "cba" ? 0 : 1); });
            Service<'a'>::Instance();
            Service<'b'>::Instance();
            Service<'c'>::Instance();
            Service<'a'>::Instance();
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "");
}

// A destructor at exit that asks for a service already destroyed gets a failure it can see, never
// a second instance (whose construction would repeat its side effects).
TEST(Singleton, AskedForAfterItsDestructionAtExitIsNotBuiltAgain)
{
    EXPECT_EXIT(
        {
            std::atexit(
                []
                {
                    try
                    {
                        Counted::Instance();
                    }
                    catch (const core::SingletonGone&)
                    {
                        std::_Exit(built == 1 && !Counted::Exists() ? 0 : 3);
                    }
                    std::_Exit(1);
                });
            Counted::Instance();
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Singleton, DestroyedByHandIsBuiltAfreshWhenAskedForAgain)
{
    const int before = built;
    Counted::Instance();
    Counted::Destroy();
    EXPECT_NE(nullptr, Counted::Instance());
    EXPECT_EQ(before + 2, built);
    Counted::Destroy();
}

// Every live service goes at once, the latest created first (as at exit); one destroyed by hand is
// not destroyed twice, and one that a dying service asks for goes too.
TEST(Singleton, DestroyAllResetsEveryLiveServiceLatestFirst)
{
    core::SingletonRegistry::DestroyAll();
    destroyed.clear();
    Service<'a'>::Instance();
    Needy::Instance();
    Service<'b'>::Instance();
    Service<'c'>::Instance();
    Service<'b'>::Destroy();
    Service<'a'>::Instance();
    core::SingletonRegistry::DestroyAll();
    EXPECT_EQ(destroyed, "bcnza");
    for (const bool exists : {Service<'a'>::Exists(), Service<'b'>::Exists(),
                              Service<'c'>::Exists(), Service<'z'>::Exists(), Needy::Exists()})
        EXPECT_FALSE(exists);
    EXPECT_NE(nullptr, Service<'c'>::Instance()) << "reset, not gone: built afresh when asked for";
    Service<'c'>::Destroy();
}
