#include "programs/AudioInfoList.h"

#include <QCoreApplication>
#include <QDataStream>

void AudioInfoList::registerMetaType()
{
    qRegisterMetaType<AudioInfoList>("AudioInfoList");
    qRegisterMetaTypeStreamOperators<AudioInfoList>("AudioInfoList");
}

QDataStream &operator<<(QDataStream &stream, const AudioInfoList &info)
{
    stream << qint32(info.devices.size());
    for (auto device = info.devices.cbegin(); device != info.devices.cend(); ++device)
        stream << qint32(device.key()) << device->isDefault << qint32(device->channels) << device->name;
    for (const AudioInfoList::Slot &slot : info.cardSlots)
        stream << qint32(slot.channels) << slot.deviceName << qint32(slot.deviceIndex);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, AudioInfoList &info)
{
    info.devices.clear();
    info.cardSlots.clear();
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > AudioInfoList::mostEntries)
        return stream;
    for (qint32 n = 0; n < count; ++n) {
        qint32 index = 0;
        qint32 channels = 0;
        AudioInfoList::Device device;
        stream >> index >> device.isDefault >> channels >> device.name;
        if (stream.status() != QDataStream::Ok)
            return stream;
        device.channels = channels;
        info.devices.insert(index, device);
    }
    while (!stream.atEnd() && info.cardSlots.size() < AudioInfoList::mostEntries) {
        qint32 channels = 8;
        qint32 index = -100;
        AudioInfoList::Slot slot;
        slot.deviceName = QCoreApplication::translate("OvAudioMixerManager", "无");
        stream >> channels >> slot.deviceName >> index;
        if (stream.status() != QDataStream::Ok)
            break;
        slot.channels = channels;
        slot.deviceIndex = index;
        info.cardSlots.append(slot);
    }
    return stream;
}
