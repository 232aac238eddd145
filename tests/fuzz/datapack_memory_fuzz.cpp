// Fuzz target: one data-pack record read from memory (the in-place walk,
// which declines what it does not read) and from a device that is not a
// byte-array buffer (the stream's reads). Both ways must give the same
// outcome: read or not, the error, the stream's status and position, and
// the pack to the last value type, strict and lenient. What was read and
// the one-piece writer takes must come out as Qt's operators write it.
#include "OvFuzzQt.h"

#include "support/OvPackReadWays.h"

#include "datapack/OvDataPackMemoryWriter.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (const bool strict : {true, false})
        OvFuzz::require(OvPackReadWays::fromMemory(bytes, strict) == OvPackReadWays::fromPlainDevice(bytes, strict));
    const OvDataPack pack = OvDataPack::fromByteArray(bytes);
    QByteArray laidOut;
    QDataStream out(&laidOut, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    if (OvDataPackMemoryWriter::tryWrite(out, pack))
        OvFuzz::require(laidOut == OvPackReadWays::byOperators(pack));
    return 0;
}
