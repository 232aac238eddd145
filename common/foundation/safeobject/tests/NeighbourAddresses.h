#pragma once
// Addresses as the address tables see them: objects side by side in memory.
#include <vector>

inline std::vector<const void *> neighbourAddresses(int count, int stride)
{
    static std::vector<char> block(1 << 22);
    std::vector<const void *> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back(block.data() + size_t(i) * size_t(stride));
    return addresses;
}
