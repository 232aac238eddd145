// The library's by-name entry for host programs and scripts that drive
// central control from outside: once this program holds the central-control
// port it runs a console script with the system's python3 while the program
// keeps answering, and waits for the real stage
// to reach a play state (0 playing, 1 paused, 2 stopped).
#include "commands/GlobalCtrlIds.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include <QProcess>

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
    console.start(QStringLiteral("/usr/bin/python3"), {script});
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

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("console"))
        return runConsole(argument);
    if (command == QLatin1String("stage"))
        return awaitStage(argument.toInt());
    *known = false;
    return QStringLiteral("unknown");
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
