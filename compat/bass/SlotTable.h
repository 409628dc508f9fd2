#pragma once

#include "compat/bass/Types.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace bass
{

enum class Kind : uint32_t
{
    Sample = 1,
    Channel = 2,
    Stream = 3,
};

// Objects of one kind behind generation-checked handles: a freed slot's old handles never
// reach the object that reuses it.
template <class T> class SlotTable
{
public:
    static constexpr uint32_t MaxSlots = 1u << 14;

    explicit SlotTable(Kind kind) : m_kind(kind) {}

    static Kind KindOf(Handle handle) { return static_cast<Kind>(handle >> 30); }

    // 0 when every slot is taken.
    Handle Add(T value)
    {
        uint32_t slot;
        if (!m_free.empty())
        {
            // Oldest freed first, so generations spread over all slots before one wraps.
            slot = m_free.front();
            m_free.pop_front();
        }
        else if (m_slots.size() < MaxSlots)
        {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        else
            return 0;
        m_slots[slot].value = std::move(value);
        ++m_count;
        return HandleOf(slot);
    }

    T* Find(Handle handle)
    {
        const uint32_t slot = SlotOf(handle);
        return slot < m_slots.size() && m_slots[slot].value ? &*m_slots[slot].value : nullptr;
    }
    const T* Find(Handle handle) const { return const_cast<SlotTable*>(this)->Find(handle); }

    bool Remove(Handle handle)
    {
        if (!Find(handle))
            return false;
        Release(SlotOf(handle));
        return true;
    }

    // f(handle, value) returns false to remove the object.
    template <class F> void ForEach(F&& f)
    {
        for (uint32_t slot = 0; slot < m_slots.size(); ++slot)
            if (m_slots[slot].value && !f(HandleOf(slot), *m_slots[slot].value))
                Release(slot);
    }

    void Clear()
    {
        ForEach([](Handle, T&) { return false; });
    }

    size_t Count() const { return m_count; }

private:
    struct Slot
    {
        uint16_t generation = 0;
        std::optional<T> value;
    };

    Handle HandleOf(uint32_t slot) const
    {
        return static_cast<uint32_t>(m_kind) << 30 | slot << 16 | m_slots[slot].generation;
    }

    // Slot index of a handle of this table with a current generation; past the end otherwise.
    uint32_t SlotOf(Handle handle) const
    {
        const uint32_t slot = handle >> 16 & (MaxSlots - 1);
        if (KindOf(handle) != m_kind || slot >= m_slots.size() ||
            m_slots[slot].generation != (handle & 0xFFFF))
            return MaxSlots;
        return slot;
    }

    void Release(uint32_t slot)
    {
        m_slots[slot].value.reset();
        ++m_slots[slot].generation;
        m_free.push_back(slot);
        --m_count;
    }

    Kind m_kind;
    std::vector<Slot> m_slots;
    std::deque<uint32_t> m_free;
    size_t m_count = 0;
};

} // namespace bass
