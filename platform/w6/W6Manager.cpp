#include "w6/W6Manager.h"

W6Manager *W6Manager::instance()
{
    static W6Manager manager;
    return &manager;
}
