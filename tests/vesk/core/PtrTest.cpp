/*
 * Tests core::ptr, a reference-counted handle whose count lives in a separately allocated block.
 * The cases cover copying, empty and null handles, self-assignment, conversion to a base handle,
 * DynamicCast, and taking over a unique_ptr. The last case is an object whose destructor resets
 * the handle holding it. Counted bumps a caller's counter in its destructor, so each test can
 * count how many objects died.
 */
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
    // The first two handles sit on the heap so they can be destroyed in a chosen order while c
    // survives; the count goes 3, then 1, then the object dies.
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
    // A null raw pointer still gets a count block, while a default handle has none; both are empty
    // and test false.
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
    // Assigning through a reference to itself must not drop the count to zero before taking it up
    // again.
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
    // The base handle shares the derived one's block, so the count reads 2 and the object outlives
    // derived.Reset().
    core::ptr<Counted> base = derived;
    EXPECT_EQ(base.UseCount(), 2);
    EXPECT_TRUE(base == derived);
    derived.Reset();
    EXPECT_EQ(deletions, 0);
    // A successful cast shares the same count; only after base and back both let go does the
    // object die.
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
    // A failed cast returns an empty handle and does not add to the source's count.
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

TEST(Ptr, TakesOverASoleOwner)
{
    int deletions = 0;
    auto owner = std::make_unique<Derived>(&deletions);
    const Derived* object = owner.get();
    // Moving a unique_ptr in transfers ownership, leaving the unique_ptr null and the handle the
    // sole owner.
    core::ptr<Counted> handle = std::move(owner);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(handle.Get(), object);
    EXPECT_EQ(handle.UseCount(), 1);
    handle.Reset();
    EXPECT_EQ(deletions, 1);

    // An empty unique_ptr gives an empty handle without a block.
    core::ptr<Counted> none = std::unique_ptr<Counted>();
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.HasBlock());
}

namespace
{
// An object whose destructor writes the very handle that held it, as a service that clears the
// global pointing at it does.
struct ClearsItsHolder
{
    // Holds a raw pointer to the handle that owns it; the destructor counts itself and then resets
    // that handle.
    ClearsItsHolder(core::ptr<ClearsItsHolder>* holder, int* deletions)
        : m_holder(holder), m_deletions(deletions)
    {
    }
    ~ClearsItsHolder()
    {
        ++*m_deletions;
        m_holder->Reset();
    }
    core::ptr<ClearsItsHolder>* m_holder;
    int* m_deletions;
};
} // namespace

// Each way the last holder lets go reaches the handle again from inside the destructor; each
// object dies once and its count block is freed once (the sanitizer build sees a second free).
// The destructor runs after the handle took its new value, so its reset has the last word.
TEST(Ptr, ObjectWhoseDestructorResetsItsHandleDiesOnce)
{
    using Handle = core::ptr<ClearsItsHolder>;
    using Holder = std::unique_ptr<Handle>;
    // Each case names a way to let go, the call that does it, and how many objects die. In
    // "assigned another" the new object points at the same handle. The old object's destructor
    // resets the handle after it took the new value, so the new object dies too, giving 2.
    const struct
    {
        const char* name;
        void (*letGo)(Holder& holder, int* deletions);
        int deletions;
    } cases[] = {
        {"reset", [](Holder& holder, int*) { holder->Reset(); }, 1},
        {"assigned empty", [](Holder& holder, int*) { *holder = Handle(); }, 1},
        {"assigned another",
         [](Holder& holder, int* deletions)
         { *holder = Handle(new ClearsItsHolder(holder.get(), deletions)); },
         2},
        {"destroyed", [](Holder& holder, int*) { holder.reset(); }, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int deletions = 0;
        auto holder = std::make_unique<Handle>();
        *holder = Handle(new ClearsItsHolder(holder.get(), &deletions));
        c.letGo(holder, &deletions);
        EXPECT_EQ(deletions, c.deletions);
        // The "destroyed" case leaves the unique_ptr null, so only the other cases check the
        // handle.
        EXPECT_TRUE(!holder || holder->Empty());
    }
}
