#pragma once
// A family of time-code devices (MIDI inputs, MIDI outputs, the audio
// inputs that carry linear time code) as the time-code settings page uses
// them: the devices found by the last enumeration (id to name, ids
// ascending), and opening and closing one by id with signals that say so.
// Opening reports failure; the subclass talks to the system. The kinds are
// the external-control device kinds.
// Main thread only.
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

class OvTimeCodeDeviceFamily : public QObject
{
    Q_OBJECT
public:
    enum Kind { MidiInKind = 1, MidiOutKind = 2, AudioInKind = 5 };

    explicit OvTimeCodeDeviceFamily(int kind, QObject *parent = nullptr);

    int kind() const { return m_kind; }
    QMap<int, QString> deviceNames() const { return m_devices; }
    // False (and no signal) when the id is unknown or the system refuses;
    // true at once for a device already open.
    virtual bool open(const QVariant &id);
    virtual void close(const QVariant &id);
    virtual bool isOpened(const QVariant &id) const;
    // Lists the devices again; devices that went away are closed, and
    // deviceChanged tells of a list that differs from the last one.
    void enumerate();

signals:
    void deviceChanged(int kind);
    void deviceOpended(int kind, QVariant id);
    void deviceClosed(int kind, QVariant id);

protected:
    virtual QMap<int, QString> listDevices() = 0;
    virtual bool openDevice(int id) = 0;
    virtual void closeDevice(int id) = 0;

private:
    static bool idOf(const QVariant &id, int &value);

    const int m_kind;
    QMap<int, QString> m_devices;
    QSet<int> m_opened;
    bool m_enumerated = false;
};
