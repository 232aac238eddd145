// Fuzz target: a station's answer to the sound-card request (10018) as
// another station's audio page reads it: the table's data-stream form.
// Any bytes read or stop, never crash; a table holds no more devices or
// slots than the reader allows, and what reads writes and reads back the
// same.
#include "OvFuzzQt.h"

#include "programs/AudioInfoList.h"

#include <QDataStream>

#include <cstddef>
#include <cstdint>

namespace {

AudioInfoList readTable(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    AudioInfoList table;
    in >> table;
    return table;
}

QByteArray written(const AudioInfoList &table)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << table;
    return bytes;
}

bool same(const AudioInfoList &one, const AudioInfoList &other)
{
    if (one.devices.keys() != other.devices.keys() || one.cardSlots.size() != other.cardSlots.size())
        return false;
    for (auto device = one.devices.cbegin(); device != one.devices.cend(); ++device) {
        const AudioInfoList::Device &again = other.devices[device.key()];
        if (again.name != device->name || again.channels != device->channels || again.isDefault != device->isDefault)
            return false;
    }
    for (int i = 0; i < one.cardSlots.size(); ++i) {
        const AudioInfoList::Slot &a = one.cardSlots[i];
        const AudioInfoList::Slot &b = other.cardSlots[i];
        if (a.deviceIndex != b.deviceIndex || a.deviceName != b.deviceName || a.channels != b.channels)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const AudioInfoList table = readTable(bytes);
    OvFuzz::require(table.devices.size() <= AudioInfoList::mostEntries);
    OvFuzz::require(table.cardSlots.size() <= AudioInfoList::mostEntries);
    OvFuzz::require(same(readTable(written(table)), table));
    return 0;
}
