// The main window's reactions to bus messages, the window manager's close,
// sleep, the lock and standby buttons and the J4 console connection.
#include "OvRecordingUserOperations.h"
#include "shell/tests/OvWindowTestSupport.h"

#include "shell/window/OrvaneWindow.h"
#include "shell/window/OvCaptionWidget.h"
#include "remote/OvDaemonLink.h"
#include "shell/OvExitWatchdog.h"
#include "shell/window/OvGlobalLockFrame.h"
#include "shell/window/OvProjectNameDialog.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/window/OvStandbyMask.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvStationRelations.h"
#include "shell/OvW6Device.h"
#include "shell/OvWindowServices.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkHelpers.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

class RecordingW6Device : public OvW6Device
{
public:
    RecordingW6Device() { install(this); }
    ~RecordingW6Device() override { install(nullptr); }
    void openSerial(int port, int baud) override { calls << QStringLiteral("serial %1 %2").arg(port).arg(baud); }
    void openNetwork(const Address &device, const Address &local, int port) override
    {
        auto text = [](const Address &a) { return QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]); };
        calls << QStringLiteral("network %1 %2 %3").arg(text(device), text(local)).arg(port);
    }
    QStringList calls;
};

class Receiver : public QObject
{
public:
    explicit Receiver(int id) { OvMsgEngine::instance()->subscribe(this, id); }
    void customEvent(QEvent *) override { ++count; }
    int count = 0;
};

struct MediaGroup
{
    bool reserved;
    int type;
};

bool projectOpen = false;

// Set before any member makes the settings store.
struct TestSettingsRoot
{
    TestSettingsRoot() { useTestSettingsRoot(); }
};

class EventsTest : public ::testing::Test
{
protected:
    void SetUp() override { OvWindowServices::shared().reset(); }
    void TearDown() override
    {
        OvWindowServices::shared().reset();
        OvProjectStateProbe::install(nullptr);
        OvExitWatchdog::instance().disarm();
    }
    void send(int id, const std::any &value = std::any())
    {
        OvMsgEngine::instance()->sendMessageTo(id, value, &window, false);
    }
    void setting(const char *key, const QVariant &value)
    {
        OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
    }

    TestSettingsRoot root;
    OvRecordingUserOperations facade;
    OrvaneWindow window;
};
} // namespace

TEST_F(EventsTest, OutputTopOnKeepsTheMonitorsOnTopWithoutReshowingTheWindow)
{
    QWidget shown, hidden;
    shown.show();
    OvWindowServices::shared().analogMonitors = [&] { return QList<QWidget *>{&shown, &hidden}; };
    window.show();
    window.showMinimized();
    setting("OutputTop", true);
    setting("Unattended", true);
    send(1102, QStringList{QStringLiteral("OutputTop"), QStringLiteral("Unattended")});
    for (QWidget *monitor : {&shown, &hidden}) {
        EXPECT_TRUE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(monitor->isVisible());
    }
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(QGuiApplication::isFallbackSessionManagementEnabled());

    setting("OutputTop", false);
    setting("Unattended", false);
    send(1102, QStringList{QStringLiteral("OutputTop"), QStringLiteral("Unattended")});
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(window.isMinimized());   // back in front
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QGuiApplication::isFallbackSessionManagementEnabled());
}

TEST_F(EventsTest, BatchGenerationNamesTheKindOfItsGroup)
{
    OvWindowServices::shared().isReservedGroup = [](const void *g) { return static_cast<const MediaGroup *>(g)->reserved; };
    OvWindowServices::shared().groupType = [](const void *g) { return static_cast<const MediaGroup *>(g)->type; };
    window.createLoadingDialog();
    window.show();
    struct Case { MediaGroup group; const char *text; };
    const Case cases[] = {
        {{true, 0x100}, "批量主KV生成中..."},
        {{false, 0x100}, "批量节目生成中..."},
        {{false, 0x101}, "批量节目生成中..."},
        {{false, 2}, "批量预案生成中..."},
    };
    for (const Case &c : cases) {
        MediaGroup group = c.group;
        OvMsgEngine::instance()->sendPointerTo(1709, &group, &window, false);
        EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BatchReplacing")));
        EXPECT_TRUE(window.isLoadingVisible());
        EXPECT_EQ(window.loadingDialog()->text(), QString::fromUtf8(c.text));
        send(1710);
        EXPECT_FALSE(window.isLoadingVisible());
    }
    OvWindowServices::shared().reset();   // no media library: the common kind
    MediaGroup group{true, 0x100};
    OvMsgEngine::instance()->sendPointerTo(1709, &group, &window, false);
    EXPECT_EQ(window.loadingDialog()->text(), QStringLiteral("批量预案生成中..."));
    send(1710);
}

