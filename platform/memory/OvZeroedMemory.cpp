#include "memory/OvZeroedMemory.h"

#include "memory/OvHugePages.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {
size_t roundUp(size_t bytes, size_t step)
{
    return (bytes + step - 1) / step * step;
}

// A mapping of `bytes` (whole pages) that starts on a huge-page boundary:
// a huge page more is reserved and the parts before and after are given back.
uint8_t* mapOnHugeBoundary(size_t bytes)
{
    const size_t reserved = bytes + OvZeroedMemory::kHugePage;
    void* start = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    auto* first = static_cast<uint8_t*>(start);
    auto* aligned = reinterpret_cast<uint8_t*>(
        roundUp(reinterpret_cast<uintptr_t>(first), OvZeroedMemory::kHugePage));
    if (aligned > first)
        munmap(first, size_t(aligned - first));
    const size_t after = reserved - size_t(aligned - first) - bytes;
    if (after > 0)
        munmap(aligned + bytes, after);
    OvHugePages::offer(aligned, bytes);
    return aligned;
}
} // namespace

OvZeroedMemory::OvZeroedMemory(size_t bytes, size_t alignment)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    if (bytes >= kHugePage && alignment <= page) {
        const size_t whole = roundUp(bytes, page);
        if ((m_data = mapOnHugeBoundary(whole))) {
            m_mappedBytes = whole;  // a fresh mapping reads as zeros
            return;
        }
    }
    m_data = static_cast<uint8_t*>(std::aligned_alloc(alignment, roundUp(bytes, alignment)));
    if (m_data)
        std::memset(m_data, 0, bytes);
}

OvZeroedMemory::~OvZeroedMemory()
{
    release();
}

OvZeroedMemory::OvZeroedMemory(OvZeroedMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_mappedBytes(std::exchange(other.m_mappedBytes, 0))
{
}

OvZeroedMemory& OvZeroedMemory::operator=(OvZeroedMemory&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}

void OvZeroedMemory::release()
{
    if (m_mappedBytes)
        munmap(m_data, m_mappedBytes);
    else
        std::free(m_data);
    m_data = nullptr;
    m_mappedBytes = 0;
}
