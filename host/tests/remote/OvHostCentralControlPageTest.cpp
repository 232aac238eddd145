// The central-control configuration page and the linkage-device page in a
// test host on Xvfb, driven with xdotool: the settings menu's "中控配置"
// opens the page; a module, a button and a UDP command added in the live
// panel are tested against a python3 listener; "保存" stores the modules
// and a signed-in python3-websockets client is told "OrvaneMsg_UpdateModuleList";
// export and import give the same list; "关闭" after an edit stores
// nothing. "设备联动" recalls user mode 3 over UDP, then as COM with the
// near end of a socat pair chosen, where a python3 splicer confirms it;
// "未知" then takes the splicer role away.
// Pictures of both pages, in Chinese and English at 1024 x 768 and
// 1920 x 1080, go to the build's "centralcontrol-shots" for a look.
#include "RemoteClientScene.h"

#include "support/OvFreeUdpPorts.h"
#include "support/OvPtyPair.h"
#include "support/OvTestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostCentralControlPage {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("s3cret");

bool toolsPresent()
{
    return OvXvfbDisplay::isAvailable() && QFileInfo::exists(kPython) && OvTest::PtyPair::available()
           && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString shotsFolder()
{
    const QString folder = OvTest::buildDir() + QStringLiteral("/centralcontrol-shots");
    QDir().mkpath(folder);
    return folder;
}

QString field(const QString &answer, const char *name)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?:^| )%1=(\\S+)").arg(QLatin1String(name))).match(answer);
    return match.captured(1);
}

