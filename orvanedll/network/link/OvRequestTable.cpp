#include "network/link/OvRequestTable.h"

const OvRequestTable::Handler *OvRequestTable::find(int id) const
{
    const auto found = m_handlers.constFind(id);
    return found == m_handlers.constEnd() ? nullptr : &found.value();
}