TEST_F(EventsTest, AProjectFileIsOpenedThroughTheFacadeOnlyWhileNothingLoads)
{
    window.placeWorkPage();
    window.createLoadingDialog();
    window.show();
    const QString path = QStringLiteral("/演出/第一场.y4");
    send(1153);
    OvMsgEngine::instance()->sendText(1155, static_cast<void *>(nullptr), path.toLocal8Bit(), false);
    EXPECT_TRUE(facade.calls.isEmpty());
    send(1158);
    EXPECT_FALSE(window.isLoadingVisible());
    OvMsgEngine::instance()->sendText(1155, static_cast<void *>(nullptr), path.toLocal8Bit(), false);
    EXPECT_EQ(facade.calls, (QStringList{"setWorkMode 1 1", "openProject " + path}));
}

// A console that asked for a recent project (1161) learns of every request
// that opens nothing: the window answers 1154.
TEST_F(EventsTest, ARecentProjectRequestThatOpensNothingIsRefused)
{
    window.placeWorkPage();
    window.createLoadingDialog();
    window.show();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("第一场.y4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OvStartPageSource::shared()->setRecentProjects({{QStringLiteral("第一场.y4"), path, {}, {}}});
    Receiver refused(1154);
    send(1161, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.count, 1) << "no fourth recent project";
    send(1153);
    send(1161, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.count, 2) << "ignored while a project loads";
    send(1158);
    facade.calls.clear();
    send(1161, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.count, 2);
    EXPECT_EQ(facade.calls, QStringList{"openProject " + path});
    OvStartPageSource::shared()->setRecentProjects({});
}

TEST_F(EventsTest, AnOpenProjectSetsTheWorkModeAndTellsThePanelsAtOnce)
{
    Receiver panels(2106);
    send(1158);
    EXPECT_EQ(panels.count, 1);
    EXPECT_EQ(facade.calls, QStringList{"setWorkMode 1 1"});
}

namespace {
// A station network whose core comes and goes, recording stopped transfers.
class RecordingStations : public OvStationRelations
{
public:
    RecordingStations() { install(this); }
    ~RecordingStations() override { install(nullptr); }
    bool hasCore() const override { return core; }
    QStringList connectionNames(int roleMask) const override
    {
        askedMask = roleMask;
        return {"peerA", "peerB"};
    }
    void abortTransfers(const QString &connection) override { aborted << connection; }

    bool core = false;
    mutable int askedMask = 0;
    QStringList aborted;
};
} // namespace

TEST_F(EventsTest, AClosedProjectStopsTransfersOnlyWhileTheStationNetworkHasItsCore)
{
    RecordingStations stations;
    send(1160);
    EXPECT_TRUE(stations.aborted.isEmpty());
    stations.core = true;
    send(1160);
    EXPECT_EQ(stations.aborted, (QStringList{"peerA", "peerB"}));
    EXPECT_EQ(stations.askedMask, 0xffffff);
}

TEST_F(EventsTest, DaemonConnectionSendsTheIdentityOnlyWhenConnected)
{
    OvRecordingDaemonLink link;
    link.connected = true;
    send(13001, false);
    EXPECT_TRUE(link.sent.isEmpty());
    send(13001, true);
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent.first().first, 13002);
}

TEST_F(EventsTest, FooterButtonsAndTemplateRequestsReachTheirSubsystems)
{
    QStringList calls;
    OvWindowServices::shared().showSystemSettings = [&calls](int page) { calls << QStringLiteral("settings %1").arg(page); };
    OvWindowServices::shared().selectStations = [&calls](int kind, const QString &title) {
        calls << QStringLiteral("select %1 %2").arg(kind).arg(title);
    };
    send(2402);
    send(2403);
    EXPECT_EQ(calls, (QStringList{"settings 2", "select 8 从端管理"}));

    // A template tile asks for a new project: the new-project dialog opens
    // and the project is made from that template.
    QTemporaryDir folder;
    OvDialogAutoAnswer answers;
    answers.run([&folder](QWidget *dialog) {
        auto *content = dialog->findChild<OvProjectNameDialog *>();
        ASSERT_NE(content, nullptr);
        content->folderEdit()->setText(folder.path());
        content->nameEdit()->setText(QStringLiteral("show"));
        OvFrameDialog *frame = qobject_cast<OvFrameDialog *>(dialog);
        if (!frame)
            frame = dialog->findChild<OvFrameDialog *>();
        ASSERT_NE(frame, nullptr);
        frame->button(OvFrameDialog::Ok)->click();
    });
    OvMsgEngine::instance()->sendText(1152, static_cast<void *>(nullptr), QStringLiteral("三分屏").toLocal8Bit(),
                                      false);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(facade.calls.filter(QStringLiteral("createProject")),
              QStringList{QStringLiteral("createProject %1|三分屏").arg(QDir(folder.path()).filePath("show.y4"))});
}

TEST_F(EventsTest, LockButtonsAndStandbyButtonAskTheFacade)
{
    window.resize(900, 600);
    window.show();
    setting("RT_Locked", false);
    emit window.caption()->globalLockButton()->toggled(false);   // the button's state plays no part
    setting("RT_Locked", true);
    send(1106);
    ASSERT_TRUE(window.globalLockFrame()->isVisible());
    window.globalLockFrame()->button()->click();
    setting("RT_Locked", false);

    setting("OrvaneDeviceRole", 4);
    send(1102, QStringList{QStringLiteral("OrvaneDeviceRole")});
    window.standbyMaskFrame()->button()->click();
    setting("OrvaneDeviceRole", 0);
    EXPECT_EQ(facade.calls, (QStringList{"toggleLock 1", "toggleLock 0", "applySysSetting OrvaneDeviceRole=2"}));
}

