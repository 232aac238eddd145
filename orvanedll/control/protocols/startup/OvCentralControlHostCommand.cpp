// The library's by-name entry for host programs and scripts that drive
// central control from outside: once this program holds the central-control
// port it runs a console script with the system's python3 (the central-
// control and text-command ports as its arguments) while the program keeps answering, and waits for the real stage
// to reach a play state (0 playing, 1 paused, 2 stopped). It also builds a
// show for the consoles (groups of pre-plans, effects on the current
// program's files) and reads back what they changed: effect parameters,
// the stage's state and settings, the pre-plan last opened, the W2
// register, whether a project is open. Scripts on pty pairs play serial
// hardware (OvSerialHostCommands).
#include "commands/GlobalCtrlIds.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "control/protocols/OvConsoleLibrary.h"
#include "control/protocols/startup/OvSerialHostCommands.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "project/OvProjectManager.h"
#include "safeobject/OvGuid.h"
#include "shell/OvHostCommandAnswer.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "w2/W2ComController.h"

#include <QProcess>
#include <QTimer>

namespace {

constexpr int consoleTimeoutMs = 120000;
constexpr int stageTimeoutMs = 20000;

bool centralPortBound()
{
    const OvNetControlDev *device = OvNetDevManager::instance()->find(OvNetControlDev::centralControlPort);
    return device && device->isBound();
}

QString runConsole(const QString &script)
{
    // Another program on the machine may hold the port: the device retries
    // until it is free, and the console talks to this program only then.
    if (!waitForHostState(&centralPortBound, consoleTimeoutMs))
        return QStringLiteral("port %1 not bound").arg(OvNetControlDev::centralControlPort);
    QProcess console;
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.start(QStringLiteral("/usr/bin/python3"), {script, QString::number(OvNetControlDev::centralControlPort),
                                                       QString::number(OvNetControlDev::textCommandPort)});
    if (!console.waitForStarted(5000))
        return QStringLiteral("no python3");
    waitForHostState([&console] { return console.state() == QProcess::NotRunning; }, consoleTimeoutMs);
    if (console.state() != QProcess::NotRunning) {
        console.kill();
        console.waitForFinished(2000);
    }
    return QString::fromUtf8(console.readAll()).trimmed().replace(QLatin1Char('\n'), QStringLiteral(" | "));
}

int realStagePlayState()
{
    OvStageItem *stage = OvStageManager::instance()->stage(CmdImpl::GlobalCtrl::RealStageGuid);
    return stage ? stage->playState() : -1;
}

QString awaitStage(int state)
{
    waitForHostState([state] { return realStagePlayState() == state; }, stageTimeoutMs);
    return QStringLiteral("real=%1").arg(realStagePlayState());
}

// "name:count,name:count": the pre-plan groups the project keeps besides
// the main KV, each with that many pre-plans of empty programs; the main
// KV gets two KV pre-plans. Answers the groups' names in order.
void addEmptyPreplan(OvMediaGroup *group, const QString &name, int createType)
{
    const OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
    OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, name, 0, createType, group, false);
}

QString makeShow(const QString &argument)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = OvConsoleLibrary::prePlanRoot();
    OvMediaGroup *mainKV = OvConsoleLibrary::mainKVGroup();
    if (!library || !root || !mainKV)
        return QStringLiteral("no pre-plan library");
    for (OvMediaGroup *group : OvConsoleLibrary::groups(false))
        library->removeNodeTree(group);
    for (int k = OvConsoleLibrary::preplanCount(mainKV); k < 2; ++k)
        addEmptyPreplan(mainKV, QStringLiteral("KV%1").arg(k + 1), 1);
    for (const QString &entry : argument.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        OvMediaGroup *group = library->createGroup(createGuid(), name, 8, root, -1, false, true);
        for (int p = 0; group && p < entry.section(QLatin1Char(':'), 1).toInt(); ++p)
            addEmptyPreplan(group, QStringLiteral("%1-%2").arg(name).arg(p + 1), 0);
    }
    QStringList names;
    for (OvMediaGroup *group : OvConsoleLibrary::groups(true))
        names << QStringLiteral("%1:%2").arg(group->name()).arg(OvConsoleLibrary::preplanCount(group));
    return names.join(QLatin1Char(','));
}

