// Version numbers, language paths, the command-line hand-over message, the
// input gate, the hook lists and the serial-port watcher.
#include "OvEnglishCatalogues.h"

#include "shell/OrvaneSplash.h"
#include "shell/OvCommandLineHandOver.h"
#include "shell/OvInputGate.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvProjectFileCheck.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvUSBDeviceManger.h"
#include "shell/OvUpdateManager.h"
#include "shell/OvVersion.h"

#include "menus/OvMenuManager.h"
#include "smalldialogs/OvUpdateWidget.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

TEST(Version, ComparisonTable)
{
    struct Case { const char *a; const char *b; bool newer; bool equal; };
    const Case cases[] = {
        {"2.10", "2.9", true, false},
        {"4.1", "4.1", false, true},
        {"1.2.0.0", "1.2", false, true},
        {"9.9", "1.0.0.0", true, false},
        {"5.1.0.22789", "5.1.0.22788", true, false},
        {"5.1.1", "5.1.0.2", false, false},   // three numbers: a.b.0.c
        {"x.y", "0.0", false, true},
    };
    for (const Case &c : cases) {
        const OvVersion a{QString::fromLatin1(c.a)};
        const OvVersion b{QString::fromLatin1(c.b)};
        EXPECT_EQ(a.isNewerThan(b), c.newer) << c.a << " vs " << c.b;
        EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(OvVersion(QString()).toString(), QStringLiteral("0"));
    EXPECT_EQ(OvVersion(QStringLiteral("x.y")).toString(), QStringLiteral("0.0"));
    EXPECT_EQ(OvVersion(QStringLiteral("1.2.3")).toString(), QStringLiteral("1.2.0.3"));
    EXPECT_EQ(OvVersion(QByteArray("5.1.0.22789")).toString(), QStringLiteral("5.1.0.22789"));
}

TEST(LanguageManager, PathsFollowTheCode)
{
    OvLanguageManager languages(QStringLiteral("/opt/ov"), QStringLiteral("/data"));
    EXPECT_EQ(languages.language(), QStringLiteral("zh_cn"));
    languages.setLanguage(QString());
    EXPECT_EQ(languages.translationFiles().first(), QStringLiteral("/opt/ov/translations/qt_zh_cn.qm"));
    languages.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(languages.translationFiles(),
              (QStringList{"/opt/ov/translations/qt_en.qm", "/opt/ov/translations/widgets.qm",
                           "/opt/ov/Language/en/orvane.qm", "/opt/ov/Language/en/orvanedll.qm",
                           "/opt/ov/Language/en/ovuilib.qm"}));
    EXPECT_EQ(languages.projectBackgroundPath(), QStringLiteral("/opt/ov/Language/en/Image//projectbackground.png"));
    EXPECT_EQ(languages.aboutPicturePath(), QStringLiteral("/opt/ov/Language/en/Image/about.png"));
    EXPECT_EQ(languages.manualPath(), QStringLiteral("/opt/ov/Language/en/Orvane.pdf"));
    EXPECT_EQ(languages.hotkeySheetPath(), QStringLiteral("/opt/ov/Language/en/Hotkey.pdf"));
    EXPECT_EQ(languages.demoFolder(), QStringLiteral("/opt/ov/Language/en/Demo"));
    EXPECT_EQ(languages.commonDemoFolder(), QStringLiteral("/opt/ov/Language/All/Demo"));
    EXPECT_EQ(languages.splashPicturePath(), QStringLiteral("/opt/ov/Language/en/Image/splash.png"));
    EXPECT_EQ(languages.templateFolder(), QStringLiteral("/data/template/"));
}

TEST(LanguageManager, LogoFallsBackToTheChineseOneThenToNothing)
{
    OvLanguageManager languages(QStringLiteral("/opt/ov"), QStringLiteral("/data"));
    languages.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(languages.logoPath(), QStringLiteral(":/logo/Resources/logo/Y4_en.png"));
    languages.setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(languages.logoPath(), QStringLiteral(":/logo/Resources/logo/Y4_zh_cn.png"));
}

TEST(LanguageManager, DefaultFollowsTheSystemLocale)
{
    QTemporaryDir install;
    EXPECT_EQ(OvLanguageManager::systemLanguage(install.path(), QStringLiteral("en_US")), QStringLiteral("zh_cn"));
    QDir().mkpath(install.filePath(QStringLiteral("Language/en")));
    QFile qm(install.filePath(QStringLiteral("Language/en/orvanedll.qm")));
    ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
    qm.close();
    EXPECT_EQ(OvLanguageManager::installedLanguages(install.path()), (QStringList{"en", "zh_cn"}));
    EXPECT_EQ(OvLanguageManager::systemLanguage(install.path(), QStringLiteral("en_GB")), QStringLiteral("en"));
    EXPECT_EQ(OvLanguageManager::systemLanguage(install.path(), QStringLiteral("de_DE")), QStringLiteral("en"));
    EXPECT_EQ(OvLanguageManager::systemLanguage(install.path(), QStringLiteral("zh_TW")), QStringLiteral("zh_cn"));
    EXPECT_EQ(OvLanguageManager::systemLanguage(install.path(), QStringLiteral("C")), QStringLiteral("en"));
}

// The built catalogues of the program, installed the way the application
// does at start: the library's, the host's and the toolkit's texts all come
// out in English, a title-bar menu among them.
TEST(LanguageManager, EnglishInstallsTheBuiltCatalogues)
{
    const OvEnglishCatalogues english;
    const QStringList &loaded = english.loaded;
    EXPECT_TRUE(loaded.contains(QStringLiteral("orvanedll.qm"))) << qPrintable(loaded.join(' '));
    EXPECT_TRUE(loaded.contains(QStringLiteral("orvane.qm"))) << qPrintable(loaded.join(' '));
    EXPECT_TRUE(loaded.contains(QStringLiteral("ovuilib.qm"))) << qPrintable(loaded.join(' '));

    EXPECT_EQ(QCoreApplication::translate("OrvaneApplication", "程序实例正在运行!"),
              QStringLiteral("The program is already running!"));
    OvMenuManager menus;
    std::unique_ptr<OvDynamicMenu> project(menus.buildCaptionMenu(OvMenuManager::ProjectMenu, OvMenuEntryFunctions{}));
    ASSERT_TRUE(project && project->actionOf(257));
    EXPECT_EQ(project->actionOf(257)->text(), QStringLiteral("Open Project"));

}

TEST(CommandLineHandOver, MessageRoundTripAndBounds)
{
    const QStringList arguments = {QStringLiteral("/usr/bin/Orvane"), QStringLiteral("/home/u/演出.y4")};
    QStringList decoded;
    ASSERT_TRUE(OvCommandLineHandOver::decode(OvCommandLineHandOver::encode(arguments), &decoded));
    EXPECT_EQ(decoded, arguments);

    QByteArray truncated = OvCommandLineHandOver::encode(arguments);
    truncated.chop(3);
    EXPECT_FALSE(OvCommandLineHandOver::decode(truncated, &decoded));
    EXPECT_FALSE(OvCommandLineHandOver::decode(QByteArray("garbage-garbage"), &decoded));
    EXPECT_FALSE(OvCommandLineHandOver::decode(QByteArray(70000, 'x'), &decoded));
    QByteArray trailing = OvCommandLineHandOver::encode(arguments) + "x";
    EXPECT_FALSE(OvCommandLineHandOver::decode(trailing, &decoded));
    EXPECT_EQ(OvCommandLineHandOver::joined({"a", "", "b"}), QStringLiteral("a**b"));
}

TEST(ProjectFileCheck, OnlyAWholeProjectDocumentIsUsable)
{
    QTemporaryDir dir;
    auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Project product=\"Orvane\" guid=\"{0A0B}\" project_type=\"1\">\n"
                               "  <Programs/>\n</Project>\n";
    QDir().mkpath(dir.filePath(QStringLiteral("folder.y4")));
    struct Case { QString path; OvProjectFileCheck::Result result; };
    const Case cases[] = {
        {write("Show.Y4", project), OvProjectFileCheck::Usable},
        {dir.filePath(QStringLiteral("missing.y4")), OvProjectFileCheck::Missing},
        {dir.filePath(QStringLiteral("folder.y4")), OvProjectFileCheck::Missing},
        {QString(), OvProjectFileCheck::Missing},
        {write("empty.y4", QByteArray()), OvProjectFileCheck::Damaged},
        {write("truncated.y4", project.left(project.size() - 12)), OvProjectFileCheck::Damaged},
        {write("garbage.y4", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)), OvProjectFileCheck::Damaged},
        {write("other.y4", "<?xml version=\"1.0\"?><html><body/></html>"), OvProjectFileCheck::Damaged},
        {write("tail.y4", project + "<Project/>"), OvProjectFileCheck::Damaged},
    };
    for (const Case &c : cases) {
        QString detail;
        EXPECT_EQ(OvProjectFileCheck::check(c.path, &detail), c.result) << qPrintable(c.path);
        EXPECT_EQ(detail.isEmpty(), c.result == OvProjectFileCheck::Usable) << qPrintable(c.path + ": " + detail);
    }
    if (::geteuid() != 0) {
        const QString locked = write("locked.y4", project);
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(OvProjectFileCheck::check(locked), OvProjectFileCheck::Damaged);
    }
}

