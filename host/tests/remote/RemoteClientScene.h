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
