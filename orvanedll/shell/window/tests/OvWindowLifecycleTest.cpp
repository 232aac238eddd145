// The main window's start-up and quitting: the command-line project, the
// display station's project, the daemon and its program identity, the quit
// request through the user-operation facade and the exit watchdog.
#include "OvRecordingUserOperations.h"
#include "shell/tests/OvWindowTestSupport.h"

#include "shell/window/OrvaneWindow.h"
#include "shell/window/OvCaptionWidget.h"
#include "remote/OvDaemonLink.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvHibernate.h"
#include "shell/OvProjectArguments.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvWindowServices.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "netadapter/OvLookUpAddressThread.h"
#include "process/OvPowerControl.h"
#include "shutdown/OvSystemShutDown.h"
#include "singleton/Instance.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"
#include "support/OvWaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace {


int projectState = OvProjectState::None;

// A small project document the start-up check accepts.
void writeProject(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Project product=\"Orvane\" guid=\"{5D1C}\" project_type=\"1\"/>\n");
}

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTestSettingsRoot();
        OvWindowServices::shared().reset();
        OvConfiger::instance()->setConfigValue(QStringLiteral("Unattended"), false);
    }
    void TearDown() override
    {
        // A test that closed a window armed the watchdog; it must not end
        // the test program.
        OvExitWatchdog::instance().disarm();
        OvWindowServices::shared().reset();
        OvProjectStateProbe::install(nullptr);
    }
};
} // namespace