TEST(CommandLineHandOver, TheProjectArgumentIsMadeAbsoluteBeforeItTravels)
{
    const QString here = QDir::currentPath();
    struct Case { QStringList given; QStringList handed; };
    const Case cases[] = {
        {{"Orvane", "shows/a.y4"}, {"Orvane", here + "/shows/a.y4"}},
        {{"Orvane", "../b.y4", "extra"}, {"Orvane", QDir::cleanPath(here + "/../b.y4"), "extra"}},
        {{"Orvane", "/srv/c.y4"}, {"Orvane", "/srv/c.y4"}},
        {{"Orvane", "--option"}, {"Orvane", "--option"}},
        {{"Orvane", ""}, {"Orvane", ""}},
        {{"Orvane"}, {"Orvane"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvCommandLineHandOver::withAbsoluteProjectPath(c.given), c.handed) << qPrintable(c.given.join(' '));
}

TEST(CommandLineHandOver, ArgumentsTravelToAListeningServerOfTheSameUser)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("handover"));
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(server.listen(name));
    EXPECT_FALSE(OvCommandLineHandOver::handToRunningInstance(dir.filePath(QStringLiteral("nobody")), {"x"}, 200));

    QByteArray received;
    bool sameUser = false;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        sameUser = OvCommandLineHandOver::peerIsSameUser(socket->socketDescriptor());
        QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] { received += socket->readAll(); });
    });
    // The client's calls block, so it runs on its own thread while this
    // thread serves the connection.
    std::thread client([&] { OvCommandLineHandOver::handToRunningInstance(name, {"prog", "a.y4"}, 2000); });
    QStringList decoded;
    OvTest::turnEventsUntil([&] { return OvCommandLineHandOver::decode(received, &decoded); }, 5000);
    client.join();
    EXPECT_TRUE(sameUser);
    EXPECT_EQ(decoded, (QStringList{"prog", "a.y4"}));
}

