// The random test operations of the pre-plan library (group type 8): its
// groups added, deleted and moved, pre-plans made from media, saved from
// and updated from the current stage, deleted, reordered, and the end mode
// of their files changed.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestTarget.h"
#include "safeobject/OvGuid.h"

namespace {
constexpr int prePlanLibraryType = 8;
constexpr int bulkDeleteCap = 200;
constexpr int prePlanMediaType = 0x20000;
constexpr int mainKvKind = 2;
constexpr int bulkMakeCount = 5;
constexpr int sortCount = 5;
// The end-mode menu's actions: loop, freeze, stop, next pre-plan, the
// "chosen pre-plan" entry itself, and the first of the chosen pre-plans.
constexpr int endModeActions[] = {1550, 1551, 1552, 1553, 1554};
constexpr int firstTargetAction = 20480;
// Process-wide, as long as the program runs: deleting comes first, then
// saving and deleting alternate.
bool saveNext = false;
}

const OvAutoTestPicks<OvAutoTestMedia> &OvAutoTestOperations::visiblePrePlans() const
{
    return mediaPicks.picks(visiblePrePlansRule, target().mediaBelow(target().groupOfType(prePlanLibraryType), true),
                            [](const OvAutoTestMedia &item) { return item.visible; });
}

const OvAutoTestPicks<OvAutoTestGroup> &OvAutoTestOperations::prePlanGroups() const
{
    return groupPicks.picks(prePlanGroupsRule, target().groupsBelow(target().groupOfType(prePlanLibraryType), true),
                            [](const OvAutoTestGroup &group) { return group.visible && !group.reserved; });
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
    const OvAutoTestPicks<OvAutoTestGroup> &groups = prePlanGroups();
    // The last group is never deleted.
    if (groups.size() > 1)
        target().deleteMediaGroup(groups.at(draw(groups.size())).guid);
}

void OvAutoTestOperations::preplanGroupSort()
{
    log(QStringLiteral("预案组移动..."));
    if (!commonChecks())
        return;
    const OvAutoTestPicks<OvAutoTestGroup> &groups = prePlanGroups();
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
        log(QStringLiteral("删除预案 ..."), prePlans.at(i).name);
        target().removeMedia(prePlans.at(i).guid);
    }
}

void OvAutoTestOperations::preplanUpdate()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("更新预案 ..."));
    const OvAutoTestPicks<OvAutoTestMedia> &prePlans = visiblePrePlans();
    const QString stage = target().currentStageGuid();
    if (prePlans.isEmpty() || stage.isEmpty())
        return;
    target().updatePreplanFromStage(prePlans.at(draw(prePlans.size())).guid, stage);
}

void OvAutoTestOperations::savePreplan()
{
    log(QStringLiteral("预案增删..."));
    if (!commonChecks())
        return;
    if (!saveNext) {
        const QList<OvAutoTestMedia> prePlans = target().mediaOfType(prePlanMediaType);
        if (prePlans.isEmpty()) {
            log(QStringLiteral("删除预案or主KV...没有预案可以删除"));
        } else {
            const OvAutoTestMedia &prePlan = prePlans.at(draw(prePlans.size()));
            log(QStringLiteral("预案删除..."), prePlan.name);
            target().removeMedia(prePlan.guid);
        }
    } else {
        const QList<OvAutoTestNode> children = target().childrenOf(target().groupOfType(prePlanLibraryType));
        const int i = draw(children.size());
        if (i >= 0) {
            // A switch under way: the next run saves instead.
            if (!target().switchIdle())
                return;
            const OvAutoTestNode &child = children.at(i);
            const QString stage = target().currentStageGuid();
            if (child.isGroup && !stage.isEmpty()) {
                const QString name = target().nextPrePlanName(child.reserved);
                log((child.reserved ? QStringLiteral("保存主KV...") : QStringLiteral("保存预案...")) + name);
                target().savePreplanFromStage(stage, name, child.guid, child.reserved ? mainKvKind : 0);
            }
        }
    }
    saveNext = !saveNext;
}

void OvAutoTestOperations::preplansFromMedia()
{
    log(QStringLiteral("预案批量生成..."));
    if (!commonChecks())
        return;
    const QString media = mediaGroup();
    if (media.isEmpty())
        return;
    QString placed;
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        if (file.mediaType != 0 && target().typeHasTrait0(file.mediaType))
            placed = file.guid;
    }
    if (placed.isEmpty())
        return;
    OvAutoTestPicks<OvAutoTestMedia> candidates;
    candidates.addFrom(target().mediaBelow(media, true), [this](const OvAutoTestMedia &item) {
        return item.visible && target().typeHasTrait0(item.type);
    });
    QStringList chosen;
    for (int i = 0; chosen.size() < bulkMakeCount && i < candidates.size(); ++i) {
        const OvAutoTestMedia &item = candidates.at(draw(candidates.size()));
        chosen << item.guid;
        log(QStringLiteral("预案批量生成...") + QString::number(i) + item.name);
    }
    if (!chosen.isEmpty())
        target().batchProducePreplans(chosen, placed);
}

void OvAutoTestOperations::preplanSort()
{
    log(QStringLiteral("预案随机排序..."));
    if (!commonChecks())
        return;
    const OvAutoTestGroup current = target().activeGroup();
    if (current.guid.isEmpty() || target().groupOfType(prePlanLibraryType).isEmpty())
        return;
    // Main KVs move among main KVs, pre-plans among pre-plans.
    OvAutoTestPicks<OvAutoTestMedia> candidates;
    candidates.addFrom(target().mediaBelow(target().groupOfType(prePlanLibraryType), true),
                       [&current](const OvAutoTestMedia &item) {
                           return item.visible && item.inReservedGroup == current.reserved;
                       });
    QStringList chosen;
    while (chosen.size() < sortCount && !candidates.isEmpty())
        chosen << candidates.takeAt(draw(candidates.size())).guid;
    if (!chosen.isEmpty())
        target().moveMediaNodes(chosen, current.guid, 2);
}

void OvAutoTestOperations::preplanEndMode()
{
    log(QStringLiteral("预案内素材结束模式..."));
    if (!commonChecks())
        return;
    const OvAutoTestPicks<OvAutoTestMedia> &prePlans = visiblePrePlans();
    if (prePlans.isEmpty())
        return;
    const OvAutoTestMedia &prePlan = prePlans.at(draw(prePlans.size()));
    QList<int> actions(std::begin(endModeActions), std::end(endModeActions));
    for (int i = 0; i < target().prePlanTargetCount(); ++i)
        actions << firstTargetAction + i;
    // A drawn item that is no pre-plan has no files and is passed over.
    const QStringList files = target().prePlanFileGuids(prePlan.guid);
    const int file = draw(files.size());
    if (file < 0)
        return;
    target().setPreplanFileEndMode(prePlan.guid, files.at(file), actions.at(draw(actions.size())));
}
