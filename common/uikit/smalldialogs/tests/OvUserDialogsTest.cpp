#include "smalldialogs/OvAddUserDlg.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvLockPassword.h"

#include "SmallDialogsTestSupport.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"
#include "widgets/OvToolButton.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using SmallDialogsTest::streamText;

TEST(OvAddUserDlgTest, RolesFromTheCheckedButtons)
{
    struct Case { std::initializer_list<int> checked; int roles; };
    for (const Case &c : {Case{{4}, 4}, Case{{1, 2, 4}, 7}, Case{{}, 0}, Case{{1, 2}, 3}}) {
        OvAddUserDlg dlg;
        for (int bit : c.checked)
            dlg.roleButton(bit)->click();
        st_CloudUserStru user;
        dlg.getParam(&user);
        EXPECT_EQ(user.supportMode, c.roles);
    }
}

TEST(OvAddUserDlgTest, OpensAnExistingUserWithItsRoles)
{
    OvAddUserDlg dlg;
    st_CloudUserStru user{QStringLiteral("presenter"), QString(), 5};
    dlg.setParam(&user);
    EXPECT_EQ(dlg.userNameEdit()->text(), QStringLiteral("presenter"));
    EXPECT_TRUE(dlg.roleButton(1)->isChecked());
    EXPECT_FALSE(dlg.roleButton(2)->isChecked());
    EXPECT_TRUE(dlg.roleButton(4)->isChecked());
    EXPECT_EQ(dlg.passwordEdit()->echoMode(), QLineEdit::Password);
}

TEST(OvAddUserDlgTest, NamesAndPasswordsStopAtFiftyCharactersAndAreNotTrimmed)
{
    OvAddUserDlg dlg;
    QTest::keyClicks(dlg.userNameEdit(), QString(60, QLatin1Char('n')));
    QTest::keyClicks(dlg.passwordEdit(), QStringLiteral(" p "));
    EXPECT_EQ(dlg.userNameEdit()->text().size(), 50);
    st_CloudUserStru user;
    dlg.getParam(&user);
    EXPECT_EQ(user.password, QStringLiteral(" p "));
}

TEST(OvAddUserDlgTest, OkIsRefusedUntilTheNameCheckAccepts)
{
    auto *body = new OvAddUserDlg;
    QStringList asked;
    body->setUserNameCheck([&](const QString &name) {
        asked << name;
        return name == QStringLiteral("ok ");
    });
    OvFrameDialog frame(QStringLiteral("添加用户"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *) {
        body->userNameEdit()->setText(QStringLiteral("taken"));
        frame.button(OvFrameDialog::Ok)->click();  // refused, stays open
        body->userNameEdit()->setText(QStringLiteral("ok "));
        frame.button(OvFrameDialog::Ok)->click();
    });
    EXPECT_EQ(frame.exec(), OvFrameDialog::Ok);
    EXPECT_EQ(asked, QStringList({QStringLiteral("taken"), QStringLiteral("ok ")}));
    OvAddUserDlg unchecked;
    EXPECT_FALSE(unchecked.onOk());
}

