#include "features/record/OvPrePlanChainLength.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"

#include "datapack/OvDataPack.h"
#include "datapack/PackSeeker.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QSet>

namespace {

bool isAlive(OvPrePlanMediaItem *prePlan)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return prePlan && library && library->isAlive(prePlan);
}

// The first "file" record below the pack whose end hands over to a pre-plan.
OvDataPack handingOverFile(const OvDataPack &programs)
{
    OvDataPack found = OvDataPack::nullHandle();
    PackSeeker(programs).descendants(false).byName(QStringLiteral("file")).forEach([&found](const OvDataPack &file) {
        const int endMode = file.value(QStringLiteral("endMode"), QVariant()).toInt();
        if (!found.isValid() && (endMode == 2 || endMode == 3))
            found = file;
    });
    return found;
}

OvDataPack firstFileOfFirstProgram(const OvDataPack &programs)
{
    if (programs.childCount() == 0)
        return OvDataPack::nullHandle();
    OvDataPack found = OvDataPack::nullHandle();
    PackSeeker(programs.children().first()).descendants(false).byName(QStringLiteral("file")).forEach(
        [&found](const OvDataPack &file) {
            if (!found.isValid())
                found = file;
        });
    return found;
}

} // namespace

qint64 OvPrePlanChainLength::filePlayTime(const OvDataPack &file)
{
    const qint64 playTime = file.value(QStringLiteral("playtime"), QVariant()).toLongLong();
    const int playMode = file.value(QStringLiteral("playMode"), QVariant()).toInt();
    if (playMode == 2)
        return playTime * file.value(QStringLiteral("playCount"), QVariant()).toLongLong();
    return playMode == 0 || playMode == 1 ? playTime : 0;
}

OvPrePlanMediaItem *OvPrePlanChainLength::nextInGroup(OvPrePlanMediaItem *prePlan)
{
    OvPrePlanMediaItem *first = prePlan->cloneSource(true);
    if (!first)
        first = prePlan;
    OvMediaNode *group = first->parent();
    return group ? dynamic_cast<OvPrePlanMediaItem *>(group->childAt(first->indexInParent() + 1)) : nullptr;
}

OvPrePlanMediaItem *OvPrePlanChainLength::byGuid(const QString &guid)
{
    return dynamic_cast<OvPrePlanMediaItem *>(OvSafeObjectRegistry::instance()->find(guid));
}

qint64 OvPrePlanChainLength::from(OvPrePlanMediaItem *start)
{
    qint64 sum = 0;
    QSet<OvPrePlanMediaItem *> counted;
    for (OvPrePlanMediaItem *prePlan = start; isAlive(prePlan) && !counted.contains(prePlan);) {
        counted.insert(prePlan);
        const OvDataPack file = handingOverFile(prePlan->programPack());
        if (!file.isValid())
            return sum + firstFileOfFirstProgram(prePlan->programPack()).value(QStringLiteral("playtime"), QVariant())
                             .toLongLong();
        sum += filePlayTime(file);
        prePlan = file.value(QStringLiteral("endMode"), QVariant()).toInt() == 2
                      ? nextInGroup(prePlan)
                      : byGuid(file.value(QStringLiteral("nextPlayResourceId"), QVariant()).toString());
    }
    return sum;
}
