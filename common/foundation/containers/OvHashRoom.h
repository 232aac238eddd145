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

// Before an entry that would fill the table, room for four times its
// entries: a table filled one entry at a time then relinks its entries
// about a third as often as when it doubles. The room stays when entries
// leave (as any reserved room does); a clear gives it back.
template <class Table>
void growAhead(Table &table)
{
    constexpr int factor = 4;
    if (table.size() > 0 && table.size() >= table.capacity())
        table.reserve(table.size() * factor);
}

} // namespace OvHashRoom
