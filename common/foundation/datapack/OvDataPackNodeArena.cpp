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

// The room: a count of users (the arena and every allocator copy, so every
// node's shared count) and the slotCount after it.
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
// with the room. Every copy keeps the room alive.
template <class T>
class RoomAllocator
{
public:
    using value_type = T;

    explicit RoomAllocator(OvDataPackNodeArena::Block *block) : m_block(block) { m_block->take(); }
    RoomAllocator(const RoomAllocator &other) : m_block(other.m_block) { m_block->take(); }
    template <class U>
    RoomAllocator(const RoomAllocator<U> &other) : m_block(other.block())
    {
        m_block->take();
    }
    RoomAllocator &operator=(const RoomAllocator &) = delete;
    ~RoomAllocator() { m_block->release(); }

    T *allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a slot is aligned for any plain type");
        if (count * sizeof(T) <= SlotBytes && m_block->hasRoom())
            return reinterpret_cast<T *>(m_block->slotData() + SlotBytes * m_block->used++);
        return static_cast<T *>(::operator new(count * sizeof(T)));
    }
    void deallocate(T *address, std::size_t)
    {
        if (!m_block->owns(address))
            ::operator delete(static_cast<void *>(address));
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
