// Fuzz target: the word-art settings a project stores per item, read as the
// item restores them. Any bytes are read or refused, never a crash; a refused
// record leaves the target untouched, and what is read stays within the
// bounds and reads back the same after writing.
#include "features/wordart/OvRovivizeRoreInfo.h"

#include "OvFuzzQt.h"

#include <QGuiApplication>
#include <QIODevice>

using RovivizeRore::OvRovivizeRoreInfo;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const OvRovivizeRoreInfo untouched;
    OvRovivizeRoreInfo read;
    QDataStream stream(bytes);
    RovivizeRore::readWordArtStyle(stream, read);
    if (stream.status() != QDataStream::Ok) {
        OvFuzz::require(read == untouched);
        return 0;
    }
    OvFuzz::require(read.isSane());
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    RovivizeRore::writeWordArtStyle(out, read);
    OvRovivizeRoreInfo again;
    QDataStream back(written);
    RovivizeRore::readWordArtStyle(back, again);
    OvFuzz::require(back.status() == QDataStream::Ok && again == read);
    return 0;
}
