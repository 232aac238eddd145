// The COM list page over the process's COM device manager and two socat
// pty pairs: the rows, a kind set in a row, a refresh.
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvComDevSettings.h"
#include "control/devices/OvControlDev.h"
#include "control/protocols/OvComListDlg.h"
#include "control/protocols/OvSerialProtocols.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvUSBDeviceManger.h"
#include "support/OvPtyPair.h"
#include "support/OvWaitUntil.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace ComListDlgTest {

TEST(OvComListDlg, RowsShowRecognisedKindsAsTextAndOfferTheOthers)
{
    if (!OvTest::PtyPair::available())
        GTEST_SKIP() << "no socat";
    QTemporaryDir dir;
    OvTest::PtyPair first(dir.filePath(QStringLiteral("ttyList1")), dir.filePath(QStringLiteral("farList1")));
    OvTest::PtyPair second(dir.filePath(QStringLiteral("ttyList2")), dir.filePath(QStringLiteral("farList2")));
    ASSERT_TRUE(first.start() && second.start());
    OvSerialProtocols::install();
    OvConfiger::instance()->setConfigValue(OvComDevSettings::comListKey, QString());
    OvConfiger::instance()->setConfigValue(OvComDevSettings::extraPortsKey,
                                           first.nearPath() + QLatin1Char(',') + second.nearPath());
    OvUSBDeviceManger systemPorts([] { return QStringList(); }, false);
    OvComDevManager *manager = OvComDevManager::instance();
    manager->start(&systemPorts);
    ASSERT_TRUE(first.writeFar(QByteArray::fromHex("1400000a005500730d0a")));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        const OvControlDev *device = manager->deviceByName(first.nearPath());
        return device && device->type() == COM::ConsoleJ7;
    }, 5000));

    OvComListDlg page;
    QTableWidget *table = page.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("       ") + first.nearPath());
    EXPECT_EQ(table->item(0, 0)->data(Qt::UserRole).toString(), manager->deviceByName(first.nearPath())->safeId());
    ASSERT_NE(table->item(0, 1), nullptr);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("      ") + COM::typeName(COM::ConsoleJ7));
    auto *kinds = table->cellWidget(1, 1)->findChild<QComboBox *>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count(), 9);
    EXPECT_EQ(kinds->currentIndex(), 0);

    kinds->setCurrentIndex(COM::Splicer);
    EXPECT_EQ(manager->deviceByName(second.nearPath())->type(), COM::Splicer);
    OvTest::turnEventsFor(50);
    // Set by hand: still a list, on the kind chosen, also after a refresh.
    kinds = table->cellWidget(1, 1)->findChild<QComboBox *>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->currentIndex(), int(COM::Splicer));
    manager->refresh();
    OvTest::turnEventsFor(50);
    EXPECT_EQ(table->cellWidget(1, 1)->findChild<QComboBox *>()->currentIndex(), int(COM::Splicer));
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvComDevSettings::comListKey),
              QStringLiteral("%1,6").arg(second.nearPath()));
    manager->shutdown();
}

TEST(OvComListDlg, OpeningAndClosingThePageRefreshTheManager)
{
    OvUSBDeviceManger systemPorts([] { return QStringList{QStringLiteral("COM41")}; }, false);
    OvComDevManager *manager = OvComDevManager::instance();
    manager->start(&systemPorts);
    manager->setTypeByName(QStringLiteral("COM41"), COM::DisplayPanel);
    // A refresh keeps the kinds set by hand in "ComList".
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(OvComDevSettings::comListKey, QString());
    auto page = std::make_unique<OvComListDlg>();
    EXPECT_EQ(settings->stringValue(OvComDevSettings::comListKey), QStringLiteral("COM41,7"));
    settings->setConfigValue(OvComDevSettings::comListKey, QString());
    page.reset();
    EXPECT_EQ(settings->stringValue(OvComDevSettings::comListKey), QStringLiteral("COM41,7"));
    manager->shutdown();
}

} // namespace ComListDlgTest
