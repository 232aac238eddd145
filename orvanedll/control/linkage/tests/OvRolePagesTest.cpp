// The master, control-end and slave settings pages over a ready station
// network: the settings maps they give, the partners and passwords they
// store, discovery and the password test.
#include "RolePagesFixture.h"

#include "control/linkage/OvControlSetDlg.h"
#include "control/linkage/OvHostSetDlg.h"
#include "control/linkage/OvSlaveSetDlg.h"

#include "smalldialogs/OvPasswordWidget.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace RolePagesTest {

struct MapCase
{
    QVariant storedAllow;
    QVariant storedAutoConnect;
    bool allowChecked;
    bool autoConnectChecked;
    QVariantMap expected;
};

TEST_F(RolePages, MasterPageGivesOnlyTheChangedSwitches)
{
    const MapCase cases[] = {
        {3, false, true, false, {}},
        {3, false, false, false, {{QStringLiteral("SDNetworkConnectionAllow"), 2}}},
        {2, true, true, true, {{QStringLiteral("SDNetworkConnectionAllow"), 3}}},
        {QVariant(), QVariant(), false, true, {{QStringLiteral("0SlaveAutoConnect"), true}}},
    };
    for (const MapCase &test : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("SDNetworkConnectionAllow"), test.storedAllow);
        OvConfiger::instance()->setConfigValue(QStringLiteral("0SlaveAutoConnect"), test.storedAutoConnect);
        OvHostSetDlg page;
        page.allowControlBox()->setChecked(test.allowChecked);
        page.autoConnectBox()->setChecked(test.autoConnectChecked);
        QVariantMap settings;
        page.getParam(&settings);
        EXPECT_EQ(settings, test.expected) << test.storedAllow.toInt();
    }
}

TEST_F(RolePages, MasterPageShowsItsStoredBackupAndStoresThePartners)
{
    network.lists[OvNetData::Backup] = QStringList{QStringLiteral("10.0.0.7:Orvane")};
    network.lists[OvNetData::Slave] = QStringList{QStringLiteral("10.0.0.8:Orvane")};
    setPassword(QStringLiteral("10.0.0.7:Orvane"), QStringLiteral("secret"));
    OvHostSetDlg page;
    EXPECT_EQ(page.addressEdit()->text(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(page.passwordField()->text(), QStringLiteral("secret"));
    EXPECT_EQ(page.backupNames(), QStringList{QStringLiteral("10.0.0.7:Orvane")});

    page.passwordField()->setText(QStringLiteral("changed"));
    QVariantMap settings;
    page.getParam(&settings);
    EXPECT_EQ(network.lists[OvNetData::Backup], QStringList{QStringLiteral("10.0.0.7:Orvane")});
    EXPECT_EQ(network.lists[OvNetData::Slave], QStringList{QStringLiteral("10.0.0.8:Orvane")});
    EXPECT_EQ(password(QStringLiteral("10.0.0.7:Orvane")), QStringLiteral("changed"));
    // Kept in the sealed store, never in the clear among the settings.
    EXPECT_FALSE(OvConfiger::instance()->stringValue(QStringLiteral("SDNetworkConnectionPwd")).contains(
        QStringLiteral("changed")));
}

TEST_F(RolePages, MasterPageKeepsADiscoveredStationUnderItsOwnKey)
{
    setPassword(QStringLiteral("10.0.0.9:Other"), QStringLiteral("theirs"));
    OvHostSetDlg page;
    page.takeDiscoveredBackup(QStringLiteral("10.0.0.9:Other"));
    EXPECT_EQ(page.addressEdit()->text(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(page.passwordField()->text(), QStringLiteral("theirs"));
    EXPECT_EQ(page.backupNames(), QStringList{QStringLiteral("10.0.0.9:Other")});
    page.passwordField()->setText(QStringLiteral("new"));
    page.getParam(nullptr);
    EXPECT_EQ(password(QStringLiteral("10.0.0.9:Other")), QStringLiteral("new"));
    EXPECT_EQ(password(QStringLiteral("10.0.0.9:Orvane")), QString());

    // Typing again names the station with this station's product.
    page.addressEdit()->setText(QStringLiteral("10.0.0.19"));
    EXPECT_EQ(page.backupNames(), QStringList{QStringLiteral("10.0.0.19:Orvane")});
}

TEST_F(RolePages, MasterPageDiscoveryWithoutARowLeavesNoBackup)
{
    network.lists[OvNetData::Backup] = QStringList{QStringLiteral("10.0.0.7:Orvane")};
    setPassword(QStringLiteral("10.0.0.7:Orvane"), QStringLiteral("secret"));
    OvHostSetDlg page;
    page.takeDiscoveredBackup(QString());
    EXPECT_TRUE(page.addressEdit()->text().isEmpty());
    EXPECT_TRUE(page.passwordField()->text().isEmpty());
    EXPECT_TRUE(page.backupNames().isEmpty());
    page.getParam(nullptr);
    EXPECT_TRUE(network.lists[OvNetData::Backup].isEmpty());
    // No name: no password was stored for an empty key.
    EXPECT_EQ(password(QStringLiteral("10.0.0.7:Orvane")), QStringLiteral("secret"));
}

TEST_F(RolePages, WithoutTheNetworkTheMasterPageNamesNoStation)
{
    network.ready = false;
    OvHostSetDlg page;
    page.addressEdit()->setText(QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(page.backupNames().isEmpty());
    QVariantMap settings;
    page.getParam(&settings);
    EXPECT_EQ(network.relationWrites, 0);
}

TEST_F(RolePages, APasswordNoStationConfirmsShowsTheError)
{
    OvHostSetDlg master;
    master.testButton()->click();
    EXPECT_FALSE(master.tipsLabel()->isVisibleTo(&master));   // no backup: nothing to test

    master.addressEdit()->setText(QStringLiteral("10.0.0.7"));
    master.passwordField()->setText(QStringLiteral("guess"));
    master.testButton()->click();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return master.tipsLabel()->isVisibleTo(&master); }, 2000));
    EXPECT_EQ(master.tipsLabel()->text(), QStringLiteral("密码错误!"));
    EXPECT_EQ(master.tipsLabel()->property("errStatus").toString(), QStringLiteral("error"));

    OvControlSetDlg control;
    control.addressEdit()->setText(QStringLiteral("10.0.0.7"));
    control.testButton()->click();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return control.tipsLabel()->isVisibleTo(&control); }, 2000));
    EXPECT_EQ(control.tipsLabel()->text(), QStringLiteral("密码错误!"));
}

