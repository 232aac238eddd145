#include "library/OvPrePlanIds.h"

#include "media/OvMediaItemBase.h"

#include "safeobject/OvGuid.h"

namespace OvPrePlanIds {
namespace {

const QString noCloneId = QStringLiteral("{nullptr_guid}");
const QString guidKey = QStringLiteral("guid");
constexpr int debugToolKind = 512;
constexpr int pictureKind = 4;

QString mapped(const GuidMap &map, const QString &old)
{
    const auto found = map.constFind(old);
    return found != map.constEnd() ? found.value() : createGuid();
}

// The layers lie two levels below a program: program, layer list, layer.
QVector<OvDataPack> layersOf(const OvDataPack &program)
{
    QVector<OvDataPack> layers;
    for (const OvDataPack &list : program.children())
        layers += list.children();
    return layers;
}

// Files that shared a clone id share the new one; without a map entry the
// first sight makes it.
void renewCloneId(OvDataPack file, GuidMap &cloneIds, const GuidMap *guidMap)
{
    const QString old = file.valueText(QStringLiteral("cloneID"), noCloneId);
    if (old == noCloneId)
        return;
    if (!cloneIds.contains(old))
        cloneIds.insert(old, guidMap ? mapped(*guidMap, old) : createGuid());
    file.setValue(QStringLiteral("cloneID"), cloneIds.value(old));
}

void followWatchedFile(OvDataPack file, const GuidMap &guidMap)
{
    if (file.value(QStringLiteral("type")).toInt() == debugToolKind)
        file.setValue(QStringLiteral("debugID"), guidMap.value(file.valueText(QStringLiteral("debugID"))));
}

void becomePicture(OvDataPack file, const OvMediaItemBase *picture)
{
    file.setValue(QStringLiteral("type"), pictureKind);
    file.setValue(QStringLiteral("name"), picture->name());
    file.setValue(QStringLiteral("resourceid"), picture->safeId());
    const int endMode = file.value(QStringLiteral("endMode")).toInt();
    if (endMode == 1)
        file.setValue(QStringLiteral("endMode"), 0);
    if (file.value(QStringLiteral("playMode")).toInt() == 2) {
        file.setValue(QStringLiteral("playMode"), 0);
        file.setValue(QStringLiteral("endMode"), 4);
    }
    file.setValue(QStringLiteral("enableTimeCut"), false);
}

} // namespace

void renewWithMap(OvDataPack programPack, const GuidMap &guidMap, const QString &prePlanGuid)
{
    for (OvDataPack program : programPack.children()) {
        if (program.name() != QLatin1String("Program"))
            continue;
        program.setValue(guidKey, mapped(guidMap, program.valueText(guidKey)));
        program.setValue(QStringLiteral("from"), prePlanGuid);
        GuidMap cloneIds;
        for (OvDataPack layer : layersOf(program)) {
            layer.setValue(guidKey, mapped(guidMap, layer.valueText(guidKey)));
            for (OvDataPack child : layer.children()) {
                if (child.name() == QLatin1String("ctrl")) {
                    child.setValue(guidKey, mapped(guidMap, child.valueText(guidKey)));
                } else if (child.name() == QLatin1String("file")) {
                    child.setValue(guidKey, mapped(guidMap, child.valueText(guidKey)));
                    renewCloneId(child, cloneIds, &guidMap);
                    followWatchedFile(child, guidMap);
                }
            }
        }
    }
}

void collectGuidMap(const OvDataPack &programPack, GuidMap &guidMap)
{
    const auto enter = [&guidMap](const QString &old) {
        if (!old.isEmpty() && old != noCloneId && !guidMap.contains(old))
            guidMap.insert(old, createGuid());
    };
    for (const OvDataPack &program : programPack.children()) {
        enter(program.valueText(guidKey));
        for (const OvDataPack &layer : layersOf(program)) {
            enter(layer.valueText(guidKey));
            for (const OvDataPack &child : layer.children()) {
                if (child.name() == QLatin1String("file")) {
                    enter(child.valueText(guidKey));
                    enter(child.valueText(QStringLiteral("cloneID"), noCloneId));
                } else if (child.name() == QLatin1String("ctrl")) {
                    enter(child.valueText(guidKey));
                }
            }
        }
    }
}

void renewWithoutMap(OvDataPack program)
{
    GuidMap cloneIds;
    for (OvDataPack layer : layersOf(program)) {
        layer.setValue(guidKey, createGuid());
        for (OvDataPack child : layer.children()) {
            child.setValue(guidKey, createGuid());
            renewCloneId(child, cloneIds, nullptr);
        }
    }
}

void renewForStage(OvDataPack program, const PictureMap &pictures, GuidMap &guidMap)
{
    GuidMap cloneIds;
    for (OvDataPack layer : layersOf(program)) {
        layer.setValue(guidKey, createGuid());
        for (OvDataPack child : layer.children()) {
            const QString old = child.valueText(guidKey);
            if (const OvMediaItemBase *picture = pictures.value(old))
                becomePicture(child, picture);
            const QString renewed = createGuid();
            child.setValue(guidKey, renewed);
            guidMap.insert(old, renewed);
            followWatchedFile(child, guidMap);
            renewCloneId(child, cloneIds, nullptr);
        }
    }
}

QSet<const OvMediaItemBase *> becomePictures(OvDataPack programPack, const PictureMap &pictures)
{
    QSet<const OvMediaItemBase *> became;
    for (const OvDataPack &program : programPack.children())
        for (const OvDataPack &layer : layersOf(program))
            for (OvDataPack child : layer.children())
                if (child.name() == QLatin1String("file"))
                    if (const OvMediaItemBase *picture = pictures.value(child.valueText(guidKey))) {
                        becomePicture(child, picture);
                        became.insert(picture);
                    }
    return became;
}

} // namespace OvPrePlanIds
