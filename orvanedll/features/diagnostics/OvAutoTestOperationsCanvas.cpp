// The random test operations of the canvas and programs: work mode,
// pre-edit to live, blackout, the project's sync to the peer stations, the
// switch of pre-plans, and the effects and rectangles of the files shown.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestTarget.h"
#include "stage/OvPointRectGeometry.h"

#include <algorithm>

namespace {
constexpr int prePlanType = 0x20000;
const char realStage[] = "{149E763C-327B-4438-A932-65C8D4131485}";
const char preeditStage[] = "{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}";
constexpr int effectsPerFile = 5;
constexpr int audioType = 0x2;

bool holdsType(const QList<OvAutoTestEffect> &effects, int type)
{
    return std::any_of(effects.cbegin(), effects.cend(), [type](const OvAutoTestEffect &e) { return e.type == type; });
}

bool lacksAnyType(const QList<OvAutoTestEffect> &effects, const QList<OvAutoTestEffectType> &table)
{
    return std::any_of(table.cbegin(), table.cend(),
                       [&effects](const OvAutoTestEffectType &entry) { return !holdsType(effects, entry.type); });
}
}

void OvAutoTestOperations::workMode()
{
    const bool real = target().realMode();
    log(QStringLiteral("模式切换 ..."), (real ? QStringLiteral("预编") : QStringLiteral("实时")));
    if (!commonChecks())
        return;
    target().setWorkMode(real ? 0 : 1);
}

void OvAutoTestOperations::pushOut()
{
    log(QStringLiteral("预编到实时 ..."));
    if (!commonChecks())
        return;
    target().preeditOutput();
}

void OvAutoTestOperations::blackOut()
{
    const bool black = target().blackOutput();
    log(black ? QStringLiteral("取消黑屏 ...") : QStringLiteral("黑屏 ..."));
    if (!target().isProjectOpen()) {
        log(QStringLiteral("工程未运行..."));
        return;
    }
    target().setBlackOutput(!black);
}

void OvAutoTestOperations::syncUpdate()
{
    switch (target().localRole()) {
    case 1:
        log(QStringLiteral("同步...当前为控制端"));
        break;
    case 2:
        log(QStringLiteral("同步..."));
        break;
    case 8:
        log(QStringLiteral("同步...当前为从端"));
        break;
    case 4:
        log(QStringLiteral("同步...当前为被端,不同步"));
        return;
    case 16:
        log(QStringLiteral("同步...当前为瘦客户端，不同步"));
        return;
    default:
        log(QStringLiteral("同步...未知角色"));
        return;
    }
    target().syncProjectToPeers();
}

void OvAutoTestOperations::switchPreplan()
{
    log(QStringLiteral("预案切换..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestMedia> prePlans = target().mediaOfType(prePlanType);
    if (prePlans.isEmpty()) {
        log(QStringLiteral("没有发现预案!"));
        return;
    }
    const OvAutoTestMedia &prePlan = prePlans.at(draw(prePlans.size()));
    log(QStringLiteral("预案切换:"), prePlan.name);
    target().openPreplan(prePlan.guid, QLatin1String(target().realMode() ? realStage : preeditStage));
}

void OvAutoTestOperations::programFileEffects()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("特效添加与删除..."));
    const QList<OvAutoTestEffectType> table = target().effectTable();
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        log(QStringLiteral("特效添加与删除..."));
        if (!target().hasRenderRect(file.guid))
            continue;
        for (const OvAutoTestEffect &effect : readOnly(target().effectsOf(file.guid))) {
            log(QStringLiteral("特效启用取反..."));
            target().enableEffect(file.guid, effect.type, !effect.enabled);
        }
        const QList<OvAutoTestEffect> effects = target().effectsOf(file.guid);
        if (effects.size() >= effectsPerFile) {
            for (const OvAutoTestEffect &effect : effects)
                target().removeEffect(file.guid, effect.type);
        } else {
            fillEffects(file.guid, table);
        }
    }
}

void OvAutoTestOperations::fillEffects(const QString &fileGuid, const QList<OvAutoTestEffectType> &table) const
{
    QList<OvAutoTestEffect> effects = target().effectsOf(fileGuid);
    // A draw of a type the file holds draws again; once the file holds
    // every type of the table no draw could add one.
    while (effects.size() < effectsPerFile && lacksAnyType(effects, table)) {
        const OvAutoTestEffectType &entry = table.at(draw(table.size()));
        if (holdsType(effects, entry.type))
            continue;
        log(QStringLiteral("添加特效: "), entry.name);
        target().addEffect(fileGuid, entry.type);
        target().enableEffect(fileGuid, entry.type, true);
        const int before = effects.size();
        effects = target().effectsOf(fileGuid);
        if (effects.size() == before)
            break;
    }
}

void OvAutoTestOperations::renderRect()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("修改文件属性位置、大小和角度 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        PointRect position = file.position;
        // Sound has no area of its own; a size of 0 is drawn on purpose.
        if (file.mediaType != 0 && file.mediaType != audioType) {
            const int width = draw(7680);
            const int height = draw(4320);
            position = OvPointRectGeometry::makeRotatedPointRect(position.pt[0], file.angle, float(width),
                                                                 float(height));
        }
        target().changeRenderRect(file.guid, position, float(draw(360)));
    }
}