TEST(InputGate, DecisionTable)
{
    using State = OvInputGate::State;
    struct Case { int type; State state; bool swallowed; };
    const State idle;
    State withCore;
    withCore.networkHasCore = true;
    State loading;
    loading.projectInTransition = true;
    State released = loading;
    released.projectManagerReleased = true;
    const Case cases[] = {
        {2517, idle, true},        // station message before the core exists
        {2517, withCore, false},
        {2514, idle, false},       // outside the station range
        {2, loading, true},        // mouse press while a project loads
        {7, loading, true},        // key release
        {12, loading, false},      // paint passes
        {2, idle, false},
        {2, released, false},      // project manager gone: no more questions
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvInputGate::swallows(c.type, c.state), c.swallowed) << c.type;
}

TEST(StartupHooks, ListsRunByOrderOnce)
{
    OvHookList list;
    QStringList ran;
    list.add(16, [&] { ran << "update"; });
    list.add(3, [&] { ran << "shortcuts"; });
    list.add(7, [&] { ran << "log"; });
    list.add(3, [&] { ran << "shortcuts-2"; });
    list.run();
    list.run();
    EXPECT_EQ(ran, (QStringList{"shortcuts", "shortcuts-2", "log", "update"}));
    EXPECT_TRUE(list.hasRun());
    ASSERT_EQ(highlightColors().size(), 7);
    EXPECT_EQ(highlightColors().first(), QColor(QStringLiteral("#00ffd3")));
    EXPECT_EQ(highlightColors().last(), QColor(QStringLiteral("#ffb85c")));
}

