// The system settings dialog in the test host on a private Xvfb display,
// driven with the display's pointer and keys: Ctrl+K opens it, one control
// on each page is changed and Ok pressed; one system-setting command
// announces exactly those keys and the settings file then holds them; an
// unchanged Ok announces nothing; Tab walks a page's controls. Pictures of
// every page, in Chinese and English at two screen sizes, are kept in the
// build's "settings-shots" folder for a person to look at.
// The lock and the users page the same way: Ctrl+L locks, a wrong password
// typed into the prompt says "密码错误!" and the right one unlocks; a user
// added on the users page is stored in "CloudControlUserData" with a hash,
// never the password.
#include "HostSceneRun.h"

#include "support/OvTestPaths.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

using namespace HostSceneRun;

namespace {

bool sceneToolsPresent()
{
    return OvXvfbDisplay::isAvailable() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString settingsAnswer(const QString &out, const QString &command, int nth = 0)
{
    return answer(out, QStringLiteral("SETTINGS"), command, nth);
}

QVariantMap storedSettings(const QTemporaryDir &home, const QString &product)
{
    OvConfigLocations where = OvConfigLocations::underRoot(home.path(), product);
    where.configHome = home.filePath(QStringLiteral("config"));
    QVariantMap values;
    QString error;
    OvConfigFile::read(where.settingsFile(), &values, &error);
    return values;
}

struct StoredUser
{
    QString name;
    QString password;
    qint32 rights = 0;
};

// The user list read as its bytes are laid out: a count, then name,
// password and rights per user.
QList<StoredUser> usersOf(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    qint32 count = 0;
    in >> count;
    QList<StoredUser> users;
    for (int i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        StoredUser user;
        in >> user.name >> user.password >> user.rights;
        users.append(user);
    }
    return in.status() == QDataStream::Ok ? users : QList<StoredUser>();
}

} // namespace

TEST(HostSettingsScene, OkSendsOnlyTheChangedKeysAndAnUnchangedOkSendsNone)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString product = QStringLiteral("SettingsScene");
    QString why;
    // A serial chosen before, so that the cloud page has nothing of its own
    // to return.
    ASSERT_TRUE(storeHostSettings(home, product, {QStringLiteral("CloudPlatformSN=scene0001")}, &why)) << qPrintable(why);
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString out = runHost(display, home,
                                {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("project/Scene")),
                                 "--settings", "edit", "--settings", "unchanged", "--settings", "tab=0", "--settings",
                                 "tab=1", "--settings", "tab=2", "--settings", "tab=3", "--settings", "tab=4", "--settings",
                                 "tab=5", "--settings", "tab=6", "--settings", "tab=7", "--editor", "quit", "--quit-after",
                                 "200000"});
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("edit")),
              QStringLiteral("ok posts=1 keys=AutoBackup,BlackForbidEdit,CloudPlatformAddress,CouldControlEnable,"
                             "DropFrames,OfficeUltraTurning"))
        << qPrintable(out);
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("unchanged")), QStringLiteral("ok posts=0 keys=")) << qPrintable(out);
    // Tab reaches every control of every page offered.
    for (int page = 0; page < 8; ++page)
        EXPECT_TRUE(settingsAnswer(out, QStringLiteral("tab"), page).endsWith(QStringLiteral(" missed=")))
            << qPrintable(settingsAnswer(out, QStringLiteral("tab"), page));
    const QString program = settingsAnswer(out, QStringLiteral("tab"), 3);
    for (const char *control : {"lineEdit_deviceName", "lineEdit_tip", "chkAutoStart", "chk_dump", "timeShutDown"})
        EXPECT_TRUE(program.contains(QLatin1String(control))) << control << " " << qPrintable(program);

    const QVariantMap stored = storedSettings(home, product);
    EXPECT_EQ(stored.value(QStringLiteral("CloudPlatformAddress")).toString(), QStringLiteral("cloud.example.org"));
    EXPECT_EQ(stored.value(QStringLiteral("CloudPlatformSN")).toString(), QStringLiteral("scene0001"));
    for (const char *key : {"AutoBackup", "BlackForbidEdit", "OfficeUltraTurning"})
        EXPECT_TRUE(stored.value(QLatin1String(key)).toBool()) << key;
    // Both switches were on by default; the clicks turned them off.
    for (const char *key : {"CouldControlEnable", "DropFrames"}) {
        ASSERT_TRUE(stored.contains(QLatin1String(key))) << key;
        EXPECT_FALSE(stored.value(QLatin1String(key)).toBool()) << key;
    }
}

namespace {

struct ShotCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

class HostSettingsShots : public ::testing::TestWithParam<ShotCase>
{
};

TEST_P(HostSettingsShots, EveryPageIsPictured)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const ShotCase c = GetParam();
    QTemporaryDir home;
    QString why;
    // A password with its hint, so that the unlock prompt shows both rows.
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("SettingsShots"),
                                  {QStringLiteral("OrvanePassword=shots"), QString::fromUtf8("OrvanePasswordTip=宠物名")}, &why))
        << qPrintable(why);
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString shots = OvTest::buildDir() + QStringLiteral("/settings-shots");
    const QString prompt = shots + QStringLiteral("/%1-prompt.png").arg(QLatin1String(c.name));
    QFile::remove(prompt);
    const QString out = runHost(display, home,
                                {"--product", "SettingsShots", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/Shots")), "--settings",
                                 "shots=" + shots + "|" + QLatin1String(c.name), "--settings", "lock", "--settings",
                                 "promptshot=" + prompt, "--editor", "quit", "--quit-after", "200000"},
                                QString::fromLatin1(c.locale));
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("shots")), QStringLiteral("saved=0,1,2,3,4,5,6,7,8")) << qPrintable(out);
    EXPECT_TRUE(QFileInfo::exists(shots + QStringLiteral("/%1-row8.png").arg(QLatin1String(c.name))));
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("promptshot")), QStringLiteral("saved")) << qPrintable(out);

    // The display station's dialog, on its own station. Its window closes
    // once the pictures are taken: a run cut off after a fixed time could
    // close it while a slow machine still took them, and the pictures' step
    // then kept the closing window from ending the program.
    QTemporaryDir displayHome;
    const QString displayOut =
        runHost(display, displayHome,
                {"--product", "DisplayShots", "--display", "--window-settings",
                 "display-shots=" + shots + "/" + QLatin1String(c.name) + "-display", "--window-settings", "quit",
                 "--quit-after", "200000"},
                QString::fromLatin1(c.locale));
    EXPECT_EQ(settingsAnswer(displayOut, QStringLiteral("display-shots")), QStringLiteral("saved=0,1")) << qPrintable(displayOut);
}

