#pragma once
// Runs the test host with its editing-area driver (--editor commands) on a
// private display, with HOME and the XDG folders in a temporary folder, and
// reads the driver's answers from its standard output.
#include "process/OvXvfbDisplay.h"
#include "support/OvTestPaths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace HostEditorRun {

inline QString hostPath()
{
    return OvTest::buildDir() + QStringLiteral("/bin/OrvaneTestHost");
}

// One run of the test host on the display; its standard output.
inline QString runHost(const OvXvfbDisplay &display, const QTemporaryDir &home, const QStringList &arguments,
                       const QString &locale = QStringLiteral("zh_CN.UTF-8"))
{
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *folder : {"config", "data", "cache", "run"})
        QDir().mkpath(home.filePath(QString::fromLatin1(folder)));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("LC_ALL"), locale);
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(hostPath(), arguments);
    // A loaded machine starts the program slowly.
    host.waitForFinished(240000);
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    if (host.state() != QProcess::NotRunning) {
        host.kill();
        host.waitForFinished(5000);
    }
    return out;
}

// The answer of the n-th "EDITOR <command>" line (from 0).
inline QString answer(const QString &out, const QString &command, int nth = 0)
{
    int seen = 0;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QString head = QStringLiteral("EDITOR ") + command + QLatin1Char(' ');
        if (line.startsWith(head) && seen++ == nth)
            return line.mid(head.size());
    }
    return QStringLiteral("<missing>");
}

} // namespace HostEditorRun
