#pragma once
// Addresses as the address tables see them: objects side by side in memory,
// and the runs of random changes the tables are tried with.
#include <vector>

inline std::vector<const void *> neighbourAddresses(int count, int stride)
{
    static std::vector<char> block(1 << 22);
    std::vector<const void *> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back(block.data() + size_t(i) * size_t(stride));
    return addresses;
}

// A run of random changes over `addresses` addresses `stride` bytes apart;
// `reserved`: the table makes room for all of them first.
struct RandomChangesCase
{
    int addresses;
    int stride;
    int steps;
    bool reserved;
};

inline std::vector<RandomChangesCase> randomChangesCases()
{
    return {{40, 8, 4000, false}, {3000, 16, 60000, false}, {3000, 96, 60000, true}, {200, 4096, 20000, false}};
}