TEST_F(LifecycleTest, CommandLineProjectSuffixIsComparedInLowerCase)
{
    QTemporaryDir dir;
    const auto existing = [&dir](const QString &name) {
        const QString path = dir.filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    };
    // A long folder of non-Latin names arrives whole, as Unicode text.
    QString deep = dir.path();
    for (int i = 0; i < 60; ++i)
        deep += QStringLiteral("/演出文件夹%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + QStringLiteral("/节目.y4");
    QFile(longPath).open(QIODevice::WriteOnly);
    ASSERT_GT(longPath.toUtf8().size(), 1024);
    struct Case { QStringList arguments; bool opens; };
    const Case cases[] = {
        {{QStringLiteral("Orvane"), existing(QStringLiteral("演出.Y4"))}, true},
        {{QStringLiteral("Orvane"), existing(QStringLiteral("show.y4"))}, true},
        {{QStringLiteral("Orvane"), longPath}, true},
        {{QStringLiteral("Orvane"), existing(QStringLiteral("show.y4.txt"))}, false},
        {{QStringLiteral("Orvane"), existing(QStringLiteral("y4"))}, false},
        // A project file that is not there opens nothing.
        {{QStringLiteral("Orvane"), dir.filePath(QStringLiteral("missing.y4"))}, false},
        // Only the first argument after the program counts.
        {{QStringLiteral("Orvane"), existing(QStringLiteral("a.txt")), existing(QStringLiteral("b.y4"))}, false},
        {{QStringLiteral("Orvane")}, false},
    };
    for (const Case &c : cases) {
        OvBusRecorder bus{1155};
        EXPECT_EQ(openProjectFromArguments(c.arguments), c.opens) << qPrintable(c.arguments.join(' '));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(bus.ids, c.opens ? QList<int>{1155} : QList<int>());
        if (c.opens) {
            EXPECT_EQ(bus.texts, QStringList{QFileInfo(c.arguments.at(1)).absoluteFilePath()});
        }
    }
    // A relative name is made absolute against the working folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    existing(QStringLiteral("rel.y4"));
    OvBusRecorder bus{1155};
    EXPECT_TRUE(openProjectFromArguments({QStringLiteral("Orvane"), QStringLiteral("rel.y4")}));
    QCoreApplication::sendPostedEvents();
    QDir::setCurrent(before);
    EXPECT_EQ(bus.ids, QList<int>{1155});
    EXPECT_EQ(bus.texts, QStringList{QDir(dir.path()).absoluteFilePath("rel.y4")});
}

TEST_F(LifecycleTest, CommandLineProjectIsOpenedInsteadOfTheLastOne)
{
    QTemporaryDir dir;
    const QString last = dir.filePath(QStringLiteral("last.y4"));
    QFile(last).open(QIODevice::WriteOnly);
    OvStartPageSource source;
    OvStartPageSource::install(&source);
    source.setRecentProjects({ProjectRecord{QStringLiteral("last.y4"), last, QString(), QString()}});
    OvConfiger::instance()->setConfigValue(QStringLiteral("AutoLoadProject"), true);
    OvRecordingUserOperations facade;
    OvBusRecorder bus{1156};
    const QString named = dir.filePath(QStringLiteral("show.Y4"));
    writeProject(named);
    {
        OrvaneWindow window;
        window.commandLine = QStringList{QStringLiteral("Orvane"), named};
        window.initialize();
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_TRUE(bus.ids.isEmpty());
        EXPECT_EQ(facade.calls, QStringList{QStringLiteral("openProject ") + named});

        // Without a project on the command line the last project follows.
        OrvaneWindow second;
        second.commandLine = QStringList{QStringLiteral("Orvane"), dir.filePath(QStringLiteral("notes.txt"))};
        second.initialize();
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_EQ(bus.ids, QList<int>{1156});
        EXPECT_TRUE(facade.calls.contains(QStringLiteral("openProject ") + last)) << qPrintable(facade.calls.join('\n'));
        window.hide();
        second.hide();
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("AutoLoadProject"), false);
    OvStartPageSource::install(nullptr);
}

TEST_F(LifecycleTest, AMissingOrDamagedCommandLineProjectIsReportedAndTheStartPageStays)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.y4"));
    writeProject(damaged);
    QFile::resize(damaged, 50);
    const QString foreign = dir.filePath(QStringLiteral("page.Y4"));
    QFile page(foreign);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>not a project</body></html>");
    page.close();
    struct Case { QString path; const char *text; };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.y4")), "工程文件不存在！"},
        {damaged, "工程文件已损坏，无法打开！"},
        {foreign, "工程文件已损坏，无法打开！"},
    };
    OvConfiger::instance()->setConfigValue(QStringLiteral("AutoLoadProject"), true);
    for (const Case &c : cases) {
        OvRecordingUserOperations facade;
        OvBusRecorder bus{1155, 1156};
        OvDialogAutoAnswer answers;
        QStringList shown;
        answers.run([&shown](QWidget *dialog) {
            for (QLabel *label : dialog->findChildren<QLabel *>())
                shown << label->text();
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        OrvaneWindow window;
        window.commandLine = QStringList{QStringLiteral("Orvane"), c.path};
        window.initialize();
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();

        EXPECT_EQ(answers.answered(), 1) << qPrintable(c.path);
        const QString all = shown.join(QLatin1Char('|'));
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.text)) && all.contains(c.path)) << qPrintable(all);
        EXPECT_TRUE(all.contains(QStringLiteral("打开工程"))) << qPrintable(all);
        // Nothing was asked to open, not even the last project instead.
        EXPECT_TRUE(facade.calls.filter(QStringLiteral("openProject")).isEmpty()) << qPrintable(facade.calls.join('\n'));
        EXPECT_TRUE(bus.ids.isEmpty());
        // The start page as it was: the project menus stay disabled.
        OvCaptionWidget *caption = window.caption();
        for (const char *menu : {"btnCanvarsMenu", "btnMediasMenu"}) {
            auto *button = caption->findChild<QPushButton *>(QLatin1String(menu));
            ASSERT_NE(button, nullptr) << menu;
            EXPECT_FALSE(button->isEnabled()) << menu << " after " << qPrintable(c.path);
        }
        window.hide();
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("AutoLoadProject"), false);
}

TEST_F(LifecycleTest, DisplayStationCreatesItsProjectOnlyWhenNoneIsOpenOrOnItsWay)
{
    OvRecordingUserOperations facade;
    OvWindowServices::shared().defaultRemotePath = [] { return QStringLiteral("/srv/remote"); };
    OrvaneWindow window;
    OvProjectStateProbe::install([] { return projectState; });
    for (int state : {int(OvProjectState::Open), int(OvProjectState::Loading), int(OvProjectState::Closing)}) {
        projectState = state;
        window.createDisplayStationProject();
    }
    EXPECT_TRUE(facade.calls.isEmpty()) << qPrintable(facade.calls.join('\n'));
    projectState = OvProjectState::None;
    window.createDisplayStationProject();
    EXPECT_EQ(facade.calls,
              QStringList{QStringLiteral("createProject /srv/remote/{352E099D-658C-448F-867A-9E26BB7F5A3C}.y4|")});
}

