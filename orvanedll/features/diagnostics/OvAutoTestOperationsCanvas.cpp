// The random test operations of the canvas and programs that need no
// program file: work mode, pre-edit to live, blackout, the project's sync to
// the peer stations and the switch of pre-plans.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestTarget.h"

namespace {
constexpr int prePlanType = 0x20000;
const char realStage[] = "{149E763C-327B-4438-A932-65C8D4131485}";
const char preeditStage[] = "{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}";
}

void OvAutoTestOperations::workMode()
{
    const bool real = target().realMode();
    log(QStringLiteral("模式切换 ...") + (real ? QStringLiteral("预编") : QStringLiteral("实时")));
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
    log(QStringLiteral("预案切换:") + prePlan.name);
    target().openPreplan(prePlan.guid, QLatin1String(target().realMode() ? realStage : preeditStage));
}