TEST_F(RolePages, ControlEndPageStoresItsMasterOnOk)
{
    network.lists[OvNetData::Master] = QStringList{QStringLiteral("10.0.0.9:Other")};
    setPassword(QStringLiteral("10.0.0.9:Other"), QStringLiteral("theirs"));
    OvControlSetDlg page;
    EXPECT_EQ(page.addressEdit()->text(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(page.passwordField()->text(), QStringLiteral("theirs"));
    page.passwordField()->setText(QStringLiteral("new"));
    EXPECT_TRUE(page.onOk());
    EXPECT_EQ(network.lists[OvNetData::Master], QStringList{QStringLiteral("10.0.0.9:Other")});
    EXPECT_EQ(password(QStringLiteral("10.0.0.9:Other")), QStringLiteral("new"));

    page.addressEdit()->setText(QStringLiteral("10.0.0.11"));
    EXPECT_EQ(page.controlledNames(), QStringList{QStringLiteral("10.0.0.11:Orvane")});
    page.takeDiscoveredMaster(QString());
    EXPECT_TRUE(page.addressEdit()->text().isEmpty());
    EXPECT_TRUE(page.onOk());
    EXPECT_TRUE(network.lists[OvNetData::Master].isEmpty());
}

TEST_F(RolePages, AddressFieldsTakeOnlyDottedAddresses)
{
    OvControlSetDlg page;
    QLineEdit *edit = page.addressEdit();
    for (const char *typed : {"10.0.0.300", "abc", "1.2.3.4.5"}) {
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(typed));
        EXPECT_NE(edit->text(), QLatin1String(typed)) << typed;
    }
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(edit->text(), QStringLiteral("192.168.1.20"));
}

struct SlaveCase
{
    QVariant stored;
    int shown;
    int chosen;
    QVariantMap expected;
};

TEST_F(RolePages, SlavePageGivesTheChangedMatchingMode)
{
    const SlaveCase cases[] = {
        {QVariant(), 0, 0, {}},
        {0, 0, 1, {{QStringLiteral("PrePlanSysnMode"), 1}}},
        {1, 1, 0, {{QStringLiteral("PrePlanSysnMode"), 0}}},
        {QVariant::fromValue(PrePlanSysnByName), 1, 1, {}},
        {QStringLiteral("nonsense"), 0, 0, {}},
    };
    for (const SlaveCase &test : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("PrePlanSysnMode"), test.stored);
        OvSlaveSetDlg page;
        EXPECT_EQ(page.modeBox()->currentIndex(), test.shown) << test.stored.toString().toStdString();
        page.modeBox()->setCurrentIndex(test.chosen);
        QVariantMap settings;
        page.getParam(&settings);
        EXPECT_EQ(settings, test.expected) << test.stored.toString().toStdString();
    }
    EXPECT_EQ(OvSlaveSetDlg().modeBox()->itemText(1), QStringLiteral("按名称同步"));
}

} // namespace RolePagesTest
