#include "invoker/Dispacher.h"

#include "invoker/OvThreadHandOver.h"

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
    if (!receiver)
        return;
    // Same effect as an automatic connection to Receiver::execute (direct on
    // the receiver's thread, queued otherwise), with the closure handed over
    // as a whole; the connection ends with the receiver.
    connect(this, &Dispacher::send, receiver, [receiver](const DispachAction &action) {
        QMetaObject::invokeMethod(receiver, OvThreadHandOver::call([receiver, action] {
            receiver->execute(action);
        }), Qt::AutoConnection);
    }, Qt::DirectConnection);
}