TEST(OvCloudUserPasswordsTest, KeepsOnlySaltedHashes)
{
    const QString hash = OvCloudUserPasswords::hashPassword(QStringLiteral("s3cret"), 1000);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_NE(OvCloudUserPasswords::hashPassword(QStringLiteral("s3cret"), 1000), hash);  // salted
    EXPECT_TRUE(OvCloudUserPasswords::verifyPassword(QStringLiteral("s3cret"), hash));
    EXPECT_FALSE(OvCloudUserPasswords::verifyPassword(QStringLiteral("S3cret"), hash));
    EXPECT_FALSE(OvCloudUserPasswords::verifyPassword(QStringLiteral("s3cret"), QStringLiteral("s3cret")));
    EXPECT_FALSE(OvCloudUserPasswords::verifyPassword(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$0$a$b")));

    QTemporaryDir dir;
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    OvCloudControlUserList::save(config, {st_CloudUserStru{QStringLiteral("ann"), QStringLiteral("pw-ann"), 1},
                                          st_CloudUserStru{QStringLiteral("bob"), QStringLiteral("pw-bob"), 6}});
    QList<st_CloudUserStru> users = OvCloudControlUserList::load(config);
    ASSERT_EQ(users.size(), 2);
    EXPECT_TRUE(OvCloudControlUserList::isHashed(users[0].password));
    EXPECT_EQ(users[1].supportMode, 6);
    EXPECT_TRUE(OvCloudControlUserList::verify(users[1], QStringLiteral("pw-bob")));
    // Writing the list again keeps the hashes as they are.
    users[1].supportMode = 4;
    const QString bobHash = users[1].password;
    OvCloudControlUserList::save(config, users);
    EXPECT_EQ(OvCloudControlUserList::load(config)[1].password, bobHash);
    QFile file(config.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains(streamText(QStringLiteral("pw-ann"))));
    EXPECT_TRUE(stored.contains(streamText(QStringLiteral("pbkdf2-sha256$"))));
}

TEST(OvCloudUserPasswordsTest, NewHashesUse600000IterationsAndOlderHashesStillVerify)
{
    const QString hash = OvCloudUserPasswords::hashPassword(QStringLiteral("pw-alice"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << qPrintable(hash);
    EXPECT_TRUE(OvCloudUserPasswords::verifyPassword(QStringLiteral("pw-alice"), hash));
    // Made by an independent PBKDF2 with the earlier 120,000 iterations.
    const QString earlier =
        QStringLiteral("pbkdf2-sha256$120000$AAECAwQFBgcICQoLDA0ODw==$f1UbRHpcbhVgs57qZRvyVhtpvMf831PcgWl+2WCN9pM=");
    EXPECT_TRUE(OvCloudUserPasswords::verifyPassword(QStringLiteral("pw-alice"), earlier));
    EXPECT_FALSE(OvCloudUserPasswords::verifyPassword(QStringLiteral("pw-alicE"), earlier));
}

TEST(OvLockPasswordTest, AClearPasswordBecomesItsHashAtItsFirstRead)
{
    QTemporaryDir dir;
    {
        OvConfiger config(OvConfigLocations::underRoot(dir.path()));
        config.loadConfig();
        config.setConfigValue(QStringLiteral("OrvanePassword"), QStringLiteral("unlock-me"));  // an older version's form
        EXPECT_TRUE(OvLockPassword::isSet(config));
        const QString stored = config.stringValue(QStringLiteral("OrvanePassword"));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
        EXPECT_FALSE(stored.contains(QStringLiteral("unlock-me")));
        EXPECT_TRUE(config.isSecret(QStringLiteral("OrvanePassword")));
        EXPECT_TRUE(OvLockPassword::verify(config, QStringLiteral("unlock-me")));
        EXPECT_FALSE(OvLockPassword::verify(config, QStringLiteral("unlock-mE")));
        EXPECT_FALSE(OvLockPassword::verify(config, QString()));
    }
    // The file holds the hash, never the password.
    OvConfiger reopened(OvConfigLocations::underRoot(dir.path()));
    reopened.loadConfig();
    QFile file(reopened.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains(streamText(QStringLiteral("unlock-me"))));
    EXPECT_FALSE(stored.contains("unlock-me"));
    EXPECT_TRUE(stored.contains(streamText(QStringLiteral("pbkdf2-sha256$"))));
    EXPECT_TRUE(OvLockPassword::verify(reopened, QStringLiteral("unlock-me")));
    OvLockPassword::set(reopened, QString());
    EXPECT_FALSE(OvLockPassword::isSet(reopened));
    EXPECT_FALSE(OvLockPassword::verify(reopened, QString()));
    OvLockPassword::set(reopened, QStringLiteral("next"));
    EXPECT_TRUE(OvLockPassword::verify(reopened, QStringLiteral("next")));
}