TEST(SerialPortWatcher, PortsSortByTheirNumberAndChangeOncePerEvent)
{
    OvUSBDeviceManger watcher([] { return QStringList{"ttyS10", "ttyS2", "", "ttyUSB1", "ttyS1"}; }, false);
    EXPECT_EQ(watcher.portNames(), (QStringList{"ttyS1", "ttyUSB1", "ttyS2", "ttyS10"}));

    QSignalSpy ports(&watcher, &OvUSBDeviceManger::sigPortStateChanged);
    QStringList seenInsideSignal;
    QObject::connect(&watcher, &OvUSBDeviceManger::sigPortStateChanged,
                     [&] { seenInsideSignal = watcher.portNames(); });
    watcher.handleDeviceEvent({OvDeviceEvent::SerialPort, QStringLiteral("ttyACM0"), true});
    watcher.handleDeviceEvent({OvDeviceEvent::SerialPort, QStringLiteral("ttyACM0"), true});
    EXPECT_EQ(ports.count(), 1);
    EXPECT_TRUE(seenInsideSignal.contains(QStringLiteral("ttyACM0")));
    watcher.handleDeviceEvent({OvDeviceEvent::SerialPort, QStringLiteral("ttyNone"), false});
    EXPECT_EQ(ports.count(), 1);
    watcher.handleDeviceEvent({OvDeviceEvent::SerialPort, QStringLiteral("ttyACM0"), false});
    ASSERT_EQ(ports.count(), 2);
    EXPECT_EQ(ports.at(1).at(1).toBool(), false);
    EXPECT_FALSE(watcher.portNames().contains(QStringLiteral("ttyACM0")));
}

TEST(SerialPortWatcher, VolumesAreReportedByKind)
{
    OvUSBDeviceManger watcher([] { return QStringList(); }, false);
    QSignalSpy disks(&watcher, &OvUSBDeviceManger::sigUDiskStateChanged);
    QSignalSpy discs(&watcher, &OvUSBDeviceManger::sigCDRomDriveStateChanged);
    QSignalSpy network(&watcher, &OvUSBDeviceManger::sigNetworkDriveStateChanged);
    watcher.handleDeviceEvent({OvDeviceEvent::RemovableVolume, QStringLiteral("/dev/sdb1"), true});
    watcher.handleDeviceEvent({OvDeviceEvent::RemovableVolume, QStringLiteral("/dev/sdb1"), false});
    watcher.handleDeviceEvent({OvDeviceEvent::MediaVolume, QStringLiteral("/dev/sr0"), true});
    ASSERT_EQ(disks.count(), 2);
    EXPECT_EQ(disks.at(0).at(0).toString(), QStringLiteral("/dev/sdb1"));
    EXPECT_TRUE(disks.at(0).at(1).toBool());
    EXPECT_FALSE(disks.at(1).at(1).toBool());
    EXPECT_EQ(discs.count(), 1);
    EXPECT_EQ(network.count(), 0);
    EXPECT_FALSE(watcher.nativeEventFilter(QByteArray(), nullptr, nullptr));
}

TEST(Splash, CustomPictureMustExistInsideTheCustomFolder)
{
    QTemporaryDir program;
    EXPECT_TRUE(OrvaneSplash::customPicturePath(program.path()).isEmpty());
    QDir().mkpath(program.filePath(QStringLiteral("custom")));
    auto writeIni = [&](const QString &name) {
        QSettings ini(program.filePath(QStringLiteral("custom/custom.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Orvane/splash image"), name);
    };
    writeIni(QStringLiteral("missing.png"));
    EXPECT_TRUE(OrvaneSplash::customPicturePath(program.path()).isEmpty());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(program.filePath(QStringLiteral("custom/splash.png"))));
    ASSERT_TRUE(picture.save(program.filePath(QStringLiteral("outside.png"))));
    writeIni(QStringLiteral("../outside.png"));
    EXPECT_TRUE(OrvaneSplash::customPicturePath(program.path()).isEmpty());
    writeIni(QStringLiteral("splash.png"));
    EXPECT_EQ(OrvaneSplash::customPicturePath(program.path()), program.filePath(QStringLiteral("custom/splash.png")));
}

TEST(UpdateWidget, ShowsTheFailureTextAfterAFailedStart)
{
    OvUpdateManager *manager = OvUpdateManager::instance();
    manager->setShowProgressDialog(false);
    manager->setUpdateInfo(UpdateInfo());   // no download address
    manager->beginDownload();
    EXPECT_EQ(OvUpdateService::instance(), manager);
    OvUpdateWidget widget;
    widget.updateProgress();
    // What went wrong is named: the answer had no download address.
    EXPECT_EQ(widget.statusLabel()->text(), QStringLiteral("升级服务器没有给出下载地址。"));
    EXPECT_EQ(widget.statusLabel()->text(), manager->failureText());
}
