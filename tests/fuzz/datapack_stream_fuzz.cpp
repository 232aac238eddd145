// Fuzz target: one data-pack record in its data-stream form, as peer
// stations, runner processes and side files send it. A record that reads
// must write again and read back; a damaged one must still read as far as
// it goes and write without harm.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (OvDataPack::tryFromByteArray(bytes, pack)) {
        OvDataPack again;
        OvFuzz::require(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack), again));
    }
    OvDataPack::toByteArray(OvDataPack::fromByteArray(bytes));
    return 0;
}
