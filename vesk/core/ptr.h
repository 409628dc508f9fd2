#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace core
{

namespace detail
{
// The separately allocated block of a handle: the count, and the owned object behind a deleter
// that remembers the object's own type (so a handle converted to a base class still deletes it
// through the right destructor).
struct PtrBlock
{
    int32_t count = 1;
    virtual ~PtrBlock() = default;
    virtual void DeleteObject() = 0;
};

template <class U> struct PtrBlockOf final : PtrBlock
{
    explicit PtrBlockOf(U* owned) : object(owned) {}
    void DeleteObject() override { delete object; }
    U* object;
};
} // namespace detail

// The engine's reference-counted shared handle. Empty when it has no block or its block holds no
// object; users test both through Empty() or the bool conversion.
template <class T> class ptr
{
public:
    ptr() = default;

    // A null raw pointer still gets a block: the handle is then empty by its null object.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    explicit ptr(U* object) : m_block(new detail::PtrBlockOf<U>(object)), m_object(object)
    {
    }

    // Takes over a sole owner's object; an empty owner gives an empty handle without a block.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ptr(std::unique_ptr<U>&& owner)
        : m_block(owner ? new detail::PtrBlockOf<U>(owner.get()) : nullptr),
          m_object(owner.release())
    {
    }

    ptr(const ptr& other) : m_block(other.m_block), m_object(other.m_object) { Acquire(); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ptr(const ptr<U>& other) : m_block(other.m_block), m_object(other.m_object)
    {
        Acquire();
    }

    ~ptr() { Reset(); }

    // The new block is counted before the old one is released, so self-assignment is harmless;
    // the old object dies after the handle holds the new one, so a destructor that writes this
    // handle has the last word.
    ptr& operator=(const ptr& other)
    {
        Assign(other.m_block, other.m_object);
        return *this;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ptr& operator=(const ptr<U>& other)
    {
        Assign(other.m_block, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

    bool HasBlock() const { return m_block != nullptr; }
    bool Empty() const { return m_block == nullptr || m_object == nullptr; }
    explicit operator bool() const { return !Empty(); }
    int32_t UseCount() const { return m_block ? m_block->count : 0; }

    void Reset() { Assign(nullptr, nullptr); }

    // A handle of the same block seen as another type; empty when the object is not a U.
    template <class U> ptr<U> DynamicCast() const
    {
        return ptr<U>(m_block, dynamic_cast<U*>(m_object));
    }

    template <class U> ptr<U> StaticCast() const
    {
        return ptr<U>(m_block, static_cast<U*>(m_object));
    }

private:
    template <class U> friend class ptr;

    // Shares a block under another view of its object; an object that is null shares nothing.
    ptr(detail::PtrBlock* block, T* object) : m_block(object ? block : nullptr), m_object(object)
    {
        Acquire();
    }

    void Acquire()
    {
        if (m_block)
            ++m_block->count;
    }

    // The handle lets go of its members before anything is deleted: the object's destructor may
    // reach this very handle again (reset or assign it) and must find it already done with.
    void Assign(detail::PtrBlock* block, T* object)
    {
        if (block)
            ++block->count;
        detail::PtrBlock* old = m_block;
        m_block = block;
        m_object = object;
        if (old && --old->count <= 0)
        {
            old->DeleteObject();
            delete old;
        }
    }

    detail::PtrBlock* m_block = nullptr;
    T* m_object = nullptr;
};

// Handles are equal when they hold the same object.
template <class T, class U> bool operator==(const ptr<T>& a, const ptr<U>& b)
{
    return a.Get() == b.Get();
}

template <class T, class U> bool operator!=(const ptr<T>& a, const ptr<U>& b)
{
    return !(a == b);
}

template <class T, class... Args> ptr<T> make_ptr(Args&&... args)
{
    return ptr<T>(new T(static_cast<Args&&>(args)...));
}

} // namespace core
