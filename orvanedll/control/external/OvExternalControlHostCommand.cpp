#include "control/external/OvExternalControlHostCommand.h"

#include "control/external/OvDmx.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvMappingEditorHostSteps.h"
#include "control/external/OvMidiHostSteps.h"
#include "control/external/OvOsc.h"
#include "control/external/OvOscManager.h"
#include "control/external/OvPreplanGroupFollower.h"
#include "control/external/OvTimeCodeHostSteps.h"
#include "control/external/OvTimecodePanelHostSteps.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvUserOperations.h"

#include "ovconfig/OvConfiger.h"

#include <cstring>

namespace {

QString shownPreplan()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaItemBase *shown = library ? library->realPrePlan() : nullptr;
    return shown ? shown->name() : QStringLiteral("none");
}

QString activeGroup()
{
    OvMediaGroup *group = OvPreplanGroupFollower::activePreplanGroup();
    return group ? QStringLiteral("%1/%2").arg(group->name()).arg(group->childCount()) : QStringLiteral("none");
}

QString state()
{
    OvConfiger *settings = OvConfiger::instance();
    return QStringLiteral("osc=%1 dmx=%2 volume=%3 black=%4 real=%5 shown=%6 group=%7 idle=%8 %9 %10")
        .arg(OvOsc::instance()->boundPort())
        .arg(OvDmx::instance()->boundPort())
        .arg(settings->getConfigInt(QStringLiteral("Volume")))
        .arg(settings->getConfigBool(QStringLiteral("RT_BlackOutput")) ? 1 : 0)
        .arg(settings->getConfigBool(QStringLiteral("RealMode")) ? 1 : 0)
        .arg(shownPreplan(), activeGroup())
        .arg(OvSwitchDetector::instance()->isIdle() ? 1 : 0)
        .arg(OvTimeCodeHostSteps::state(), OvMidiHostSteps::state());
}

QString waitFor(const QString &argument)
{
    const QString text = argument.section(QLatin1Char('|'), 0, 0);
    const int timeoutMs = argument.section(QLatin1Char('|'), 1).toInt();
    waitForHostState([&text] { return state().contains(text); }, timeoutMs > 0 ? timeoutMs : 10000);
    return state();
}

QString bindOsc(const QString &argument)
{
    OvOscManager *manager = OvOscManager::instance();
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    OscInvokeConf conf = manager->invokeConf(id);
    conf.address = argument.section(QLatin1Char('|'), 1);
    manager->setInvokeConf(id, conf);
    return manager->writeConfig() ? QStringLiteral("saved") : QStringLiteral("not saved");
}

QString bindDmx(const QString &argument)
{
    OvDmxManager *manager = OvDmxManager::instance();
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    DmxInvokeConf conf = manager->invokeConf(id);
    conf.chno = argument.section(QLatin1Char('|'), 1).toInt();
    manager->setInvokeConf(id, conf);
    return manager->writeConfig() ? QStringLiteral("saved") : QStringLiteral("not saved");
}

} // namespace

extern "C" int OvExternalControlHostCommand(const char *command, const char *argument, char *answer, int answerSize)
{
    const QString given = QString::fromUtf8(argument ? argument : "");
    const QByteArray name(command ? command : "");
    if (name == "state")
        return answerHostCommand(state(), true, answer, answerSize);
    if (name == "realmode") {
        OvUserOperations::shared()->setWorkMode(1, false);
        return answerHostCommand(state(), true, answer, answerSize);
    }
    if (name == "wait")
        return answerHostCommand(waitFor(given), true, answer, answerSize);
    if (name == "setting") {
        OvUserOperations::shared()->applySysSetting(
            {{given.section(QLatin1Char('|'), 0, 0), given.section(QLatin1Char('|'), 1)}});
        return answerHostCommand(QStringLiteral("posted"), true, answer, answerSize);
    }
    if (name == "bind-osc")
        return answerHostCommand(bindOsc(given), true, answer, answerSize);
    if (name == "bind-dmx")
        return answerHostCommand(bindDmx(given), true, answer, answerSize);
    QString stepped;
    if (OvTimeCodeHostSteps::run(name, given, &stepped) || OvTimecodePanelHostSteps::run(name, given, &stepped)
        || OvMidiHostSteps::run(name, given, &stepped) || OvMappingEditorHostSteps::run(name, given, &stepped))
        return answerHostCommand(stepped, true, answer, answerSize);
    return answerHostCommand(QString(), false, answer, answerSize);
}
