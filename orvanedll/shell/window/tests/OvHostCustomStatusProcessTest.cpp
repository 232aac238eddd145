// The station footer of a master across processes, on the real station
// core: a slave station runs as a second process of this program, both on
// 127.0.0.1 with one group secret; the master relates with it on its own.
// The master's footer shows the slave connected and, once the slave's clock
// follows the master's (the play clock's request, answered by the product's
// handler), synchronised; after the slave's process is killed it shows it
// as not connected.
#include "shell/window/OvHostCustomStatusWidget.h"

#include "OvCoreFooterStations.h"
#include "support/OvWaitUntil.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace HostFooterCore {

const QByteArray groupSecret("footer-group-secret");
const int masterRole = 2;
const int slaveRole = 8;

QStringList iconPictures(OvHostCustomStatusWidget &footer)
{
    QStringList names;
    for (QLabel *icon : footer.slaveIcons())
        names << icon->objectName();
    return names;
}

} // namespace HostFooterCore

TEST(HostFooterProcesses, DISABLED_SlaveStation)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a slave station process";
    EXPECT_EQ(OvTest::runCorePeer(HostFooterCore::slaveRole, HostFooterCore::groupSecret), 0);
}

TEST(HostFooterProcesses, ASecondHostShowsAsAConnectedSynchronisedSlaveUntilItsProcessEnds)
{
    using HostFooterCore::iconPictures;
    const QList<quint16> ports = OvTest::freeUdpPorts(2);
    OvTest::CorePeerProcess slave(QStringLiteral("HostFooterProcesses.DISABLED_SlaveStation"),
                                          QStringLiteral("slave"), ports[1], ports[0]);
    ASSERT_TRUE(slave.ready()) << qPrintable(slave.said());

    FooterCoreTest::CoreMaster master(QStringLiteral("host-1"), HostFooterCore::masterRole, ports[0], {ports[1]},
                                      HostFooterCore::groupSecret);
    OvHostCustomStatusWidget footer;
    footer.show();
    ASSERT_TRUE(master.start(HostFooterCore::slaveRole, {QStringLiteral("slave")}));
    const QString slaveKey = FooterCoreTest::stationKey(QStringLiteral("slave"));
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return iconPictures(footer) == QStringList{QStringLiteral("icon_cong_nor.png")}; }, 60000))
        << qPrintable(iconPictures(footer).join(' ')) << qPrintable(slave.said());
    EXPECT_TRUE(master.service().relatedConnectionNames(HostFooterCore::slaveRole).contains(slaveKey));
    EXPECT_EQ(footer.slaveIcons().first()->toolTip(), QStringLiteral("名称:host-slave (127.0.0.1)"));
    EXPECT_EQ(footer.slaveIcons().first()->whatsThis(), slaveKey);
    footer.refreshPeers();
    EXPECT_EQ(footer.findChild<QLabel *>(QStringLiteral("label_masterInfo"))->text(),
              QStringLiteral("本机:host-1 (127.0.0.1)"));

    slave.kill();
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return iconPictures(footer) == QStringList{QStringLiteral("icon_cong_error.png")}; }, 30000))
        << qPrintable(iconPictures(footer).join(' '));
}
