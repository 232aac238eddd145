// Fuzz target: a project's "ScheduledTasks" pack as an XML document (the
// project file) or in its stream form (a peer station's copy), the first
// byte picks. Every child reads as a task whatever it holds; what reads
// writes and reads back as the same task with the same weekdays, and any
// task can be tested against the clock.
#include "OvFuzzQt.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"
#include "project/st_ScheduledTaskStru.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    OvDataPack pack;
    const bool read = (data[0] & 1) ? OvDataPack::tryFromByteArray(bytes, pack) : OvDataPackXml::readDocument(bytes, pack);
    if (!read)
        return 0;
    const QDateTime noon(QDate(2026, 6, 1), QTime(12, 0));
    for (const OvDataPack &child : pack.children()) {
        const st_ScheduledTaskStru task = st_ScheduledTaskStru::fromPack(child);
        task.schedule.isDueAt(noon, 5);
        const st_ScheduledTaskStru again = st_ScheduledTaskStru::fromPack(task.toPack());
        OvFuzz::require(again == task);
        OvFuzz::require(again.schedule.weekdays == task.schedule.weekdays);
        OvFuzz::require(again.weekText == task.weekText && again.resourceIdText == task.resourceIdText);
    }
    return 0;
}
