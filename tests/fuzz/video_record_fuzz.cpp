// Fuzz target: the project's recording settings (the "VideoRecord" pack of
// a project file, in its XML form). Whatever the pack holds, the record
// reads it whole, writes the 19 keys in ascending order, and reads back
// what it wrote.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"
#include "features/record/st_VideoRecordStru.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPackXml::readDocument(bytes, pack))
        return 0;
    st_VideoRecordStru record;
    record.unpack(pack);
    const OvDataPack written = record.pack();
    OvFuzz::require(written.values().size() == 19 && written.childCount() == 0);
    QString previous;
    written.forEachValue([&previous](const QString &key, const QVariant &) {
        OvFuzz::require(previous < key);
        previous = key;
    });
    st_VideoRecordStru back;
    back.unpack(written);
    OvFuzz::require(back.pack().compare(written));
    return 0;
}