INSTANTIATE_TEST_SUITE_P(Languages, HostSettingsShots,
                         ::testing::Values(ShotCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           ShotCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           ShotCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           ShotCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace

TEST(HostSettingsScene, CtrlLLocksAWrongPasswordIsToldAndTheRightOneUnlocks)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString product = QStringLiteral("LockScene");
    QString why;
    // Stored in the clear as an older version did: the first read hashes it.
    ASSERT_TRUE(storeHostSettings(home, product, {QStringLiteral("OrvanePassword=open sesame")}, &why)) << qPrintable(why);
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString out = runHost(display, home,
                                {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("project/Lock")),
                                 "--settings", "lock", "--settings", "unlock=open|open sesame", "--editor", "quit",
                                 "--quit-after", "200000"});
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("lock")), QStringLiteral("locked=1")) << qPrintable(out);
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("unlock")), QString::fromUtf8("error=密码错误! locked=0")) << qPrintable(out);
    const QString stored = storedSettings(home, product).value(QStringLiteral("OrvanePassword")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << qPrintable(stored);
}

// A bare X server has no window manager to maximise the window: the work
// page of an open project, wider than the start page the window was placed
// for, still lies wholly on a 1024 x 768 screen, the window filling it.
TEST(HostSettingsScene, OnABareXServerTheMaximisedWindowFillsASmallScreen)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1024, 768, 24)) << qPrintable(display.lastError());
    const QString out = runHost(display, home,
                                {"--product", "PlaceScene", "--project", "create=" + home.filePath(QStringLiteral("project/Place")),
                                 "--settings", "windowplace", "--editor", "quit", "--quit-after", "120000"},
                                QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("windowplace")), QStringLiteral("maximised=1 onscreen=1 fills=1"))
        << qPrintable(out);
}

TEST(HostSettingsScene, AUserAddedOnTheUsersPageIsStoredWithAHashNeverThePassword)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString product = QStringLiteral("UsersScene");
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString password = QStringLiteral("pw-ann-1234");
    const QString out = runHost(display, home,
                                {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("project/Users")),
                                 "--settings", "adduser=ann|" + password, "--editor", "quit", "--quit-after", "200000"});
    EXPECT_TRUE(settingsAnswer(out, QStringLiteral("adduser")).startsWith(QStringLiteral("users=1"))) << qPrintable(out);
    const QByteArray bytes = storedSettings(home, product).value(QStringLiteral("CloudControlUserData")).toByteArray();
    const QList<StoredUser> users = usersOf(bytes);
    ASSERT_EQ(users.size(), 1) << bytes.toHex().constData();
    EXPECT_EQ(users[0].name, QStringLiteral("ann"));
    EXPECT_EQ(users[0].rights, 1);
    EXPECT_TRUE(users[0].password.startsWith(QStringLiteral("pbkdf2-sha256$"))) << qPrintable(users[0].password);
    QByteArray clearUtf16;
    for (QChar c : password)
        clearUtf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    EXPECT_FALSE(bytes.contains(clearUtf16)) << "never the password";
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
}

TEST(HostSettingsScene, ADisplayStationOpensItsDialogFromItsPageAndAltNineTwiceRestoresOutputTop)
{
    if (!sceneToolsPresent())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    // The window is asked to quit once the dialog is closed; the time after
    // which the host would close it itself is past the scene's wait, so a
    // window that ignores the request is killed and said to be.
    const QString out = runHost(display, home,
                                {"--product", "DisplayScene", "--display", "--window-settings", "display-alt9",
                                 "--window-settings", "quit", "--quit-after", "600000"});
    const QString alt9 = settingsAnswer(out, QStringLiteral("display-alt9"));
    std::printf("display alt9: %s\n", qPrintable(alt9));
    EXPECT_TRUE(alt9.startsWith(QStringLiteral("top=1,0 "))) << qPrintable(out);
    // The stacking of the output window, the main window and the dialog,
    // read from the X server (top first) before and after each press: on
    // top, the output stays above the main window; off again, the main
    // window comes back in front, and the dialog open over it stays in front
    // of it throughout (once it went behind the window and its Cancel
    // reached the window instead). The output is the same X window
    // throughout, still on the server and shown (the player core presents
    // into it).
    EXPECT_TRUE(alt9.contains(QStringLiteral("windows=output1,dialog,main/output1,dialog,main/dialog,main,output1 ")))
        << qPrintable(alt9);
    EXPECT_TRUE(alt9.endsWith(QStringLiteral("output=same window"))) << qPrintable(alt9);
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("quit")), QStringLiteral("closing")) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("HOST LOOP ended"))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("HOST ENDED"))) << "the window ignored the quit request\n" << qPrintable(out);
}
