#pragma once
// The table of every command id this program registers: family, class name
// and attribute word. Peers send only the id, so this table is the wire
// vocabulary; each family registers its builders as it lands, and an id
// whose family is not built answers no command.
#include <vector>

struct OvCommandIdEntry
{
    int id;
    const char *family;
    const char *name;
    int attributes;
};

class OvCommandIdTable
{
public:
    static const std::vector<OvCommandIdEntry> &entries();
    // The entry of the id, or null for an id outside the table.
    static const OvCommandIdEntry *find(int id);
};
