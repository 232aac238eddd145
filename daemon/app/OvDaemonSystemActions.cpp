#include "app/OvDaemonSystemActions.h"

#include "app/OvDaemonInstanceLock.h"
#include "process/OvAutostartEntry.h"
#include "process/OvPowerControl.h"
#include "process/OvProcessLauncher.h"

#include <QDebug>
#include <QFileInfo>

namespace {

bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

void logCompatibilityMark(const char *mark, const QString &path)
{
    qDebug().noquote() << mark << "has no meaning on this system; nothing is marked for" << path;
}

bool powerAction(bool (OvPowerControl::*action)(QString *), const char *failure, QString *error)
{
    QString reason;
    if ((OvPowerControl::system()->*action)(&reason))
        return true;
    if (reason.isEmpty())
        reason = QStringLiteral("the system gave no reason");
    qWarning().noquote() << QString::fromUtf8(failure) << reason;
    return failWith(error, reason);
}

} // namespace

bool isFirstInstance()
{
    static const bool first = OvDaemonInstanceLock::process().take();
    return first;
}

bool startProgramAsUser(QString path, QString *error)
{
    const QFileInfo file(path);
    QString reason;
    if (!file.isFile())
        reason = QStringLiteral("no such file");
    else if (!file.isExecutable())
        reason = QStringLiteral("the file is not executable");
    if (reason.isEmpty()) {
        OvLaunchOptions options;
        options.workingDirectory = file.absolutePath();
        if (OvProcessLauncher::startDetached(file.absoluteFilePath(), QStringList(), options, nullptr, &reason))
            return true;
    }
    qCritical().noquote() << QStringLiteral("启动程序失败! path: ") + path << "(" + reason + ")";
    return failWith(error, reason);
}

void markRunAsInvoker(QString path)
{
    logCompatibilityMark("RunAsInvoker", path);
}

void markRunAsAdmin(QString path)
{
    logCompatibilityMark("~ RUNASADMIN RUNASINVOKER", path);
}

void clearUserLayer(QString path)
{
    logCompatibilityMark("Clearing the user's compatibility layer", path);
}

bool rebootMachine(QString *error)
{
    return powerAction(&OvPowerControl::reboot, "重启机器失败!", error);
}

bool shutdownMachine(QString *error)
{
    return powerAction(&OvPowerControl::powerOff, "关闭机器失败!", error);
}

bool registerLogonTask(QString taskName, QString programPath, QString *error, const QString &configRoot)
{
    QString reason;
    if (!OvAutostartEntry::install(taskName, programPath, QStringList(), &reason,
                                   configRoot)) {
        qCritical().noquote() << "Error saving the Task " << reason;
        return failWith(error, reason);
    }
    qInfo().noquote() << " Success! Task successfully registered.";
    return true;
}
