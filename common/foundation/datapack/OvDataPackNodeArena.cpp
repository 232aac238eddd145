#include "datapack/OvDataPackNodeArena.h"

#include "datapack/OvDataPackNode.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {

// Lists shorter than this take a node at a time: a room of its own would
// cost as much as the nodes.
constexpr int LeastNodes = 8;

// A node with its shared count as the standard library lays it out: the
// node, two counters, a table pointer and the allocator (one pointer). The
// exact size is checked where the room is taken.
constexpr std::size_t SlotBytes = (sizeof(OvDataPackNode) + 4 * sizeof(void *) + alignof(std::max_align_t) - 1)
                                  / alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

// The room: a count of users (the arena and every node's memory) and the
// slotCount after it.
struct OvDataPackNodeArena::Block
{
    std::atomic<long> users{1};
    std::size_t used = 0;
    std::size_t slotCount = 0;

    unsigned char *slotData() { return reinterpret_cast<unsigned char *>(this) + HeaderBytes; }
    static constexpr std::size_t HeaderBytes = (sizeof(std::atomic<long>) + 2 * sizeof(std::size_t) + alignof(std::max_align_t) - 1)
                                               / alignof(std::max_align_t) * alignof(std::max_align_t);

    static Block *create(std::size_t slotCount)
    {
        void *memory = ::operator new(HeaderBytes + slotCount * SlotBytes);
        auto *block = new (memory) Block;
        block->slotCount = slotCount;
        return block;
    }
    void take() { users.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~Block();
            ::operator delete(static_cast<void *>(this));
        }
    }
    bool hasRoom() const { return used < slotCount; }
    bool owns(const void *address)
    {
        const auto *at = static_cast<const unsigned char *>(address);
        return at >= slotData() && at < slotData() + slotCount * SlotBytes;
    }
};

namespace {

// Gives each node's shared count its slot of the room; the slot goes back
// with the room. Each slot handed out keeps the room alive until it is given
// back, so the copies the shared count makes of its allocator (each of which
// may give the slot back) need no count of their own: a node then costs the
// room one count, not one for every copy.
template <class T>
class RoomAllocator
{
public:
    using value_type = T;

    explicit RoomAllocator(OvDataPackNodeArena::Block *block) : m_block(block) {}
    RoomAllocator(const RoomAllocator &other) = default;
    template <class U>
    RoomAllocator(const RoomAllocator<U> &other) : m_block(other.block())
    {
    }
    RoomAllocator &operator=(const RoomAllocator &) = delete;

    T *allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a slot is aligned for any plain type");
        // Memory from outside the room counts too: giving it back asks the
        // room whether it owns it.
        void *memory = count * sizeof(T) <= SlotBytes && m_block->hasRoom()
            ? m_block->slotData() + SlotBytes * m_block->used++
            : ::operator new(count * sizeof(T));
        m_block->take();
        return static_cast<T *>(memory);
    }
    void deallocate(T *address, std::size_t)
    {
        if (!m_block->owns(address))
            ::operator delete(static_cast<void *>(address));
        // The memory's count kept the room until here; it may be the last.
        m_block->release();
    }

    OvDataPackNodeArena::Block *block() const { return m_block; }
    template <class U>
    bool operator==(const RoomAllocator<U> &other) const
    {
        return m_block == other.block();
    }
    template <class U>
    bool operator!=(const RoomAllocator<U> &other) const
    {
        return m_block != other.block();
    }

private:
    OvDataPackNodeArena::Block *m_block;
};

} // namespace

OvDataPackNodeArena::OvDataPackNodeArena(int count)
{
    if (count >= LeastNodes)
        m_block = Block::create(std::size_t(count));
}

OvDataPackNodeArena::~OvDataPackNodeArena()
{
    if (m_block)
        m_block->release();
}

std::shared_ptr<OvDataPackNode> OvDataPackNodeArena::make()
{
    if (!m_block || !m_block->hasRoom())
        return std::make_shared<OvDataPackNode>();
    return std::allocate_shared<OvDataPackNode>(RoomAllocator<OvDataPackNode>(m_block));
}
