#include "process/OvProcessLauncher.h"

#include "process/OvProcessLogging.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

void setLaunchError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Program, arguments, environment and folder of a launch; false when there is
// no executable program by that name.
bool prepareLaunch(QProcess& process, const QString& program, const QStringList& arguments,
                   const OvLaunchOptions& options, QString* error)
{
    const QString path = OvProcessLauncher::resolveProgram(program);
    if (path.isEmpty()) {
        setLaunchError(error, QStringLiteral("no executable program at %1").arg(program));
        return false;
    }
    process.setProgram(path);
    process.setArguments(arguments);
    process.setProcessEnvironment(options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    return true;
}

} // namespace

QString OvProcessLauncher::resolveProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

bool OvProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      const Options& options, qint64* pid, QString* error)
{
    QProcess process;
    if (!prepareLaunch(process, program, arguments, options, error))
        return false;
    const QString path = process.program();
    process.setStandardOutputFile(options.standardOutputFile.isEmpty() ? QProcess::nullDevice()
                                                                       : options.standardOutputFile);
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 started = 0;
    if (!process.startDetached(&started)) {
        setLaunchError(error, QStringLiteral("cannot start %1: %2").arg(path, process.errorString()));
        return false;
    }
    qCDebug(lcOvProcess) << "started" << path << "pid" << started;
    if (pid)
        *pid = started;
    return true;
}

bool OvProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      qint64* pid, QString* error)
{
    return startDetached(program, arguments, Options(), pid, error);
}

OvProcessResult OvProcessLauncher::run(const QString& program, const QStringList& arguments,
                                       int timeoutMs, const Options& options)
{
    OvProcessResult result;
    QProcess process;
    if (!prepareLaunch(process, program, arguments, options, &result.error))
        return result;
    const QString path = process.program();
    process.start();
    if (!process.waitForStarted(timeoutMs)) {
        result.error = QStringLiteral("cannot start %1: %2").arg(path, process.errorString());
        return result;
    }
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        result.error = QStringLiteral("%1 did not finish within %2 ms").arg(path).arg(timeoutMs);
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
        if (!result.finished)
            result.error = QStringLiteral("%1 crashed").arg(path);
    }
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}
