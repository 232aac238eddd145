#include "invoker/Receiver.h"

Receiver::Receiver(QObject *parent)
    : QObject(parent)
{
}

void Receiver::execute(DispachAction action)
{
    if (action)
        action(this);
}
