#include "support/OvFakeFileManager.h"

#include <QDBusConnection>

namespace OvTest {

void FakeFileManager::ShowItems(const QStringList &uris, const QString &)
{
    QMutexLocker lock(&m_mutex);
    m_shown += uris;
}

QStringList FakeFileManager::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

void FakeFileManagerThread::run()
{
    FakeFileManager own;
    const QString connection = QStringLiteral("fake-file-manager");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connection);
        bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &own,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllInvokables);
        if (bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
            service = &own;
    }
    exec();
    service = nullptr;
    QDBusConnection::connectToBus(m_address, connection).unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(connection);
}

} // namespace OvTest
