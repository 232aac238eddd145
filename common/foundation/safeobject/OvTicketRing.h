#pragma once
// A first-in first-out queue in one ring of slots, where each value gets a
// ticket that can take it back out of the middle. Only a push grows the
// ring (taking never frees it), so a queue fed on one thread and drained on
// another never frees on the drainer what the feeder allocated, and a
// queue that stays under its room allocates nothing at all. A value taken
// from the middle leaves an empty slot behind, skipped when the front
// reaches it.
//
// Tickets count up from zero and are never reused; a ticket whose value was
// taken answers no more.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class OvTicketRing
{
public:
    using Ticket = std::uint64_t;

    // Appends the value, growing the ring when it is full.
    Ticket push(T value)
    {
        if (m_tail - m_head == m_slots.size())
            grow();
        Slot &slot = at(m_tail);
        slot.value = std::move(value);
        slot.held = true;
        ++m_held;
        return m_tail++;
    }

    // Takes the oldest value held; false when none is.
    bool takeFront(T &out)
    {
        if (m_held == 0)
            return false;
        skipEmptyFront();
        return take(m_head, out);
    }

    // Takes the ticket's value; false when it is no longer held.
    bool take(Ticket ticket, T &out)
    {
        if (ticket < m_head || ticket >= m_tail)
            return false;
        Slot &slot = at(ticket);
        if (!slot.held)
            return false;
        out = std::move(slot.value);
        slot.value = T();
        slot.held = false;
        --m_held;
        skipEmptyFront();
        return true;
    }

    // The oldest value held; the ring must not be empty.
    T &front()
    {
        skipEmptyFront();
        return at(m_head).value;
    }

    size_t size() const { return m_held; }
    bool empty() const { return m_held == 0; }
    size_t capacity() const { return m_slots.size(); }

    // Drops every value; the room stays.
    void clear()
    {
        for (Slot &slot : m_slots)
            slot = Slot();
        m_held = 0;
        m_head = m_tail;
    }

private:
    struct Slot
    {
        T value{};
        bool held = false;
    };

    Slot &at(Ticket ticket) { return m_slots[size_t(ticket) & (m_slots.size() - 1)]; }

    void skipEmptyFront()
    {
        while (m_head < m_tail && !at(m_head).held)
            ++m_head;
    }

    // Doubles the ring (a power of two, so a ticket's slot is its low bits),
    // each value moving to its ticket's slot in the larger one.
    void grow()
    {
        constexpr size_t firstRoom = 16;
        std::vector<Slot> larger(m_slots.empty() ? firstRoom : m_slots.size() * 2);
        const size_t mask = larger.size() - 1;
        for (Ticket ticket = m_head; ticket < m_tail; ++ticket)
            larger[size_t(ticket) & mask] = std::move(at(ticket));
        m_slots.swap(larger);
    }

    std::vector<Slot> m_slots;
    Ticket m_head = 0; // the oldest slot that may hold a value
    Ticket m_tail = 0; // the next ticket
    size_t m_held = 0;
};