TEST_F(LifecycleTest, DaemonStartsDetachedWithoutArgumentsOnlyWhenTheLinkIsDown)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString daemon = dir.filePath(QStringLiteral("OvDaemon"));
    QFile script(daemon);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" >> '%1'\n").arg(marker).toUtf8());
    script.close();
    OrvaneWindow window;

    EXPECT_FALSE(window.startDaemon(daemon));   // not executable yet
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    EXPECT_FALSE(window.startDaemon(dir.filePath(QStringLiteral("missing/OvDaemon"))));
    {
        OvRecordingDaemonLink link;
        link.connected = true;
        EXPECT_FALSE(window.startDaemon(daemon));
    }
    ASSERT_TRUE(window.startDaemon(daemon));
    QFile started(marker);
    // Until the echo is in: the shell makes the file before it writes, and
    // its one line comes in one write.
    OvTest::waitUntil([&started] { return started.size() > 0; });
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), QByteArray("0\n"));   // once, with no arguments
    EXPECT_TRUE(OrvaneWindow::daemonProgramPath().endsWith(QStringLiteral("/OvDaemon")));
}

TEST_F(LifecycleTest, ProgramIdentityGoesToAConnectedDaemonOnly)
{
    OvShellCaptionState::shared().stationRole = [] { return 16; };
    const OvDataPack identity = OrvaneWindow::programIdentity();
    QStringList keys;
    identity.forEachValue([&keys](const QString &key, const auto &) { keys << key; });
    EXPECT_EQ(keys, (QStringList{"isThin", "productName", "pid", "appFilePath", "isDebug"}));
    EXPECT_TRUE(identity.value(QStringLiteral("isThin")).toBool());
    EXPECT_EQ(identity.value(QStringLiteral("pid")).toLongLong(), QCoreApplication::applicationPid());
    EXPECT_EQ(identity.value(QStringLiteral("appFilePath")).toString(), QCoreApplication::applicationFilePath());
    EXPECT_FALSE(identity.value(QStringLiteral("isDebug")).toBool());
    OvShellCaptionState::shared().stationRole = [] { return 2; };
    EXPECT_FALSE(OrvaneWindow::programIdentity().value(QStringLiteral("isThin")).toBool());
    OvShellCaptionState::shared().stationRole = nullptr;

    OrvaneWindow window;
    window.sendAppInfo();   // no link at all
    OvRecordingDaemonLink link;
    window.sendAppInfo();
    EXPECT_TRUE(link.sent.isEmpty());
    link.connected = true;
    window.sendAppInfo();
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent.first().first, 13002);
}

TEST_F(LifecycleTest, QuitGoesThroughTheFacadeAndItsCloseStopsTheDaemonLinkAndDevices)
{
    QStringList order;
    OvWindowServices::shared().stopDeviceManagers = [&order] { order << "devices"; };
    OrvaneWindow window;
    window.resize(800, 600);
    window.show();
    {
        OvRecordingUserOperations facade;
        window.onQuit();
        emit window.caption()->windowCloseSignal();
        EXPECT_EQ(facade.calls, (QStringList{"requestQuit 1", "requestQuit 1"}));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(OvExitWatchdog::instance().isArmed());
    }

    // The built-in facade asks first; "No" keeps the program running.
    OvRecordingDaemonLink link;
    OvDialogAutoAnswer answers;
    answers.pressKey(Qt::Key_Escape);
    window.onQuit();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(link.stops, 0);

    answers.clickButton(QStringLiteral("是"));
    window.onQuit();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(link.stops, 1);
    EXPECT_EQ(order, QStringList{"devices"});
    EXPECT_TRUE(OvExitWatchdog::instance().isArmed());
    EXPECT_EQ(window.keepAwake(), nullptr);
    EXPECT_EQ(window.loadingDialog(), nullptr);
}

TEST_F(LifecycleTest, UnattendedQuitClosesWithoutAsking)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Unattended"), true);
    OrvaneWindow window;
    window.show();
    OvDialogAutoAnswer answers;
    window.onQuit();
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_FALSE(window.isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("Unattended"), false);
}

TEST_F(LifecycleTest, WindowOwnsItsLookUpThreadAndKeepAwakeObject)
{
    QPointer<OvLookUpAddressThread> lookUp;
    {
        OrvaneWindow window;
        lookUp = window.addressLookUpThread();
        ASSERT_NE(lookUp, nullptr);
        EXPECT_TRUE(lookUp->isRunning());
        EXPECT_FALSE(lookUp->stopRequested());
        ASSERT_NE(window.keepAwake(), nullptr);
        EXPECT_TRUE(window.keepAwake()->isStarted());
        window.startWindowThreads();   // a second call makes nothing new
        EXPECT_EQ(window.addressLookUpThread(), lookUp.data());
    }
    EXPECT_TRUE(lookUp.isNull());
}

