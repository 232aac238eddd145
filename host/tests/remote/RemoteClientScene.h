#pragma once
// What the scenes of python3-websockets clients against a test host share:
// a free port, values stored in the product's settings before it starts
// (an account of the users page among them), and the "RESULT <name>
// <value>" lines a client run prints.
#include "../HostSceneRun.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace RemoteClientScene {

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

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

// True once the running host takes connections on the port.
inline bool waitListening(const QProcess &host, quint16 port, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && host.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(300);
    }
    return false;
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
    static const QRegularExpression listens(QStringLiteral("the remote-control server listens on \\S+:(\\d+) \\(ws\\)"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const QRegularExpressionMatch line = listens.match(QString::fromUtf8(host.peek(host.bytesAvailable())));
        if (line.hasMatch())
            return quint16(line.captured(1).toUInt());
        if (host.state() == QProcess::NotRunning)
            return 0;
        host.waitForReadyRead(500);
    }
    return 0;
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
