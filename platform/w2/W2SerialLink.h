#pragma once
// The control link to one W2 unit: a serial port the unit answers on. The
// link hands every frame it reads to W2ComController::received with its id;
// the controller sends its commands through send. A driver for real ports,
// or the simulated unit, implements it.
#include "w2/W2Frame.h"

#include <QByteArray>
#include <QString>

class W2SerialLink
{
public:
    virtual ~W2SerialLink() = default;
    virtual QString devId() const = 0;
    virtual QString comName() const = 0;
    virtual void send(const QByteArray &frame) = 0;
    // The output switch and the resolution command; a link that builds
    // its own frames (the central-control protocol) sends them itself.
    virtual void sendSwitch(bool on) { send(W2Frame::outputSwitch(on)); }
    virtual void sendResolution(int index) { send(W2Frame::resolution(index)); }
    // The name the unit is shown under once it has reported.
    virtual void setName(const QString &name) = 0;
};