// "3,18": each effect type added to every file of the current program with
// its default parameters; answers how many files have them.
QString addEffects(const QString &argument)
{
    const QList<OvProgramFileItem *> files = OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram());
    for (const QString &type : argument.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (OvProgramFileItem *file : files)
            OvProgramFileEffects::executeAddEffectOfType(file, type.toInt(), defaultEffectParams(type.toInt()));
    return QStringLiteral("files=%1").arg(files.size());
}

// "3:bx": the parameter's value on every file of the current program.
QString effectParam(const QString &argument)
{
    const int type = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const QString name = argument.section(QLatin1Char(':'), 1);
    QStringList values;
    for (OvProgramFileItem *file : OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram())) {
        const OvRenderEffectObj *effect = OvConsoleLibrary::effectOf(file, type);
        values << (effect ? effect->getParam(name).value.toString() : QStringLiteral("none"));
    }
    return values.join(QLatin1Char(','));
}

QString stageState()
{
    OvStageItem *real = OvConsoleLibrary::realStage();
    OvProgramItem *program = real ? real->currentProgram() : nullptr;
    OvConfiger *settings = OvConfiger::instance();
    return QStringLiteral("state=%1 volume=%2 fade=%3")
        .arg(program ? int(program->curState()) : -1)
        .arg(settings->getConfigInt(QStringLiteral("Volume")))
        .arg(settings->getConfigInt(QStringLiteral("SwitchEffLen")));
}

// The pre-plan last opened on the stage of the working mode, once there is
// one: "<stage> <group>/<pre-plan>".
QString lastOpened()
{
    const bool real = OvConsoleLibrary::realMode();
    waitForHostState([real] { return OvConsoleLibrary::lastPreplan(real) != nullptr; }, 20000);
    const OvPrePlanMediaItem *prePlan = OvConsoleLibrary::lastPreplan(real);
    if (!prePlan)
        return QStringLiteral("none");
    const auto *group = dynamic_cast<const OvMediaGroup *>(prePlan->parent());
    return QStringLiteral("%1 %2/%3")
        .arg(real ? QStringLiteral("real") : QStringLiteral("preedit"), group ? group->name() : QString(), prePlan->name());
}

// The register's units; the external ones are switched on after `delayMs`,
// through their links, for a console that listens meanwhile.
QString w2Register(int delayMs)
{
    QStringList names;
    W2ComController *w2 = W2ComController::instance();
    for (const W2DevInfoPtr &unit : w2->outsideDevs()) {
        names << unit->devName;
        const QString devId = unit->devId;
        QTimer::singleShot(delayMs, w2, [devId] { W2ComController::instance()->devOnOff(devId, true); });
    }
    for (const W2DevInfoPtr &unit : w2->insideDevs())
        names << unit->devName;
    return names.join(QLatin1Char(','));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("console"))
        return runConsole(argument);
    if (command == QLatin1String("stage"))
        return awaitStage(argument.toInt());
    if (command == QLatin1String("show"))
        return makeShow(argument);
    if (command == QLatin1String("effects"))
        return addEffects(argument);
    if (command == QLatin1String("param"))
        return effectParam(argument);
    if (command == QLatin1String("state"))
        return stageState();
    if (command == QLatin1String("opened"))
        return lastOpened();
    if (command == QLatin1String("w2"))
        return w2Register(argument.toInt());
    if (command == QLatin1String("project") && argument == QLatin1String("closed"))
        waitForHostState([] { return !OvProjectManager::instance()->isProjectOpen(); }, 30000);
    if (command == QLatin1String("project"))
        return QStringLiteral("open=%1").arg(OvProjectManager::instance()->isProjectOpen() ? 1 : 0);
    const QString serial = runSerialHostCommand(command, argument, known);
    return *known ? serial : QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvCentralControlHostCommand(const char *command,
                                                                                  const char *argument, char *answer,
                                                                                  int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
