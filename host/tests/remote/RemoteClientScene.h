#pragma once
// What the scenes of python3-websockets clients against a test host share:
// the port the host says it listens on, values stored in the product's
// settings before it starts (an account of the users page among them), and
// the "RESULT <name> <value>" lines a client run prints.
#include "../HostSceneRun.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace RemoteClientScene {

// One value of its own type, as the product's own pages store it.
inline bool storeValue(const QTemporaryDir &home, const QString &product, const QString &key, const QVariant &value)
{
    OvConfigLocations where = OvConfigLocations::underRoot(home.path(), product);
    where.configHome = home.filePath(QStringLiteral("config"));
    OvConfiger store(where);
    store.loadConfig();
    store.setConfigValue(key, value);
    return !store.lastSaveFailed();
}

// The users page's list: one administrator with every login mode.
inline bool storeAccount(const QTemporaryDir &home, const QString &product, const QString &user, const QString &password)
{
    QByteArray users;
    QDataStream out(&users, QIODevice::WriteOnly);
    out << quint32(1) << user << OvCloudUserPasswords::hashPassword(password) << qint32(7);
    return storeValue(home, product, QStringLiteral("CloudControlUserData"), users);
}

// "RESULT <name> <value>" lines of a client run, by name.
inline QMap<QString, QString> results(const QString &out)
{
    QMap<QString, QString> found;
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("RESULT ")))
            found.insert(line.section(QLatin1Char(' '), 1, 1), line.section(QLatin1Char(' '), 2));
    return found;
}

// The port in the line a host logs once its remote-control server listens;
// 0 when the text has no such line.
inline quint16 portListenedOn(const QString &logged)
{
    static const QRegularExpression listens(QStringLiteral("the remote-control server listens on \\S+:(\\d+) \\(ws\\)"));
    const QRegularExpressionMatch line = listens.match(logged);
    return line.hasMatch() ? quint16(line.captured(1).toUInt()) : 0;
}

// The port the running host's remote-control server listens on, read from
// the line it logs once it listens (0 when the host ended or the time ran
// out). The output is peeked, not taken: the scene still reads it whole.
// A scene lets the host choose the port ("RemoteControlPort=0"): a port the
// scene picked and let go beforehand may be taken by another program of a
// busy machine before the host binds it, and a probe of that port then finds
// the other program listening, which closes the client's handshake.
inline quint16 listeningPort(QProcess &host, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (const quint16 port = portListenedOn(QString::fromUtf8(host.peek(host.bytesAvailable()))))
            return port;
        if (host.state() == QProcess::NotRunning)
            return 0;
        host.waitForReadyRead(500);
    }
    return 0;
}

// The same for a host whose log goes to a file (a station of the station
// scenes): the file is read again until the line is in it.
inline quint16 listeningPortLogged(QProcess &host, const QString &logFile, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QFile log(logFile);
        if (log.open(QIODevice::ReadOnly))
            if (const quint16 port = portListenedOn(QString::fromUtf8(log.readAll())))
                return port;
        if (host.state() == QProcess::NotRunning || clock.elapsed() >= ms)
            return 0;
        // Paces the reads, and sees the host end.
        host.waitForFinished(300);
    }
}

// For a failed listeningPort: whether the host still runs, how it ended,
// and what it said.
inline QString whyNotListening(QProcess &host)
{
    const QString output = QString::fromUtf8(host.readAll()).right(6000);
    if (host.state() != QProcess::NotRunning)
        return QStringLiteral("the host runs and has not said it listens:\n") + output;
    return QStringLiteral("the host ended (%1, exit code %2, %3) before it listened:\n")
               .arg(host.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited"))
               .arg(host.exitCode())
               .arg(host.errorString())
           + output;
}

// Asks the host to quit, and ends it when it does not.
inline void stopHost(QProcess &host)
{
    if (host.state() == QProcess::NotRunning)
        return;
    host.terminate();
    if (!host.waitForFinished(20000))
        host.kill();
    host.waitForFinished(5000);
}

} // namespace RemoteClientScene
