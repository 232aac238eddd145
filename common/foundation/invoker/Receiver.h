#pragma once
// The end of a Dispacher: every attached receiver runs what the dispatcher
// sends, on the receiver's own thread, with itself as the argument.
#include <QObject>

#include <functional>

class Receiver;
using DispachAction = std::function<void(Receiver *)>;

class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(QObject *parent = nullptr);

public Q_SLOTS:
    void execute(DispachAction action);
};
