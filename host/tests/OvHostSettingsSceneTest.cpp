// The system settings dialog in the test host on a private Xvfb display,
// driven with the display's pointer and keys: Ctrl+K opens it, one control
// on each page is changed and Ok pressed; one system-setting command
// announces exactly those keys and the settings file then holds them; an
// unchanged Ok announces nothing; Tab walks a page's controls. Pictures of
// every page, in Chinese and English at two screen sizes, are kept in the
// build's "settings-shots" folder for a person to look at.
#include "HostSceneRun.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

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
                                 "--settings", "edit", "--settings", "unchanged", "--settings", "tab=3", "--editor", "quit",
                                 "--quit-after", "200000"});
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("edit")),
              QStringLiteral("ok posts=1 keys=AutoBackup,BlackForbidEdit,CloudPlatformAddress,CouldControlEnable,"
                             "DropFrames,OfficeUltraTurning"))
        << qPrintable(out);
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("unchanged")), QStringLiteral("ok posts=0 keys=")) << qPrintable(out);
    const QString tab = settingsAnswer(out, QStringLiteral("tab"));
    for (const char *control : {"lineEdit_deviceName", "lineEdit_tip", "chkAutoStart", "chk_dump", "timeShutDown"})
        EXPECT_TRUE(tab.contains(QLatin1String(control))) << control << " " << qPrintable(tab);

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
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString shots = OvTest::buildDir() + QStringLiteral("/settings-shots");
    const QString out = runHost(display, home,
                                {"--product", "SettingsShots", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/Shots")), "--settings",
                                 "shots=" + shots + "|" + QLatin1String(c.name), "--editor", "quit", "--quit-after", "200000"},
                                QString::fromLatin1(c.locale));
    EXPECT_EQ(settingsAnswer(out, QStringLiteral("shots")), QStringLiteral("saved=0,1,2,3,4,7")) << qPrintable(out);
    EXPECT_TRUE(QFileInfo::exists(shots + QStringLiteral("/%1-row7.png").arg(QLatin1String(c.name))));
}

INSTANTIATE_TEST_SUITE_P(Languages, HostSettingsShots,
                         ::testing::Values(ShotCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           ShotCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           ShotCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           ShotCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace
