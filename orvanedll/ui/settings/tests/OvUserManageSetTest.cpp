// The users page through its own buttons and the user dialog: names must be
// present and unique (case-sensitive), a user with rights needs a password,
// rights show as their texts, and the list reaches the store only on Ok of
// the settings dialog, as "CloudControlUserData" with hashes, never the
// passwords; Cancel leaves the stored list as it was.
#include "ui/settings/OvGlobalUserManageSet.h"
#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvSystemSettings.h"

#include "commands/OvUserCallerImpl.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvAddUserDlg.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "OvSettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Users = OvCloudControlUserList::Users;

void pressOk(QWidget *dialog)
{
    EXPECT_TRUE(OvDialogAutoAnswer::click(dialog, QString::fromUtf8("确认")));
}

struct UserPageTest : ::testing::Test
{
    void SetUp() override
    {
        OvSettingsKeyTable::registerIn(store());
        OvUserCallerImpl::instance();
        OvCloudControlUserList::save(*store(), {});
    }
    void TearDown() override { store()->removeConfigValue(OvCloudControlUserList::settingKey); }
    static OvConfiger *store() { return OvConfiger::instance(); }
    static Users stored() { return OvCloudControlUserList::load(*store()); }
    // Answers the next user dialog with these fields and Ok.
    void answerUser(const QString &name, const QString &password, std::initializer_list<int> rights)
    {
        answers.run([=](QWidget *dialog) {
            titles << dialog->windowTitle();
            auto *body = dialog->findChild<OvAddUserDlg *>();
            ASSERT_NE(body, nullptr);
            body->userNameEdit()->setText(name);
            body->passwordEdit()->setText(password);
            for (int bit : {1, 2, 4})
                body->roleButton(bit)->setChecked(false);
            for (int bit : rights)
                body->roleButton(bit)->setChecked(true);
            pressOk(dialog);
        });
    }
    // Answers the next warning, noting its text.
    void answerWarning()
    {
        answers.run([this](QWidget *dialog) {
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
            warnings << texts.join('|');
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
    }
    QStringList column(OvGlobalUserManageSet &page, int index) const
    {
        QStringList texts;
        for (int row = 0; row < page.table()->rowCount(); ++row)
            texts << page.table()->item(row, index)->text();
        return texts;
    }
    OvDialogAutoAnswer answers;
    QStringList titles;
    QStringList warnings;
};

QAbstractButton *rowButton(OvGlobalUserManageSet &page, int row, const char *name)
{
    QWidget *cell = page.table()->cellWidget(row, 3);
    return cell ? cell->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

} // namespace

TEST_F(UserPageTest, AddedEditedAndRemovedUsersReachTheStoreOnlyOnOkAndAsHashes)
{
    OvCloudControlUserList::save(*store(), {{QStringLiteral("old"), QStringLiteral("clear-old"), 4}});
    {
        OvGlobalUserManageSet page;
        page.loadParam({}, 2, true);
        answerUser(QStringLiteral("ann"), QStringLiteral("pw-ann"), {1, 2, 4});
        page.findChild<QAbstractButton *>(QStringLiteral("btn_inputAdd"))->click();
        EXPECT_EQ(column(page, 1), QStringList({"old", "ann"}));
        EXPECT_EQ(column(page, 2)[1], QString::fromUtf8("云控-管理员、云控-云中控、云控-讲解员"));
        EXPECT_TRUE(OvCloudControlUserList::isHashed(page.users()[1].password)) << "hashed as the dialog returns";
        EXPECT_EQ(stored().size(), 1) << "nothing is stored before Ok";
        // Cancelling the settings dialog: the page is dropped unread.
    }
    EXPECT_EQ(stored().size(), 1);

    OvGlobalUserManageSet page;
    page.loadParam({}, 2, true);
    answerUser(QStringLiteral("ann"), QStringLiteral("pw-ann"), {2});
    page.addUser();
    // Editing without typing a password keeps it; the rights change.
    answerUser(QStringLiteral("old"), QString(), {1});
    rowButton(page, 0, "btnEdit")->click();
    EXPECT_EQ(column(page, 2), QStringList({QString::fromUtf8("云控-管理员"), QString::fromUtf8("云控-云中控")}));
    QVariantMap changes;
    page.getParam(changes);
    OvSystemSettings::applyLocal(changes, std::nullopt);
    Users users = stored();
    ASSERT_EQ(users.size(), 2);
    EXPECT_TRUE(OvCloudControlUserList::verify(users[0], QStringLiteral("clear-old")));
    EXPECT_TRUE(OvCloudControlUserList::isHashed(users[0].password)) << "the older clear value is hashed on write";
    EXPECT_TRUE(OvCloudControlUserList::verify(users[1], QStringLiteral("pw-ann")));
    const QByteArray bytes = store()->getConfigByteArray(OvCloudControlUserList::settingKey);
    EXPECT_FALSE(bytes.contains(QByteArray("p\0w\0-\0a\0n\0n", 11))) << "never the password";

    rowButton(page, 0, "btnDelete")->click();
    EXPECT_EQ(column(page, 1), QStringList{"ann"});
    changes.clear();
    page.getParam(changes);
    OvSystemSettings::applyLocal(changes, std::nullopt);
    users = stored();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].userName, QStringLiteral("ann"));
    EXPECT_EQ(titles, QString::fromUtf8("新增用户信息,新增用户信息,编辑用户信息").split(','));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(UserPageTest, NamesMustBePresentAndUniqueAndRightsNeedAPassword)
{
    OvCloudControlUserList::save(*store(), {{QStringLiteral("Ann"), OvCloudControlUserList::protect("x"), 1},
                                            {QStringLiteral("bob"), OvCloudControlUserList::protect("y"), 2}});
    OvGlobalUserManageSet page;
    page.loadParam({}, 2, true);
    answers.run([this](QWidget *dialog) {
        auto *body = dialog->findChild<OvAddUserDlg *>();
        ASSERT_NE(body, nullptr);
        const auto tryOk = [&](const QString &name, const QString &password, bool admin) {
            body->userNameEdit()->setText(name);
            body->passwordEdit()->setText(password);
            body->roleButton(1)->setChecked(admin);
            pressOk(dialog);
        };
        answerWarning();
        tryOk(QString(), QStringLiteral("p"), true);
        answerWarning();
        tryOk(QStringLiteral("Ann"), QStringLiteral("p"), true);
        answerWarning();
        tryOk(QStringLiteral("ann"), QString(), true);
        tryOk(QStringLiteral("ann"), QString(), false);  // no rights, no password needed
    });
    page.addUser();
    EXPECT_EQ(warnings.size(), 3);
    ASSERT_GE(warnings.size(), 3);
    EXPECT_TRUE(warnings[0].contains(QString::fromUtf8("该用户名不能为空"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QString::fromUtf8("该用户名已存在")));
    EXPECT_TRUE(warnings[2].contains(QString::fromUtf8("有权限的用户必须设置密码")));
    EXPECT_EQ(column(page, 1), QStringList({"Ann", "bob", "ann"})) << "a name differing in case is another name";

    // Keeping one's own name is fine; taking another user's is not.
    answers.run([this](QWidget *dialog) {
        auto *body = dialog->findChild<OvAddUserDlg *>();
        answerWarning();
        body->userNameEdit()->setText(QStringLiteral("Ann"));
        pressOk(dialog);
        body->userNameEdit()->setText(QStringLiteral("bob"));
        pressOk(dialog);
    });
    page.editUser(1);
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_TRUE(warnings[3].contains(QString::fromUtf8("该用户名已存在")));
    EXPECT_EQ(column(page, 1), QStringList({"Ann", "bob", "ann"}));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(UserPageTest, ATruncatedListShowsNoUsersAndAnUntouchedPageReturnsNothing)
{
    QByteArray bytes = OvCloudControlUserList::toBytes({{QStringLiteral("ann"), QString(), 0}});
    bytes.chop(2);
    store()->setConfigValue(OvCloudControlUserList::settingKey, bytes);
    OvGlobalUserManageSet page;
    page.loadParam({}, 2, true);
    EXPECT_EQ(page.table()->rowCount(), 0);
    QVariantMap changes;
    page.getParam(changes);
    EXPECT_TRUE(changes.isEmpty());
}
