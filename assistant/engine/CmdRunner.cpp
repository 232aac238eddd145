#include "engine/CmdRunner.h"

#include "engine/OvAssistantLog.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <mutex>

namespace {

// How long the runner sleeps in the pipe when ffmpeg prints nothing: the stop
// flag is looked at this often.
constexpr int kPollMs = 50;

quint32 endChild(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(CmdRunner::kTerminateGraceMs)) {
        qCWarning(lcAssistant) << "child" << process.program() << "ignored SIGTERM; killing it";
        process.kill();
        process.waitForFinished(1000);
    }
    return CmdRunner::kTerminated;
}

} // namespace

QString CmdRunner::resolveProgram(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    static std::mutex lock;
    static QHash<QString, QString> resolved;
    const QString key = program + QLatin1Char('\n') + qEnvironmentVariable("PATH");
    std::lock_guard<std::mutex> guard(lock);
    auto found = resolved.constFind(key);
    if (found != resolved.constEnd())
        return found.value();
    QString path;
    const QStringList folders = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        // An empty or relative entry of PATH would mean the current folder.
        if (!folder.startsWith(QLatin1Char('/')))
            continue;
        const QFileInfo candidate(folder + QLatin1Char('/') + program);
        if (candidate.isFile() && candidate.isExecutable()) {
            path = candidate.absoluteFilePath();
            break;
        }
    }
    if (path.isEmpty())
        qCWarning(lcAssistant) << "program" << program << "is not in PATH";
    else
        qCInfo(lcAssistant) << "program" << program << "is" << path;
    resolved.insert(key, path);
    return path;
}

bool CmdRunner::stopRequested() const
{
    return terminateAsked.load() || (stopFlag && stopFlag->load());
}

bool CmdRunner::terminate()
{
    terminateAsked = true;
    return true;
}

quint32 CmdRunner::run(const QString &program, const QStringList &arguments)
{
    lastCommandLine = (QStringList(program) + arguments).join(QLatin1Char(' '));
    terminateAsked = false;
    const QString path = resolveProgram(program);
    if (path.isEmpty())
        return lastExitCode = kNotStarted;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        qCWarning(lcAssistant) << "could not start" << path << process.errorString();
        return lastExitCode = kNotStarted;
    }
    char buffer[kChunkBytes + 1];
    bool stopped = false;
    for (;;) {
        if (stopRequested()) {
            stopped = true;
            endChild(process);
            break;
        }
        if (process.bytesAvailable() == 0)
            process.waitForReadyRead(kPollMs);
        while (process.bytesAvailable() > 0 && !stopRequested()) {
            const qint64 count = process.read(buffer, kChunkBytes);
            if (count <= 0)
                break;
            buffer[count] = '\0';
            if (outputHandler)
                outputHandler(buffer, int(count));
        }
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0 && !stopRequested())
            break;
    }
    if (stopped || process.exitStatus() == QProcess::CrashExit)
        return lastExitCode = kTerminated;
    return lastExitCode = quint32(process.exitCode());
}
