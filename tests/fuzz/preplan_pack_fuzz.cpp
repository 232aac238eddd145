// Fuzz target: a pre-plan record read from a data pack that came from a
// project file or a peer station (the pack's stream form), then its programs
// copied with new ids as cloning and saving do. Any bytes give a record,
// never a crash; the record writes and reads back with the same programs and
// a valid KV key; the copies give every layer child a new GUID and keep files
// that shared a clone id sharing one.
#include "library/OvPrePlanIds.h"
#include "library/st_PreplanMediaStru.h"

#include "datapack/OvDataPack.h"
#include "datapack/PackSeeker.h"

#include <QByteArray>
#include <QMap>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QList<OvDataPack> layerChildren(const OvDataPack &programs)
{
    QList<OvDataPack> found;
    for (const OvDataPack &program : programs.children()) {
        if (program.name() != QLatin1String("Program"))
            continue;
        for (const OvDataPack &list : program.children()) {
            for (const OvDataPack &layer : list.children()) {
                for (const OvDataPack &child : layer.children()) {
                    if (child.name() == QLatin1String("file") || child.name() == QLatin1String("ctrl"))
                        found.append(child);
                }
            }
        }
    }
    return found;
}

// Within one program, equal clone ids stay equal and distinct ones distinct.
void requireCloneGroupsKept(const OvDataPack &before, const OvDataPack &after)
{
    const QVector<OvDataPack> oldPrograms = before.children();
    const QVector<OvDataPack> newPrograms = after.children();
    require(oldPrograms.size() == newPrograms.size());
    for (int index = 0; index < oldPrograms.size(); ++index) {
        OvDataPack oldOnly;
        oldOnly.appendChild(oldPrograms[index].clone());
        OvDataPack newOnly;
        newOnly.appendChild(newPrograms[index].clone());
        const QList<OvDataPack> oldFiles = layerChildren(oldOnly);
        const QList<OvDataPack> newFiles = layerChildren(newOnly);
        require(oldFiles.size() == newFiles.size());
        QMap<QString, QString> seen;
        for (int file = 0; file < oldFiles.size(); ++file) {
            if (oldFiles[file].name() != QLatin1String("file"))
                continue;
            const QString oldId = oldFiles[file].valueText(QStringLiteral("cloneID"), QStringLiteral("{nullptr_guid}"));
            const QString newId = newFiles[file].valueText(QStringLiteral("cloneID"), QStringLiteral("{nullptr_guid}"));
            if (oldId == QStringLiteral("{nullptr_guid}")) {
                require(newId == oldId);
                continue;
            }
            require(!seen.contains(oldId) || seen.value(oldId) == newId);
            seen.insert(oldId, newId);
        }
        require(QSet<QString>(seen.cbegin(), seen.cend()).size() == seen.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    st_PreplanMediaStru record;
    record.unpack(pack);
    require(record.kvshortcut == st_PreplanMediaStru::validKvIndex(record.kvshortcut));

    OvDataPack written;
    record.pack(written);
    st_PreplanMediaStru again;
    again.unpack(written);
    require(again.programPack.childCount() == record.programPack.childCount());
    require(again.kvshortcut == record.kvshortcut && again.resourceid == record.resourceid);

    const OvDataPack original = record.programPack.clone();
    OvDataPack cloned = record.programPack.clone();
    OvPrePlanIds::renewWithMap(cloned, {}, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    requireCloneGroupsKept(original, cloned);
    const QList<OvDataPack> before = layerChildren(original);
    const QList<OvDataPack> after = layerChildren(cloned);
    require(before.size() == after.size());
    for (int index = 0; index < before.size(); ++index)
        require(after[index].valueText(QStringLiteral("guid")) != before[index].valueText(QStringLiteral("guid")));

    for (OvDataPack program : record.programPack.clone().children())
        OvPrePlanIds::renewWithoutMap(program);
    OvPrePlanIds::GuidMap renewed;
    for (OvDataPack program : record.programPack.clone().children())
        OvPrePlanIds::renewForStage(program, {}, renewed);
    return 0;
}
