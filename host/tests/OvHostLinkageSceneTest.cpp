// The device linkage in the running program: the role pages, the COM list
// and the protocol test page shown in their frames in Chinese and English
// at two screen sizes (their pictures kept for a person to look at, Tab
// reaching every control); two stations of one group on 127.0.0.1, where
// the master finds the slave by discovery, tests its access password with
// the slave itself and relates with it, and a changed switch goes through
// the system-settings command; the protocol test page blacking the outputs
// out; and the COM list over serial hardware played on socat pty pairs.
#include "HostPtyScripts.h"
#include "HostScriptOutput.h"
#include "HostStationScene.h"
#include "support/OvTestPaths.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace HostLinkageScene {

QString linkageAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LINKAGE"), QString::fromLatin1(command), nth);
}

struct ShotRun
{
    QString locale;
    int width;
    int height;
    const char *name;
};

const char *const shotPages[] = {"OvHostSetDlg", "OvControlSetDlg", "OvSlaveSetDlg", "OvComListDlg",
                                 "OvComProtocolTestDlg"};

TEST(HostLinkageScene, ThePagesAreInstalledAndShownInBothLanguages)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const QString shots = OvTest::buildDir() + QStringLiteral("/linkage-shots/");
    QDir().mkpath(shots);
    const ShotRun runs[] = {
        {QStringLiteral("zh_CN.UTF-8"), 1024, 768, "zh-1024"},
        {QStringLiteral("en_US.UTF-8"), 1920, 1080, "en-1920"},
        {QStringLiteral("en_US.UTF-8"), 1024, 768, "en-1024"},
        {QStringLiteral("zh_CN.UTF-8"), 1920, 1080, "zh-1920"},
    };
    for (const ShotRun &run : runs) {
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(run.width, run.height, 24)) << qPrintable(display.lastError());
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("LinkageShots"),
                                                    HostSceneRun::glPaintSettings(10), &why))
            << qPrintable(why);
        QStringList arguments{"--product", "LinkageShots", "--project",
                              "create=" + home.filePath(QStringLiteral("project/Shots")), "--linkage", "installed"};
        for (const char *page : shotPages)
            arguments << "--linkage"
                      << QStringLiteral("shot=%1:%2%3-%1.png").arg(QLatin1String(page), shots, QLatin1String(run.name));
        arguments << "--editor" << "quit" << "--quit-after" << "200000";
        const QString out = HostSceneRun::runHost(display, home, arguments, run.locale);

        EXPECT_EQ(linkageAnswer(out, "installed"),
                  QStringLiteral("master=1 control=1 slave=1 test=1 banner=OvIPadConnectWidget custom=1"))
            << qPrintable(out);
        for (int i = 0; i < int(std::size(shotPages)); ++i) {
            const QString shot = linkageAnswer(out, "shot", i);
            EXPECT_TRUE(shot.startsWith(QStringLiteral("saved=1 "))) << shotPages[i] << " " << qPrintable(shot);
            const QRegularExpressionMatch tab = QRegularExpression(QStringLiteral("tab=(\\d+)/(\\d+)")).match(shot);
            ASSERT_TRUE(tab.hasMatch()) << qPrintable(shot);
            EXPECT_EQ(tab.captured(1), tab.captured(2)) << shotPages[i] << ": Tab reaches every control";
            const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("size=(\\d+)x(\\d+)")).match(shot);
            EXPECT_LE(size.captured(1).toInt(), run.width) << shotPages[i];
            EXPECT_LE(size.captured(2).toInt(), run.height) << shotPages[i];
        }
    }
}

