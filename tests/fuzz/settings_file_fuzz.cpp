// Fuzz target: the settings file. Its checksum guards against damage, not
// against a crafted file, so the input's first byte chooses: 0 reads the
// rest as a whole file; anything else wraps the rest as the map of a file
// with a valid header and checksum. A map that reads must write and read back.
#include "OvFuzzQt.h"

#include "ovconfig/OvConfigFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const QByteArray file = data[0] == 0 ? rest : OvConfigFile::fileAround(rest);
    QVariantMap values;
    QString error;
    if (OvConfigFile::decode(file, &values, &error) != OvConfigFile::ReadResult::Ok)
        return 0;
    QVariantMap again;
    OvFuzz::require(OvConfigFile::decode(OvConfigFile::encode(values), &again, &error)
                    == OvConfigFile::ReadResult::Ok);
    OvFuzz::require(again.size() == values.size());
    return 0;
}
