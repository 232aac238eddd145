#pragma once
// Room in a Qt hash for entries about to come. QHash::reserve sets the table
// to the size asked for, smaller too: asking a table that already has room
// would shrink it (a rehash) and the coming entries would grow it again
// (more rehashes). A table with room enough is left as it is.

namespace OvHashRoom {

template <class Table>
void makeRoom(Table &table, int more)
{
    if (more > 0 && table.capacity() < table.size() + more)
        table.reserve(table.size() + more);
}

} // namespace OvHashRoom
