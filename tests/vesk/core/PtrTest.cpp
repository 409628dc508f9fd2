#include "vesk/core/ptr.h"

#include <gtest/gtest.h>

namespace
{
struct Counted
{
    explicit Counted(int* counter) : deletions(counter) {}
    virtual ~Counted() { ++*deletions; }
    int* deletions;
};

struct Derived : Counted
{
    using Counted::Counted;
};
} // namespace

TEST(Ptr, LastOfThreeCopiesDeletesOnce)
{
    int deletions = 0;
    auto* a = new core::ptr<Counted>(new Counted(&deletions));
    auto* b = new core::ptr<Counted>(*a);
    core::ptr<Counted> c = *b;
    EXPECT_EQ(c.UseCount(), 3);
    delete a;
    delete b;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(c.UseCount(), 1);
    c.Reset();
    EXPECT_EQ(deletions, 1);
}

TEST(Ptr, NullRawPointerGivesEmptyHandleWithBlock)
{
    core::ptr<Counted> handle(static_cast<Counted*>(nullptr));
    EXPECT_TRUE(handle.HasBlock());
    EXPECT_TRUE(handle.Empty());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(core::ptr<Counted>().Empty());
    EXPECT_FALSE(core::ptr<Counted>().HasBlock());
}

TEST(Ptr, SelfAssignmentKeepsObjectAlive)
{
    int deletions = 0;
    core::ptr<Counted> handle(new Counted(&deletions));
    const core::ptr<Counted>& alias = handle;
    handle = alias;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(handle.UseCount(), 1);
    EXPECT_FALSE(handle.Empty());
}

TEST(Ptr, AssigningEmptyHandleReleasesOldObject)
{
    int deletions = 0;
    core::ptr<Counted> handle(new Counted(&deletions));
    handle = core::ptr<Counted>();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(handle.Empty());
}

TEST(Ptr, BaseHandleSharesCountAndDeletesThroughVirtualDestructor)
{
    int deletions = 0;
    core::ptr<Derived> derived(new Derived(&deletions));
    core::ptr<Counted> base = derived;
    EXPECT_EQ(base.UseCount(), 2);
    EXPECT_TRUE(base == derived);
    derived.Reset();
    EXPECT_EQ(deletions, 0);
    core::ptr<Derived> back = base.DynamicCast<Derived>();
    EXPECT_FALSE(back.Empty());
    base.Reset();
    back.Reset();
    EXPECT_EQ(deletions, 1);
}

TEST(Ptr, FailedDynamicCastIsEmptyAndSharesNothing)
{
    int deletions = 0;
    core::ptr<Counted> base(new Counted(&deletions));
    EXPECT_TRUE(base.DynamicCast<Derived>().Empty());
    EXPECT_EQ(base.UseCount(), 1);
}

TEST(Ptr, HandlesCompareByObject)
{
    int deletions = 0;
    core::ptr<Counted> a(new Counted(&deletions));
    core::ptr<Counted> b(new Counted(&deletions));
    core::ptr<Counted> a2 = a;
    EXPECT_TRUE(a == a2);
    EXPECT_TRUE(a != b);
}
