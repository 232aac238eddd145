// The settings dialog as the window opens it: the page list by station role,
// the pages reached through the list, a map from another station, and Ok
// through the window's settings operation: one system-setting command with
// exactly the changed keys, which the store then holds, nothing for an
// unchanged Ok, and a typed lock password stored only as its hash.
#include "ui/settings/OvGlobalSettingNewDlg.h"
#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvSystemSettings.h"

#include "commands/OvUserCallerImpl.h"
#include "shell/OvWindowServices.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvScopedSetting.h"
#include "widgets/OvToolButton.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList rows(const OvGlobalSettingNewDlg &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.pageList()->count(); ++i)
        texts << dialog.pageList()->item(i)->text();
    return texts;
}

QString shownPage(OvGlobalSettingNewDlg &dialog, int row)
{
    dialog.setCurPage(row);
    return dialog.pageStack()->currentWidget()->objectName();
}

struct SettingsDialogTest : ::testing::Test
{
    void SetUp() override
    {
        OvSettingsKeyTable::registerIn(OvConfiger::instance());
        OvUserCallerImpl::instance();
    }
    OvScopedSetting serial{QStringLiteral("CloudPlatformSN"), QStringLiteral("abc123")};
};

} // namespace

TEST_F(SettingsDialogTest, ADisplayStationListsFourPagesAndRowsFindTheirPageByTitle)
{
    OvGlobalSettingNewDlg display;
    display.loadRemoteSettings({}, 16, QStringLiteral("display-1"));
    EXPECT_EQ(rows(display), QString::fromUtf8("常规设置,编/解码,Office设置,程序设置").split(','));
    EXPECT_EQ(shownPage(display, 2), QStringLiteral("OvGlobalOfficeSet"));
    EXPECT_EQ(display.pageStack()->currentIndex(), 3);

    OvGlobalSettingNewDlg master;
    master.loadRemoteSettings({}, 2, QStringLiteral("master-1"));
    EXPECT_EQ(rows(master).size(), 9);
    EXPECT_EQ(shownPage(master, 8), QStringLiteral("OvGlobalExternalControlSet"));
    EXPECT_EQ(shownPage(master, 4), QStringLiteral("OvBackupSetting"));
    EXPECT_EQ(shownPage(master, 7), QStringLiteral("OvGlobalCloudPlatformSet"));
    // Another station's users are managed there, not from here.
    EXPECT_EQ(shownPage(master, 6), QStringLiteral("OvGlobalUserManageSet"));
    EXPECT_FALSE(master.pageStack()->currentWidget()->isEnabled());
    // Its time-code devices are set there too.
    EXPECT_EQ(shownPage(master, 5), QStringLiteral("OvGlobalTimeCodeSet"));
    EXPECT_FALSE(master.pageStack()->currentWidget()->isEnabled());
}

TEST_F(SettingsDialogTest, AnotherStationsMapIsUnwrappedAndItsOfficePageDisabled)
{
    OvGlobalSettingNewDlg dialog;
    dialog.loadRemoteSettings({{"OutputSlogan", QVariant::fromValue(QVariant(QStringLiteral("inner")))}}, 8,
                              QStringLiteral("slave-1"));
    EXPECT_FALSE(dialog.isLocal());
    EXPECT_EQ(dialog.settings().value("OutputSlogan").userType(), int(QMetaType::QString));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_output"))->text(), QStringLiteral("inner"));
    EXPECT_FALSE(dialog.findChild<QWidget *>(QStringLiteral("OvGlobalOfficeSet"))->isEnabled());
    // The password of another station is not edited from here.
    EXPECT_FALSE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_password"))->isEnabled());
}

TEST_F(SettingsDialogTest, OkSendsOneCommandWithTheChangedKeysAndAnUnchangedOkSendsNone)
{
    OvScopedSetting slogan(QStringLiteral("OutputSlogan"), QStringLiteral("before"));
    OvScopedSetting forbid(QStringLiteral("BlackForbidEdit"), false);
    ASSERT_TRUE(bool(OvWindowServices::shared().showSystemSettings));
    OvBusRecorder bus({1102});
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_output"))->setText(QStringLiteral("after"));
        dialog->findChild<OvUILIB::OvToolButton *>(QStringLiteral("chkBlackForbidEdit"))->setChecked(true);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"))->setText(QStringLiteral("unlock-me"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    OvWindowServices::shared().showSystemSettings(0);
    ASSERT_EQ(answers.answered(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&bus] { return !bus.ids.isEmpty(); }, 3000));
    EXPECT_EQ(bus.keys.value(0), (QStringList{"BlackForbidEdit", "OutputSlogan"}));
    OvConfiger *store = OvConfiger::instance();
    EXPECT_EQ(store->stringValue(QStringLiteral("OutputSlogan")), QStringLiteral("after"));
    EXPECT_TRUE(store->getConfigBool(QStringLiteral("BlackForbidEdit")));
    EXPECT_TRUE(OvLockPassword::verify(*store, QStringLiteral("unlock-me")));
    EXPECT_NE(store->stringValue(QStringLiteral("OrvanePassword")), QStringLiteral("unlock-me"));

    answers.clickButton(QStringLiteral("确认"));
    OvWindowServices::shared().showSystemSettings(0);
    QTest::qWait(100);
    EXPECT_EQ(bus.ids.size(), 1);
    // The password field showed nothing and an empty field keeps it.
    EXPECT_TRUE(OvLockPassword::verify(*store, QStringLiteral("unlock-me")));
    OvLockPassword::set(*store, QString());
}

TEST_F(SettingsDialogTest, CancelWritesNothing)
{
    OvBusRecorder bus({1102});
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_output"))->setText(QStringLiteral("dropped"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("取消"));
    });
    OvWindowServices::shared().showSystemSettings(3);
    QTest::qWait(100);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_NE(OvConfiger::instance()->stringValue(QStringLiteral("OutputSlogan")), QStringLiteral("dropped"));
}

TEST(OvSettingsKeyTableTest, KeysGetTheirDefaultsAndRolesWithoutOverridingTheirOwners)
{
    OvConfiger *store = OvConfiger::instance();
    store->registerItem(QStringLiteral("HWDecode"), false, 0, st_ConfigItem::Local, [] { return QVariant(true); });
    OvSettingsKeyTable::registerIn(store);
    struct Case
    {
        const char *key;
        QVariant value;
        quint32 roles;
    };
    const Case cases[] = {{"SwitchEffLen", 1000, 4 | 8}, {"SyncFPS", 0, 4 | 8 | 16}, {"CachePath", QString(), 0},
                          {"EquipmentName", QString(), 0}, {"CloudPlatformSN", QStringLiteral("PlatformSN_NULL"), 0},
                          {"HWDecode", true, 0}};
    for (const Case &c : cases) {
        const QString key = QLatin1String(c.key);
        if (!store->isStored(key))
            EXPECT_EQ(store->value(key), c.value) << c.key;
        EXPECT_EQ(store->syncRoles(key), c.roles) << c.key;
    }
    for (const QString &secret : OvSettingsKeyTable::secretKeys()) {
        EXPECT_TRUE(store->isSecret(secret)) << secret.toStdString();
        EXPECT_FALSE(store->getLocalConfigKey().contains(secret)) << secret.toStdString();
    }
}
