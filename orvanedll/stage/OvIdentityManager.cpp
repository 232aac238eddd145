#include "stage/OvIdentityManager.h"

int OvIdentityManager::nextId(int kind)
{
    QMutexLocker locker(&m_mutex);
    return ++m_last[kind];
}