TEST_F(EventsTest, TheWindowManagersCloseAsksToQuitAndKeepsTheWindow)
{
    window.show();
    QApplication::processEvents();
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(facade.calls, QStringList{"requestQuit 1"});
    EXPECT_FALSE(OvExitWatchdog::instance().isArmed());
}

namespace {
class PluggedScreen : public QPlatformScreen
{
public:
    QRect geometry() const override { return QRect(1920, 0, 1280, 720); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
};
}

TEST_F(EventsTest, APluggedOrUnpluggedScreenTellsTheScreenDetector)
{
    int changes = 0;
    OvWindowServices::shared().screenDisplayChanged = [&changes] { ++changes; };
    setting("AutoLoadProject", false);
    window.initialize();
    EXPECT_EQ(changes, 0);
    auto *screen = new PluggedScreen;
    QWindowSystemInterface::handleScreenAdded(screen);
    EXPECT_EQ(changes, 1);
    QWindowSystemInterface::handleScreenRemoved(screen);   // deletes it
    EXPECT_EQ(changes, 2);
    window.hide();
}

TEST_F(EventsTest, SleepPausesRealThenPreEditStagesOnlyWithAnOpenProject)
{
    setting("AutoLoadProject", false);
    window.initialize();
    OvProjectStateProbe::install([] { return projectOpen ? int(OvProjectState::Open) : int(OvProjectState::None); });
    projectOpen = false;
    window.sessionEndGuard()->prepareForSleep(true);
    EXPECT_TRUE(facade.calls.isEmpty());
    projectOpen = true;
    window.sessionEndGuard()->prepareForSleep(true);
    EXPECT_EQ(facade.calls, (QStringList{"pauseAllStages 1", "pauseAllStages 0"}));
    window.hide();
}

TEST_F(EventsTest, SerialConsoleConnectionParsesThePortName)
{
    RecordingW6Device device;
    setting("J4ConnectModeWithW6", 1);
    setting("J4BaudRateWithW6", 115200);
    struct Case { const char *name; QStringList calls; };
    const Case cases[] = {
        {"COM7", {"serial 7 115200"}},
        {"COM12", {"serial 12 115200"}},
        {"COM", {}},
        {"", {}},
        {"无", {}},
        {"COMx", {}},
    };
    for (const Case &c : cases) {
        device.calls.clear();
        setting("J4COMNameWithW6", QString::fromUtf8(c.name));
        send(1109);
        EXPECT_EQ(device.calls, c.calls) << c.name;
    }
    setting("J4ConnectModeWithW6", 2);   // no such mode
    setting("J4COMNameWithW6", QStringLiteral("COM7"));
    device.calls.clear();
    send(1109);
    EXPECT_TRUE(device.calls.isEmpty());
}

TEST_F(EventsTest, NetworkConsoleConnectionNeedsTheAdapterAndTwoFullAddresses)
{
    RecordingW6Device device;
    setting("J4ConnectModeWithW6", 0);
    setting("J4AdapterMacAddressWithW6", QStringLiteral("00:00:5E:00:53:FF"));   // no such adapter
    setting("W6OfIpAddressSplitPort", QStringLiteral("192.168.1.20:5000"));
    send(1109);
    EXPECT_TRUE(device.calls.isEmpty());

    QMap<QString, QString> adapters;
    listNetworkAdapters(adapters);
    if (adapters.isEmpty())
        GTEST_SKIP() << "no network adapter with an IPv4 address";
    const QString mac = adapters.first();
    const QString local = adapterIPv4Address(mac);
    ASSERT_FALSE(local.isEmpty());
    setting("J4AdapterMacAddressWithW6", mac);
    struct Case { const char *target; bool connects; };
    const Case cases[] = {
        {"192.168.1.20:5000", true},
        {"192.168.1.20", false},
        {"192.168.1:5000", false},
        {"192.168.1.20.7:5000", false},
        {"a.b.c.d:5000", false},
        {"192.168.1.256:5000", false},
        {"192.168.1.20:70000", false},
        {"192.168.1.20:", false},
    };
    for (const Case &c : cases) {
        device.calls.clear();
        setting("W6OfIpAddressSplitPort", QString::fromLatin1(c.target));
        send(1109);
        EXPECT_EQ(device.calls.size(), c.connects ? 1 : 0) << c.target;
    }
    device.calls.clear();
    setting("W6OfIpAddressSplitPort", QStringLiteral("192.168.1.20:5000"));
    send(1109);
    EXPECT_EQ(device.calls, QStringList{QStringLiteral("network 192.168.1.20 %1 5000").arg(local)});
}
