// The random test operations of the pre-plan library (group type 8): its
// groups added, deleted and moved, pre-plans deleted in bulk and updated
// from the current stage.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestTarget.h"
#include "safeobject/OvGuid.h"

namespace {
constexpr int prePlanLibraryType = 8;
constexpr int bulkDeleteCap = 200;
}

QList<OvAutoTestGroup> OvAutoTestOperations::prePlanGroups() const
{
    QList<OvAutoTestGroup> groups;
    for (const OvAutoTestGroup &group : target().groupsBelow(target().groupOfType(prePlanLibraryType), true)) {
        if (group.visible && !group.reserved)
            groups << group;
    }
    return groups;
}

void OvAutoTestOperations::preplanGroupAdd()
{
    log(QStringLiteral("添加预案组..."));
    if (!commonChecks())
        return;
    const int number = thousandNumber();
    const QString library = target().groupOfType(prePlanLibraryType);
    if (library.isEmpty())
        return;
    target().addMediaGroup(createGuid(), QStringLiteral("预案组") + QString::number(number), prePlanLibraryType,
                           library);
}

void OvAutoTestOperations::preplanGroupDel()
{
    if (!commonChecks())
        return;
    const QList<OvAutoTestGroup> groups = prePlanGroups();
    // The last group is never deleted.
    if (groups.size() > 1)
        target().deleteMediaGroup(groups.at(draw(groups.size())).guid);
}

void OvAutoTestOperations::preplanGroupSort()
{
    log(QStringLiteral("预案组移动..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestGroup> groups = prePlanGroups();
    if (groups.isEmpty())
        return;
    const int into = draw(groups.size());
    QStringList others;
    for (int i = 0; i < groups.size(); ++i) {
        if (i != into)
            others << groups.at(i).guid;
    }
    target().moveMediaNodes(others, groups.at(into).guid, 3);
}

void OvAutoTestOperations::deletePreplans()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("批量删除预案 ..."));
    const QList<OvAutoTestMedia> prePlans = target().mediaBelow(target().groupOfType(prePlanLibraryType), false);
    const int count = prePlans.size() <= bulkDeleteCap ? prePlans.size() / 2 : bulkDeleteCap;
    for (int i = 0; i < count && i < prePlans.size(); ++i) {
        if (!prePlans.at(i).visible)
            continue;
        log(QStringLiteral("删除预案 ...") + prePlans.at(i).name);
        target().removeMedia(prePlans.at(i).guid);
    }
}

void OvAutoTestOperations::preplanUpdate()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("更新预案 ..."));
    QList<OvAutoTestMedia> prePlans;
    for (const OvAutoTestMedia &item : target().mediaBelow(target().groupOfType(prePlanLibraryType), true)) {
        if (item.visible)
            prePlans << item;
    }
    const QString stage = target().currentStageGuid();
    if (prePlans.isEmpty() || stage.isEmpty())
        return;
    target().updatePreplanFromStage(prePlans.at(draw(prePlans.size())).guid, stage);
}
