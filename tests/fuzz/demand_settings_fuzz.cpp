// Fuzz target: the click-to-play ".ovdt" settings file as the settings
// dialog imports it from another station. Any bytes read as a record or
// are refused with the record unchanged, never crash; a record read stays
// within the grid the page can show (1 to 9 rows and columns, at most 9
// files a cell), keeps the station's password, and writes and reads back
// the same.
#include "OvFuzzQt.h"

#include "features/clickplay/OvDemandExportFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDemandData record;
    record.mgrPwd = QStringLiteral("own");
    const QJsonObject before = record.toJson();
    if (!OvDemandExportFile::fromBytes(bytes, &record)) {
        OvFuzz::require(record.toJson() == before);
        return 0;
    }
    OvFuzz::require(record.mgrPwd == QLatin1String("own"));
    OvFuzz::require(record.layoutRow >= 1 && record.layoutRow <= 9);
    OvFuzz::require(record.layoutCol >= 1 && record.layoutCol <= 9);
    for (const OvDemandFiles &cell : record.layoutCellData)
        OvFuzz::require(cell.files.size() <= OvDemandFiles::maxFiles);
    OvDemandData again;
    again.mgrPwd = record.mgrPwd;
    OvFuzz::require(OvDemandExportFile::fromBytes(OvDemandExportFile::toBytes(record), &again));
    OvFuzz::require(again.toJson() == record.toJson());
    return 0;
}
