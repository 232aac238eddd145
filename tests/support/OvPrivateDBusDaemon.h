#pragma once
// A dbus-daemon of one test alone, listening on a socket in a temporary
// folder; `address` is empty when it did not start. Point a connection at
// it with QDBusConnection::connectToBus, or a child process through
// DBUS_SESSION_BUS_ADDRESS / DBUS_SYSTEM_BUS_ADDRESS.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace OvTest {

class PrivateDBusDaemon
{
public:
    PrivateDBusDaemon();
    ~PrivateDBusDaemon();
    PrivateDBusDaemon(const PrivateDBusDaemon &) = delete;
    PrivateDBusDaemon &operator=(const PrivateDBusDaemon &) = delete;

    QString address;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace OvTest
