#pragma once
// Room for the nodes of one list of sibling packs, taken in one allocation:
// a list of a thousand elements (a command's ids, a read record's children)
// then costs one allocation instead of a thousand, and its nodes lie side by
// side in the order they are walked. Each node still lives and dies as its
// own: its handles, weak links and destructor behave as those of a node made
// alone. Only the memory outlives it, until the last node of the room is
// gone, so the room is for nodes made together and meant to go together.
#include <memory>

struct OvDataPackNode;

class OvDataPackNodeArena
{
public:
    // Room for `count` nodes; fewer than a handful get no room of their own.
    explicit OvDataPackNodeArena(int count);
    ~OvDataPackNodeArena();
    OvDataPackNodeArena(const OvDataPackNodeArena &) = delete;
    OvDataPackNodeArena &operator=(const OvDataPackNodeArena &) = delete;

    // A new node with a default name and empty tables: from the room while
    // it lasts, else allocated alone.
    std::shared_ptr<OvDataPackNode> make();

    struct Block;

private:
    Block *m_block = nullptr;
};