// The per-user values of the linkage page, where the host's store keeps them.
void storePerUser(const QTemporaryDir &home, const QString &product, const QVariantMap &values)
{
    QSettings store(home.filePath(QStringLiteral("config/%1/Orvane.ini").arg(product)), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store.setValue(it.key(), it.value());
}

TEST(HostCentralControlPage, TheOperatorBuildsTestsSavesAndExchangesModules)
{
    if (!toolsPresent())
        GTEST_SKIP() << "no Xvfb, xdotool, python3 or socat";
    const QString product = QStringLiteral("CentralPage");
    QTemporaryDir home;
    QTemporaryDir ports;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    OvTest::PtyPair pty(ports.filePath(QStringLiteral("ttySplicer7")), ports.filePath(QStringLiteral("farSplicer7")));
    ASSERT_TRUE(pty.start());
    const quint16 udpPort = OvTest::freeUdpPort();
    QStringList settings = HostSceneRun::glPaintSettings(10);
    settings << QStringLiteral("CouldControlEnable=true") << QStringLiteral("OrvaneDeviceRole=1")
             << QStringLiteral("RemoteControlPort=0")
             << QStringLiteral("CentralControlPort=%1").arg(OvTest::freeUdpPort())
             << QStringLiteral("SerialPortExtra=%1").arg(pty.nearPath());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, product, settings, &why)) << qPrintable(why);
    ASSERT_TRUE(RemoteClientScene::storeAccount(home, product, kUser, kPassword));
    storePerUser(home, product,
                 {{"commode", 0}, {"linkIpSet", QStringLiteral("127.0.0.1,%1").arg(udpPort)}, {"usermode", 3}});
    const QString marker = home.filePath(QStringLiteral("signed-in"));
    const QString done = home.filePath(QStringLiteral("done"));
    const QString exchange = home.filePath(QStringLiteral("modules.ini"));

    QProcess host;
    host.setProcessEnvironment(HostSceneRun::hostEnvironment(display, home));
    host.start(HostSceneRun::hostPath(),
               {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("project/Page")),
                "--ccpage", QStringLiteral("scene=%1:%2:%3:%4").arg(udpPort).arg(marker, shotsFolder(), exchange),
                "--ccpage", QStringLiteral("linkage=%1:%2").arg(pty.nearPath(), shotsFolder()),
                "--editor", "quit", "--quit-after", "240000"});
    ASSERT_TRUE(host.waitForStarted(30000));
    // The host picks its port and logs it (see listeningPort).
    host.setReadChannel(QProcess::StandardError);
    const quint16 wsPort = RemoteClientScene::listeningPort(host, 180000);
    host.setReadChannel(QProcess::StandardOutput);
    ASSERT_NE(wsPort, 0) << "the host did not say it listens; it "
                         << (host.state() == QProcess::NotRunning ? "ended" : "still runs");
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(kPython, {OvTest::sourceDir() + QStringLiteral("/host/tests/remote/central_page_clients.py"),
                           QString::number(wsPort), kUser, kPassword, QString::number(udpPort), marker, pty.farPath(),
                           done});
    host.waitForFinished(240000);
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    const QStringList logged = QString::fromUtf8(host.readAllStandardError()).split(QLatin1Char('\n'));
    // A failure says how the host went, with the end of what it logged.
    const QString ending = QStringLiteral("exit status %1 code %2; last log lines:\n%3")
                               .arg(int(host.exitStatus()))
                               .arg(host.exitCode())
                               .arg(logged.mid(qMax(0, logged.size() - 30)).join(QLatin1Char('\n')));
    QFile(done).open(QIODevice::WriteOnly);
    client.waitForFinished(30000);
    const QString clientOut = QString::fromUtf8(client.readAll());
    RemoteClientScene::stopHost(host);
    const QMap<QString, QString> peers = RemoteClientScene::results(clientOut);

    const QString page = HostSceneRun::answer(out, QStringLiteral("CCPAGE"), QStringLiteral("scene"));
    EXPECT_EQ(field(page, "menu"), QStringLiteral("1")) << qPrintable(out.right(3000));
    EXPECT_EQ(field(page, "test"), QStringLiteral("测试发送成功")) << qPrintable(page);
    EXPECT_EQ(field(page, "saved"), QStringLiteral("3")) << "模块1, 拼接器 and the new 模块2";
    EXPECT_EQ(field(page, "tree"), QStringLiteral("组1,组2;组2/按钮1/命令1@127.0.0.1:%1").arg(udpPort)) << qPrintable(page);
    EXPECT_EQ(field(page, "export"), QStringLiteral("1")) << qPrintable(page);
    EXPECT_EQ(field(page, "import-same"), QStringLiteral("1")) << qPrintable(page);
    EXPECT_EQ(field(page, "close-kept"), QStringLiteral("1")) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("unfinished"))) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("missed="))) << "Tab reaches every control: " << qPrintable(page);
    EXPECT_EQ(peers.value("signin"), "1") << qPrintable(clientOut);
    EXPECT_EQ(peers.value("update"), "1") << qPrintable(clientOut);

    const QString linkage = HostSceneRun::answer(out, QStringLiteral("CCPAGE"), QStringLiteral("linkage"));
    EXPECT_EQ(field(linkage, "menu"), QStringLiteral("1")) << qPrintable(out.right(2000)) << qPrintable(ending);
    EXPECT_EQ(field(linkage, "splicer"), pty.nearPath()) << qPrintable(linkage);
    EXPECT_EQ(field(linkage, "unknown-clears"), QStringLiteral("1")) << "未知 takes the role away: " << qPrintable(linkage);
    EXPECT_FALSE(linkage.contains(QStringLiteral("unfinished"))) << qPrintable(linkage);
    const QStringList datagrams = peers.value("datagrams").split(QLatin1Char(','));
    EXPECT_TRUE(datagrams.contains("a1b20c")) << qPrintable(clientOut);
    EXPECT_TRUE(datagrams.contains("e901110300fe0d0a")) << qPrintable(clientOut);
    EXPECT_TRUE(peers.value("recalls").split(QLatin1Char(',')).contains("e901110300fe0d0a")) << qPrintable(clientOut);

    EXPECT_TRUE(QFile(exchange).size() > 0);
    for (const char *shot : {"scene-common.png", "scene-splicer.png", "scene-linkage.png"})
        EXPECT_FALSE(QImage(shotsFolder() + QLatin1Char('/') + QLatin1String(shot)).isNull()) << shot;
}

struct ShotCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

class HostCentralControlShots : public ::testing::TestWithParam<ShotCase>
{
};

TEST_P(HostCentralControlShots, BothPagesArePicturedAndTabReachesEveryControl)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const ShotCase c = GetParam();
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("CentralShots"), HostSceneRun::glPaintSettings(10), &why))
        << qPrintable(why);
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "CentralShots", "--project", "create=" + home.filePath(QStringLiteral("project/Shots")), "--ccpage",
         QStringLiteral("shots=%1:%2").arg(shotsFolder(), QLatin1String(c.name)), "--editor", "quit", "--quit-after",
         "200000"},
        QString::fromLatin1(c.locale));
    const QString shots = HostSceneRun::answer(out, QStringLiteral("CCPAGE"), QStringLiteral("shots"));
    EXPECT_EQ(field(shots, "shots"), QStringLiteral("3")) << qPrintable(out.right(3000));
    EXPECT_FALSE(shots.contains(QStringLiteral("missed="))) << qPrintable(shots);
    for (const char *page : {"common", "splicer", "linkage"}) {
        const QImage picture(QStringLiteral("%1/%2-%3.png").arg(shotsFolder(), QLatin1String(c.name), QLatin1String(page)));
        ASSERT_FALSE(picture.isNull()) << page;
        EXPECT_LE(picture.width(), c.width) << page << ": the dialog fits the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HostCentralControlShots,
                         ::testing::Values(ShotCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           ShotCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           ShotCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           ShotCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace HostCentralControlPage
