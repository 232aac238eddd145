#pragma once
// A W2 unit on a simulated serial port. It answers like a unit: the
// identification reply when attached, a status report to every status
// query, switch and resolution command (each applied first), and it records
// every frame it was sent. Its bytes go through the frame reader a port
// would use. Attached to the controller for its lifetime; its end is the
// link's loss.
#include "w2/W2Frame.h"
#include "w2/W2FrameReader.h"
#include "w2/W2SerialLink.h"

#include <QList>
#include <QSize>

class W2SimulatedDevice : public W2SerialLink
{
public:
    // port 255 makes an external unit.
    W2SimulatedDevice(const QString &comName, int port, const QSize &size, bool isOn = false);
    ~W2SimulatedDevice() override;

    QString devId() const override { return m_devId; }
    QString comName() const override { return m_comName; }
    void send(const QByteArray &frame) override;
    void setName(const QString &name) override { m_name = name; }

    QString name() const { return m_name; }
    QList<QByteArray> sent;
    // Off: commands are recorded and applied but not answered.
    void setAnswering(bool on) { m_answering = on; }
    // What the unit reports now, sent from the calling thread.
    void report();
    // Raw bytes from the unit, as the port would read them.
    void deliver(const QByteArray &bytes);
    // The unit's own change (a button on its panel), reported at once.
    void setState(int port, const QSize &size, bool isOn);

private:
    QString m_devId;
    QString m_comName;
    QString m_name;
    W2StatusReport m_state;
    bool m_answering = true;
    W2FrameReader m_reader;
};
