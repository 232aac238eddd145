#pragma once
// The base of every protocol a control device carries: it takes the bytes
// the device received with their reply-to record, and sends its frames back
// through the device with the record of the message it answers. Owned and
// deleted by its device; main thread only.
#include <QByteArray>
#include <QObject>
#include <QPointer>

class OvControlDev;
class OvRcConsumptionDetector;

class OvDevProtocol : public QObject
{
    Q_OBJECT
public:
    explicit OvDevProtocol(OvControlDev *device);

    virtual void parse(const QByteArray &data, const QByteArray &replyTo) = 0;
    virtual void onDetach() {}
    // Leaves the message bus and the readings; protocols that subscribe to
    // more call this first.
    virtual void detach();

    OvControlDev *device() const { return m_device; }
    bool writeToDevice(const char *data, qint64 length, const QByteArray &replyTo);

    // The readings come from the detector while it lives, 0 without one.
    void attachObserver(OvRcConsumptionDetector *detector);
    QObject *observer() const;
    int cpuLoad() const;
    int spareLoad() const;
    int gpuLoad() const;
    int memoryLoad() const;
    int fixedReading() const { return 38; }

private:
    int reading(int index) const;

    OvControlDev *m_device;
    QPointer<OvRcConsumptionDetector> m_observer;
};
