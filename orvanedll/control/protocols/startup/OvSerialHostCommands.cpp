// Commands (each answers a text):
//   serial-start=<script>  runs the python3 script beside the program
//   serial-wait            waits for the scripts (120 s at most), answers
//                          their output joined by " | "
//   com-installed          whether provider slot 26 answers the COM device
//                          manager and menu command 2092 is registered
//   com                    the serial devices: "<name> <kind> <state> <users>"
//                          joined by ","
//   await-com=<name>:<kind>  waits (30 s at most) for the device of that
//                          port to be of that kind, then answers as com
//   recall=<mode>          the splicer's user mode is recalled
//   usermode               the stored "usermode"
//   black=<0|1>            waits (10 s at most) for "RT_BlackOutput" to be
//                          that, answers it
//   pause=<ms>             lets the program run that long
//   w2units=<count>        waits (30 s at most) for the W2 register to list
//                          that many units, answers their names
#include "control/protocols/startup/OvSerialHostCommands.h"

#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlDev.h"
#include "control/protocols/OvComListDlg.h"
#include "menus/OvMenuCommandTable.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvHostCommandWait.h"
#include "w2/W2ComController.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

constexpr int scriptTimeoutMs = 120000;

std::vector<std::unique_ptr<QProcess>> &scripts()
{
    static std::vector<std::unique_ptr<QProcess>> running;
    return running;
}

QString startScript(const QString &path)
{
    auto script = std::make_unique<QProcess>();
    script->setProcessChannelMode(QProcess::MergedChannels);
    script->start(QStringLiteral("/usr/bin/python3"), {path});
    if (!script->waitForStarted(5000))
        return QStringLiteral("no python3");
    scripts().push_back(std::move(script));
    return QStringLiteral("started");
}

QString waitForScripts()
{
    QStringList output;
    for (const std::unique_ptr<QProcess> &script : scripts()) {
        QProcess *process = script.get();
        waitForHostState([process] { return process->state() == QProcess::NotRunning; }, scriptTimeoutMs);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
        output << QString::fromUtf8(process->readAll()).trimmed().replace(QLatin1Char('\n'), QStringLiteral(" | "));
    }
    scripts().clear();
    return output.join(QStringLiteral(" | "));
}

QString devices()
{
    QStringList rows;
    for (const OvControlDev *device : OvComDevManager::instance()->devices())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(device->comName())
                    .arg(int(device->type()))
                    .arg(device->lastState())
                    .arg(device->useCount());
    return rows.join(QLatin1Char(','));
}

QString awaitKind(const QString &argument)
{
    const QString name = argument.section(QLatin1Char(':'), 0, -2);
    const int kind = argument.section(QLatin1Char(':'), -1).toInt();
    waitForHostState(
        [&] {
            const OvControlDev *device = OvComDevManager::instance()->deviceByName(name);
            return device && device->type() == kind;
        },
        30000);
    return devices();
}

QString w2Units(int count)
{
    W2ComController *w2 = W2ComController::instance();
    waitForHostState([&] { return int(w2->insideDevs().size() + w2->outsideDevs().size()) == count; }, 30000);
    QStringList names;
    for (const W2DevInfoPtr &unit : w2->insideDevs())
        names << unit->devName;
    for (const W2DevInfoPtr &unit : w2->outsideDevs())
        names << unit->devName;
    return QStringLiteral("%1:%2").arg(names.size()).arg(names.join(QLatin1Char(',')));
}

bool blackOutput()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BlackOutput"));
}

} // namespace

QString runSerialHostCommand(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("serial-start"))
        return startScript(argument);
    if (command == QLatin1String("serial-wait"))
        return waitForScripts();
    if (command == QLatin1String("com"))
        return devices();
    if (command == QLatin1String("com-installed"))
        return QStringLiteral("slot26=%1 menu2092=%2")
            .arg(OrvaneDllProvider::instance()->comDevManager() == OvComDevManager::instance() ? 1 : 0)
            .arg(hasMenuCommand(OvComListDlg::menuCommand) ? 1 : 0);
    if (command == QLatin1String("await-com"))
        return awaitKind(argument);
    if (command == QLatin1String("recall")) {
        OvComDevManager::instance()->setSplicerUserMode(argument.toInt());
        return QStringLiteral("recalled");
    }
    if (command == QLatin1String("usermode"))
        return OvFileIniManager::value(QStringLiteral("usermode")).toString();
    if (command == QLatin1String("black")) {
        const bool wanted = argument.toInt() != 0;
        waitForHostState([wanted] { return blackOutput() == wanted; }, 10000);
        return QString::number(blackOutput() ? 1 : 0);
    }
    if (command == QLatin1String("pause")) {
        waitForHostState([] { return false; }, argument.toInt());
        return QStringLiteral("paused");
    }
    if (command == QLatin1String("w2units"))
        return w2Units(argument.toInt());
    *known = false;
    return QString();
}
