#pragma once
// Serves one object under a bus name and path from a thread of its own, on
// a bus of the test's (a private dbus-daemon's address): a stand-in for a
// system service that a program under test calls while the test waits.
// `service` is the object once its name is registered, null before and
// after. Link Qt5::DBus.
#include <QDBusConnection>
#include <QString>
#include <QThread>

#include <atomic>

namespace OvTest {

template <class Service>
class DBusServiceThread : public QThread
{
public:
    DBusServiceThread(const QString &address, const QString &name, const QString &path)
        : m_address(address), m_name(name), m_path(path)
    {
    }
    // A test that stops at a failed check still ends the service's thread:
    // a QThread destroyed while it runs aborts the whole test program.
    ~DBusServiceThread() override
    {
        quit();
        wait();
    }
    std::atomic<Service *> service{nullptr};

protected:
    void run() override
    {
        Service own;
        const QString connection = QStringLiteral("service-") + m_name;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, connection);
            bus.registerObject(m_path, &own, QDBusConnection::ExportAllInvokables);
            if (bus.registerService(m_name))
                service = &own;
        }
        exec();
        service = nullptr;
        QDBusConnection::disconnectFromBus(connection);
    }

private:
    QString m_address, m_name, m_path;
};

} // namespace OvTest
