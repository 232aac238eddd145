#include "support/OvPrivateDBusDaemon.h"

#include <QFile>

namespace OvTest {

PrivateDBusDaemon::PrivateDBusDaemon()
{
    const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("<busconfig><type>session</type>"
                              "<listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth>"
                              "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                   .arg(m_folder.path())
                   .toUtf8());
    file.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (m_daemon.waitForStarted(10000) && m_daemon.waitForReadyRead(10000))
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateDBusDaemon::~PrivateDBusDaemon()
{
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

} // namespace OvTest
