#pragma once
// Runs the built programs (OvDaemon, Orvane) as processes of their own, in a
// home of the test's own, as a user who is not root: the daemon refuses to
// run as root, so where the tests run as root the programs run as "nobody",
// whose home then lies in the shared temporary folder, where that user can
// reach it.
#include "ovconfig/OvConfigLocations.h"
#include "support/OvTestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace OvDaemonTest {

constexpr uid_t unprivilegedId = 65534;

inline QString programPath(const QString &name)
{
    return OvTest::buildDir() + QStringLiteral("/bin/") + name;
}

inline bool runsAsRoot()
{
    return ::geteuid() == 0;
}

// A home with the XDG folders and a private runtime folder, owned by the
// user the programs run as.
class Home
{
public:
    Home()
        : dir(runsAsRoot() ? QStringLiteral("/tmp/ov-daemon-test-XXXXXX") : QDir::tempPath() + QStringLiteral("/ov-daemon-test-XXXXXX"))
    {
        for (const char *sub : {"config", "data", "cache", "run", "tmp"})
            QDir().mkpath(path(QLatin1String(sub)));
        handOver();
    }

    QString path(const QString &sub = QString()) const
    {
        return sub.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + sub;
    }
    QString runtimeFolder() const { return path(QStringLiteral("run")); }
    QString lockFile() const { return runtimeFolder() + QStringLiteral("/OrvaneY4_Daemon_5.1.0"); }
    QString autostartFolder() const { return path(QStringLiteral("config/autostart")); }
    QString settingsFolder() const { return path(QStringLiteral("config")); }
    // Where the main program (product "Orvane") keeps its settings in this
    // home: the daemon shares that file.
    OvConfigLocations settingsLocations() const
    {
        OvConfigLocations where = OvConfigLocations::underRoot(path(), QStringLiteral("Orvane"));
        where.configHome = settingsFolder();
        return where;
    }

    // Gives everything below the home to the programs' user (after the test
    // wrote files there itself).
    void handOver() const
    {
        if (!runsAsRoot())
            return;
        QStringList paths{dir.path()};
        QDirIterator all(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            paths << all.next();
        for (const QString &entry : paths) {
            if (::lchown(QFile::encodeName(entry).constData(), unprivilegedId, unprivilegedId) != 0)
                return;
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("OV_TEST_PRIVATE_HOME"));
        return env;
    }

private:
    QTemporaryDir dir;
};

// One program started in a home; what it writes is collected as it comes.
class ProgramRun
{
public:
    // `wrapper`: the command line it runs behind (a network namespace's).
    ProgramRun(const Home &home, const QString &program, const QStringList &arguments,
        const std::function<void(QProcessEnvironment &)> &adjust = {}, bool asRoot = false,
        const QStringList &wrapper = {})
    {
        QProcessEnvironment env = home.environment();
        if (adjust)
            adjust(env);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        QStringList command{program.startsWith(QLatin1Char('/')) ? program : programPath(program)};
        command += arguments;
        if (runsAsRoot() && !asRoot) {
            const QString id = QString::number(unprivilegedId);
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + id,
                                  QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups")}
                      + command;
        }
        command = wrapper + command;
        process.start(command.takeFirst(), command);
        process.waitForStarted(20000);
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Waits until the program's standard error holds the text.
    bool waitForLog(const QString &text, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!log().contains(text) && timer.elapsed() < timeoutMs && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(100);
        return log().contains(text);
    }
    bool finish(int timeoutMs = 30000)
    {
        const bool done = process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
        log();
        return done;
    }
    bool terminate()
    {
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), SIGTERM);
        return finish();
    }
    bool running() const { return process.state() == QProcess::Running; }
    int exitCode() const { return process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process.exitStatus(); }
    qint64 pid() const { return process.processId(); }
    const QString &log()
    {
        text += QString::fromUtf8(process.readAllStandardError());
        text += QString::fromUtf8(process.readAllStandardOutput());
        return text;
    }

    QProcess process;

private:
    QString text;
};

// The md5 digest of a file; empty when it cannot be read.
inline QByteArray md5Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// A file of `mebibytes` MiB of varied bytes.
inline bool writeVaried(const QString &path, int mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < mebibytes; ++i) {
        for (int j = 0; j < block.size(); j += 4)
            *reinterpret_cast<quint32 *>(block.data() + j) = quint32(i * 2654435761u + j * 40503u);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

// md5sum's lines of every file below a folder, by path relative to it, in
// the order of the sorted paths.
inline QByteArray md5sumsBelow(const QString &folder)
{
    QProcess sums;
    sums.setWorkingDirectory(folder);
    sums.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("find . -type f | LC_ALL=C sort | xargs md5sum")});
    sums.waitForFinished(120000);
    return sums.readAllStandardOutput();
}

inline QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Processes running the given executable whose environment names the
// runtime folder: the process list, read as ps reads it.
inline QList<qint64> processesOf(const QString &executable, const QString &runtimeFolder)
{
    const QString wanted = QFileInfo(executable).canonicalFilePath();
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtimeFolder);
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe.isEmpty() || QFileInfo(exe).canonicalFilePath() != wanted)
            continue;
        if (fileText(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0').contains(runtime))
            found << pid;
    }
    return found;
}

// Ends the main programs still running in the home: a daemon starts its
// program again when its link drops without a goodbye, and a test that
// ends both may end the program first.
inline void endMainPrograms(const Home &home)
{
    for (qint64 pid : processesOf(programPath(QStringLiteral("Orvane")), home.runtimeFolder()))
        ::kill(pid_t(pid), SIGKILL);
}

} // namespace OvDaemonTest
