// Fuzz target: a data pack in its XML document form, as project files and
// documents from elsewhere hold it. A document that reads must write again
// (when the writer takes it) and read back.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"

#include <QXmlStreamWriter>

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
    QByteArray written;
    QXmlStreamWriter writer(&written);
    writer.writeStartDocument();
    const bool whole = OvDataPack::writeXml(writer, pack);
    writer.writeEndDocument();
    if (whole) {
        OvDataPack again;
        OvFuzz::require(OvDataPackXml::readDocument(written, again));
        OvFuzz::require(again.compare(pack));
    }
    return 0;
}
