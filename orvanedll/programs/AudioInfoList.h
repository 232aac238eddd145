#pragma once
// The sound-card table as another station's audio settings page reads it:
// the devices the player core reports, by device index, and the configured
// slots in slot order. Registered with Qt's meta-type system as
// "AudioInfoList". Data-stream form: the device count (32 bits), each
// device as index, default flag, channels and name; then every slot, up to
// the stream's end, as channels, device name and device index.
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

class QDataStream;

struct AudioInfoList
{
    struct Device
    {
        QString name;
        int channels = 0;
        bool isDefault = false;
    };
    struct Slot
    {
        int deviceIndex = -100;  // -1 the system default device, -100 none
        QString deviceName;
        int channels = 8;

        static Slot of(int deviceIndex, const QString &deviceName, int channels)
        {
            Slot slot;
            slot.deviceIndex = deviceIndex;
            slot.deviceName = deviceName;
            slot.channels = channels;
            return slot;
        }
    };
    // A reader stops adding at this many devices or slots.
    static constexpr int mostEntries = 1024;

    QMap<int, Device> devices;
    QList<Slot> cardSlots;

    static void registerMetaType();
};

QDataStream &operator<<(QDataStream &stream, const AudioInfoList &info);
QDataStream &operator>>(QDataStream &stream, AudioInfoList &info);

Q_DECLARE_METATYPE(AudioInfoList)