TEST(HostLinkageScene, TheMasterFindsItsSlaveTestsItsPasswordAndRelates)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("LinkMaster"), QStringLiteral("link-master"), 2};
    StationScene::Station slave{QStringLiteral("LinkSlave"), QStringLiteral("link-slave"), 8};
    StationScene::giveFreePorts({&master, &slave});
    master.extraSettings = QStringList{QStringLiteral("SDNetworkConnectionAllow=3")};
    slave.extraSettings = QStringList{QStringLiteral("OrvanePassword=open sesame")};
    const QString key = slave.key();
    master.more = QStringList{"--linkage", "discover=8:" + key + ":60000",
                              "--station", "wait=3000",
                              "--linkage", "master-test=" + key + ":wrong guess",
                              "--linkage", "master-test=" + key + ":open sesame",
                              "--station", "password=" + key + ":open sesame",
                              // The tool bar's slave linkage is on.
                              "--station", "autobuild=8",
                              "--linkage", "master-slaves=" + key,
                              "--station", "related=8:1:30000",
                              "--linkage", "master-allow=0"};
    slave.commands = QStringList{"wait=90000"};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave}, &why)) << qPrintable(why);

    EXPECT_TRUE(linkageAnswer(master.out, "discover").split(QLatin1Char(',')).contains(key)) << qPrintable(master.out);
    EXPECT_EQ(linkageAnswer(master.out, "master-test", 0), QStringLiteral("密码错误!")) << qPrintable(master.out);
    EXPECT_EQ(linkageAnswer(master.out, "master-test", 1), QStringLiteral("密码验证成功!")) << qPrintable(master.out);
    EXPECT_EQ(linkageAnswer(master.out, "master-slaves"), QStringLiteral("{} now=3"));
    EXPECT_EQ(StationScene::said(master, "related"), key) << qPrintable(master.out);
    EXPECT_EQ(linkageAnswer(master.out, "master-allow"), QStringLiteral("{SDNetworkConnectionAllow=2} now=2"));
    EXPECT_FALSE(master.out.contains(QStringLiteral("open sesame")));
}

// The slave matches by name: the pre-plan A-2 that the master opens is the
// slave's A-2, though the slave's groups stand in another order.
TEST(HostLinkageScene, ASlaveMatchingByNameOpensThePrePlanOfTheSameName)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("NameMaster"), QStringLiteral("name-master"), 2};
    StationScene::Station slave{QStringLiteral("NameSlave"), QStringLiteral("name-slave"), 8};
    StationScene::giveFreePorts({&master, &slave});
    master.more = QStringList{"--central", "show=A:3", "--station", "autobuild=8", "--station", "store=8:" + slave.key(),
                              "--station", "related=8:1:60000", "--station", "wait=5000",
                              "--linkage", "protocol=L3:btnCallPreplanByGroup:0:1", "--central", "opened",
                              "--station", "wait=8000"};
    slave.more = QStringList{"--central", "show=Z:2,A:3", "--linkage", "slave-mode=1", "--station", "wait=45000",
                             "--central", "opened"};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave}, &why)) << qPrintable(why);

    EXPECT_EQ(StationScene::said(master, "related"), slave.key()) << qPrintable(master.out);
    EXPECT_EQ(linkageAnswer(slave.out, "slave-mode"), QStringLiteral("{PrePlanSysnMode=1} now=1")) << qPrintable(slave.out);
    const QString opened = HostSceneRun::answer(master.out, QStringLiteral("CENTRAL"), QStringLiteral("opened"));
    EXPECT_TRUE(opened.endsWith(QStringLiteral("A/A-2"))) << qPrintable(master.out);
    EXPECT_EQ(HostSceneRun::answer(slave.out, QStringLiteral("CENTRAL"), QStringLiteral("opened")), opened)
        << qPrintable(slave.out);
}

TEST(HostLinkageScene, TheTestPageBlacksTheOutputsOutAsAJ4Console)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("LinkageBlack"), HostSceneRun::glPaintSettings(10),
                                                &why))
        << qPrintable(why);
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "LinkageBlack", "--project", "create=" + home.filePath(QStringLiteral("project/Black")),
         // Once the opening switch of the project is over.
         "--central", "pause=3000", "--linkage", "protocol=J4:btnBlackScreen", "--central", "black=1",
         "--linkage", "protocol=J4:btnUnBlackScreen", "--central", "black=0",
         "--editor", "quit", "--quit-after", "200000"});
    EXPECT_EQ(linkageAnswer(out, "protocol"), QStringLiteral("enabled=1 sent=2")) << qPrintable(out);
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("CENTRAL"), QStringLiteral("black"), 0), QStringLiteral("1"))
        << qPrintable(HostScriptOutput::loggedText(home).right(3000));
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("CENTRAL"), QStringLiteral("black"), 1), QStringLiteral("0"));
}

