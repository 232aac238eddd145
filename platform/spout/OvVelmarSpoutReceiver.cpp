#include "spout/OvVelmarSpoutReceiver.h"

#include <new>

OvVelmarSpoutReceiver* GetSpoutReceive()
{
    return new (std::nothrow) OvVelmarSpoutReceiver();
}

bool OvVelmarSpoutReceiver::receiveFrame(void** texture)
{
    if (texture)
        *texture = nullptr;
    return false;
}
