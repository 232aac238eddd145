#include "w6/W6Manager.h"

#include "w6/W6CardsManager.h"

W6Manager *W6Manager::instance()
{
    static W6Manager manager;
    return &manager;
}

void W6Manager::install(W6Device *device)
{
    m_device = device;
    if (device && W6CardsManager::instance()->isEmpty())
        W6CardsManager::instance()->readFromDevice(device);
}
