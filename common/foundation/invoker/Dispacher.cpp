#include "invoker/Dispacher.h"

#include <QMetaType>

namespace {
int dispachActionTypeId()
{
    static const int id = qRegisterMetaType<DispachAction>("DispachAction");
    return id;
}
}

Dispacher::Dispacher(QObject *parent)
    : QObject(parent)
{
    dispachActionTypeId();
}

void Dispacher::attach(Receiver *receiver)
{
    if (receiver)
        connect(this, &Dispacher::send, receiver, &Receiver::execute, Qt::AutoConnection);
}
