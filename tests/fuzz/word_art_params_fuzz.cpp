// Fuzz target: the word-art parameters a project stores per item, read as
// the item restores them. Any bytes are read or refused, never a crash; what
// is read stays within the bounds and reads back the same after writing.
#include "media/OvRovivizeRoreParam.h"

#include "OvFuzzQt.h"

#include <QGuiApplication>
#include <QIODevice>

using RovivizeRore::OvRovivizeRoreParam;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const OvRovivizeRoreParam untouched;
    OvRovivizeRoreParam read;
    QDataStream stream(bytes);
    stream >> read;
    if (stream.status() != QDataStream::Ok) {
        OvFuzz::require(read == untouched);
        return 0;
    }
    OvFuzz::require(read.size.width() > 0 && read.size.width() <= OvRovivizeRoreParam::maxSide);
    OvFuzz::require(read.size.height() > 0 && read.size.height() <= OvRovivizeRoreParam::maxSide);
    OvFuzz::require(read.text.size() <= OvRovivizeRoreParam::maxTextLength);
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out << read;
    OvRovivizeRoreParam again;
    QDataStream back(written);
    back >> again;
    OvFuzz::require(back.status() == QDataStream::Ok && again == read);
    return 0;
}
