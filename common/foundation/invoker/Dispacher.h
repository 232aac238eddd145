#pragma once
// Sends closures to any number of attached receivers; each receiver runs them
// on its own thread (queued when it lives on another thread than the sender).
#include "invoker/Receiver.h"

#include <QObject>

class Dispacher : public QObject
{
    Q_OBJECT
public:
    explicit Dispacher(QObject *parent = nullptr);

    virtual void attach(Receiver *receiver);

Q_SIGNALS:
    void send(DispachAction action);
};