namespace {
// A power layer that never switches anything off and counts the keep-awake
// blocks it handed out that are still held.
class CountingPower : public OvPowerControl
{
public:
    struct Block : OvKeepAwake
    {
        explicit Block(int &held) : held(held) { ++held; }
        ~Block() override { --held; }
        int &held;
    };
    Permission canPowerOff() override { return Permission::Denied; }
    Permission canReboot() override { return Permission::Denied; }
    bool powerOff(QString *) override { return false; }
    bool reboot(QString *) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString &, const QString &, QString *) override
    {
        return std::make_unique<Block>(held);
    }
    int held = 0;
};
}

TEST_F(LifecycleTest, KeepAwakeIsHeldFromConstructionToTheFirstClose)
{
    static CountingPower power;   // outlives every window of the program
    OvPowerControl::setSystem(&power);
    {
        OrvaneWindow window;
        EXPECT_EQ(power.held, 1);
        window.show();
        window.close();
        EXPECT_EQ(power.held, 0);
        OvExitWatchdog::instance().disarm();
        OrvaneWindow other;
        EXPECT_EQ(power.held, 1);
    }
    EXPECT_EQ(power.held, 0);
    OvPowerControl::setSystem(nullptr);
}

TEST_F(LifecycleTest, InitializeStartsTheDailyShutDownAndTheInstalledServices)
{
    static CountingPower power;
    OvPowerControl::setSystem(&power);
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("AutoLoadProject"), false);
    settings->setConfigValue(QStringLiteral("ShutDownEnable"), true);
    // Half a day away, so the test never reaches it.
    settings->setConfigValue(QStringLiteral("ShutDownTime"), (QTime::currentTime().msecsSinceStartOfDay() / 1000 + 43200) % 86400);
    QStringList order;
    OvWindowServices &services = OvWindowServices::shared();
    services.runGlobalInitializers = [&order] { order << "initializers"; };
    services.startExternalInputs = [&order] { order << "inputs"; };
    services.startDeviceManagers = [&order] { order << "devices"; };
    OvRecordingDaemonLink link;
    link.connected = true;
    {
        OrvaneWindow window;
        window.initialize();
        EXPECT_EQ(order, (QStringList{"initializers", "inputs", "devices"}));
        EXPECT_EQ(link.sent.size(), 1);
        OvSystemShutDown *shutDown = Instance<OvSystemShutDown>::instance();
        ASSERT_NE(shutDown, nullptr);
        EXPECT_TRUE(shutDown->isEnabled());
        EXPECT_TRUE(shutDown->isTimerActive());
        window.initialize();   // once only
        EXPECT_EQ(order.size(), 3);
        services.closeAudioMixer = [&order] { order << "mixer"; };
        window.saveWindowGeometry();
        EXPECT_EQ(order.last(), QStringLiteral("mixer"));
        window.hide();
    }
    settings->setConfigValue(QStringLiteral("ShutDownEnable"), false);
}

namespace {
// Makes every close of the window hang, as a stuck shut-down would.
class HangOnClose : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            for (;;)
                QThread::sleep(1);
        return false;
    }
};

void quitWithHangingClose(bool developTool)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), developTool);
    OvExitWatchdog::instance().setNotice([](const char *title, const char *text) {
        std::fprintf(stderr, "NOTICE %s: %s\n", title, text);
        std::fflush(stderr);
    });
    auto *window = new OrvaneWindow;
    window->installEventFilter(new HangOnClose);
    window->closeAfterQuit();
}
}

TEST_F(LifecycleTest, QuitEndsTheProcessWithAFailureCodeWhenTheCloseHangs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitWithHangingClose(false), ::testing::ExitedWithCode(OvExitWatchdog::exitCode), "exit watchdog ends the process");
}

TEST_F(LifecycleTest, DeveloperMachinesSeeTheBlockedNoticeBeforeTheEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitWithHangingClose(true), ::testing::ExitedWithCode(OvExitWatchdog::exitCode), "NOTICE Orvane Assert: Process blocked!");
}