// A J7 console that answers the probe, and a port whose hardware stays
// silent: it is probed like every idle port until it is set by hand to be
// a splicer; then only the splice protocol's queries come, no probes.
const char *const consoleAndSilentSplicer = R"(
con, confd = pair('LINKS/ttyLinkCon1', 'LINKS/farLinkCon1')
spl, splfd = pair('LINKS/ttyLinkSpl2', 'LINKS/farLinkSpl2')
probe = bytes.fromhex('aa00cc33c33c')
print('PROBED', probe in read_for(confd, 15, probe))
os.write(confd, bytes.fromhex('1400000a005500730d0a'))
pieces = []
end = time.time() + 40
while time.time() < end:
    got = read_for(splfd, 0.5)
    pieces.append(got)
    read_for(confd, 0.01)
    recent = b''.join(pieces[-8:])
    if len(pieces) > 8 and probe not in recent and bytes.fromhex('e901') in recent:
        break
recent = b''.join(pieces[-8:])
print('PROBES_BEFORE', probe in b''.join(pieces))
print('QUERIED', probe not in recent and bytes.fromhex('e901') in recent)
for fd in (confd, splfd):
    os.close(fd)
for s in (con, spl):
    s.terminate()
    s.wait()
)";

TEST(HostLinkageScene, TheComListShowsARecognisedConsoleAndSetsASplicerByHand)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")) || QStandardPaths::findExecutable("socat").isEmpty())
        GTEST_SKIP() << "no python3 or socat";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    QTemporaryDir ports;
    const QString console = ports.filePath(QStringLiteral("ttyLinkCon1"));
    const QString splicer = ports.filePath(QStringLiteral("ttyLinkSpl2"));
    QStringList settings = HostSceneRun::glPaintSettings();
    settings << QStringLiteral("SerialPortExtra=%1,%2").arg(console, splicer);
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("LinkageCom"), settings, &why)) << qPrintable(why);
    const QString script =
        HostPtyScripts::writePtyScript(home, ports, QStringLiteral("hardware.py"), consoleAndSilentSplicer);
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "LinkageCom", "--project", "create=" + home.filePath(QStringLiteral("project/Com")),
         "--central", "serial-start=" + script, "--central", "await-com=" + console + ":4",
         "--linkage", "comlist", "--linkage", "comlist-set=" + splicer + ":6", "--central", "serial-wait",
         "--editor", "quit", "--quit-after", "200000"});
    const QString rows = linkageAnswer(out, "comlist");
    EXPECT_TRUE(rows.contains(console + QStringLiteral("=视频控台(J7)"))) << qPrintable(HostScriptOutput::loggedText(home).right(4000));
    EXPECT_TRUE(rows.contains(splicer + QStringLiteral("=[0]"))) << qPrintable(rows);
    EXPECT_TRUE(linkageAnswer(out, "comlist-set").contains(splicer + QStringLiteral("=[6]"))) << qPrintable(out);
    const QString hardware = HostSceneRun::answer(out, QStringLiteral("CENTRAL"), QStringLiteral("serial-wait"));
    EXPECT_EQ(HostScriptOutput::scriptValue(hardware, QStringLiteral("PROBED")), QStringLiteral("True"))
        << qPrintable(hardware);
    EXPECT_EQ(HostScriptOutput::scriptValue(hardware, QStringLiteral("PROBES_BEFORE")), QStringLiteral("True"))
        << qPrintable(hardware);
    EXPECT_EQ(HostScriptOutput::scriptValue(hardware, QStringLiteral("QUERIED")), QStringLiteral("True"))
        << qPrintable(hardware);
}

} // namespace HostLinkageScene
