#pragma once
// One kind of outside control hardware (MIDI input, OSC, Art-Net DMX, LTC
// input, MIDI output): the physical devices of that kind the machine offers,
// opened and closed by device id, and what arrives from them as signals.
// Each subclass is a process-wide singleton. A failed operation answers
// false and leaves its reason in lastError(), naming class and operation.
#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

enum ECD_Type : qint32 {
    ECD_None = -1,
    ECD_MidiIn = 1,
    ECD_MidiOut = 2,
    ECD_Dmx = 3,
    ECD_Osc = 4,
    ECD_LtcIn = 5,
};
Q_DECLARE_METATYPE(ECD_Type)
using ECD_ID = QVariant;

class OvExternalControlDevice : public QObject
{
    Q_OBJECT
public:
    explicit OvExternalControlDevice(ECD_Type type, QObject *parent = nullptr);

    ECD_Type deviceType() const { return m_type; }
    QString lastError() const { return m_lastError; }
    QMap<ECD_ID, QString> deviceList() const { return m_devices; }

    virtual bool open(const ECD_ID &id) = 0;
    virtual bool close(const ECD_ID &id) = 0;
    virtual bool isOpened(const ECD_ID &id) const = 0;
    virtual void enumerate() = 0;

    // Emits controlAction from the device, logging it first when the
    // "Orvane" category's debug output is on.
    static void emitControlAction(OvExternalControlDevice *device, ECD_Type type, const ECD_ID &id,
                                  const QString &key, int value, const QByteArray &oriData);

signals:
    void controlAction(ECD_Type type, ECD_ID id, QString key, int value, QByteArray oriData);
    void timecodeAction(ECD_Type type, ECD_ID id, int msgType, int fpsType, uchar hour, uchar min, uchar sec,
                        uchar frame);
    void deviceChanged(ECD_Type type);
    void deviceOpended(ECD_Type type, ECD_ID id);
    void deviceClosed(ECD_Type type, ECD_ID id);

protected:
    void timerEvent(QTimerEvent *event) override;
    // Sets the last error, logs it as a warning and shows it in the status
    // bar; returns false.
    bool fail(const QString &error);
    // A device id that names a port by its place: false with the failure
    // "<Class>::<operation>: ECD_ID is null!" or "... is not int type!".
    bool portIndex(const ECD_ID &id, const QString &where, int *index);

    QString m_lastError;
    QMap<ECD_ID, QString> m_devices;

private:
    ECD_Type m_type;
};
