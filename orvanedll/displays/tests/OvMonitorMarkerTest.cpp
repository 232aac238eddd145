// Output marks: one always-on-top mark per local graphics output near its
// bottom-right corner, numbered from 1, with its caption texts; shown once,
// rebuilt when the displays change, switched on a master's display stations
// by message 10012, which a station obeys only from a proven master. On a
// private X display with two 1920 x 1080 monitors the marks are read back
// from the X server where they belong.
#include "MonitorManagerFixture.h"

#include "TestXScreen.h"

#include "displays/OvMarkScreen.h"
#include "displays/OvMonitorMarker.h"
#include "ovconfig/OvConfiger.h"
#include "screen/OvScreenDetector.h"
#include "screen/OvScreenMonitors.h"
#include "shell/OvSDNetwork.h"
#include "smalldialogs/OvProductInfo.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace MonitorTest;

namespace MarkTest {

struct MasterNetwork : OvSDNetwork
{
    bool hasCore() const override { return core; }
    int localRole() const override { return role; }
    QStringList connectionNames(int roleMask) const override
    {
        return roleMask == 16 ? QStringList{QStringLiteral("wall")} : QStringList();
    }
    void sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack) override
    {
        sent.append(QStringLiteral("%1 %2 %3")
                        .arg(connections.join(','))
                        .arg(type)
                        .arg(pack.value(QStringLiteral("bShow")).toBool() ? "true" : "false"));
    }
    bool core = true;
    int role = 2;
    QStringList sent;
};

struct MarkerTest : MonitorManagerTest
{
    void SetUp() override
    {
        OvSDNetwork::install(&net);
        MonitorManagerTest::SetUp();
    }
    void TearDown() override
    {
        OvMonitorMarker::instance()->hideMarks();
        MonitorManagerTest::TearDown();
        OvSDNetwork::install(nullptr);
    }
    static OvMonitorMarker *marker() { return OvMonitorMarker::instance(); }
    MasterNetwork net;
};

const char *const kShotVariable = "OV_MARKS_SHOT";

// The host's registry, listing as the system's displays the monitors the X
// server announces through XRandR (Qt 5's xcb platform makes screens only of
// outputs, and the private display has one output).
struct XMonitorRegistry : OvHostMonitorRegistry
{
    XMonitorRegistry() : OvHostMonitorRegistry(&OvCreateOutputItem, &OvCreateScreenItem)
    {
        for (const OvScreenRect &m : OvScreenMonitors::monitors())
            if (m.width() == 1920)
                displays.append(display(m.left, m.top, m.width(), m.height()));
    }
    const QList<st_SystemDisplayStru> &systemDisplays() const override { return displays; }
    QList<st_SystemDisplayStru> displays;
};

QImage grabRoot()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    QImage shot;
    if (XImage *image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap)) {
        shot = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                shot.setPixel(x, y, 0xff000000u | XGetPixel(image, x, y));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

bool near(QRgb got, QRgb want)
{
    return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2
           && std::abs(qBlue(got) - qBlue(want)) <= 2;
}

// The mark's blue border starts at (x, y) and its grey face lies inside.
bool showsMarkAt(const QImage &shot, int x, int y)
{
    const QRgb border = qRgb(0x26, 0x87, 0xfe), face = qRgb(0x3c, 0x3d, 0x41);
    return near(shot.pixel(x, y + 150), border) && near(shot.pixel(x + 1, y + 150), border)
           && near(shot.pixel(x + 210, y), border) && near(shot.pixel(x + 419, y + 150), border)
           && near(shot.pixel(x + 210, y + 299), border) && near(shot.pixel(x + 8, y + 4), face)
           && !near(shot.pixel(x - 1, y + 150), border) && !near(shot.pixel(x + 210, y - 1), border);
}

} // namespace MarkTest

using namespace MarkTest;

TEST_F(MarkerTest, EveryLocalOutputGetsOneNumberedMarkNearItsBottomRightCornerOnce)
{
    const QList<st_MonitorInfoStru> outputs = manager()->localOutputInfos();
    ASSERT_FALSE(outputs.isEmpty());
    marker()->showMarks();
    ASSERT_EQ(marker()->shownMarks().size(), outputs.size());
    OvMarkScreen *first = marker()->shownMarks().at(0);
    const QRect r = outputs[0].sysrect;
    EXPECT_EQ(first->geometry(), QRect(r.right() - 495, r.bottom() - 341, 420, 300));
    EXPECT_EQ(first->index(), 1);
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(first->form().detailFrame->isVisibleTo(first));
    EXPECT_EQ(first->form().label_index->text(), OvMarkScreen::detailText(QStringLiteral("屏幕 : "), QStringLiteral("1")));
    EXPECT_EQ(net.sent, QStringList{QStringLiteral("wall 10012 true")});

    marker()->showMarks();
    EXPECT_EQ(marker()->shownMarks().first(), first) << "shown marks stay";
    EXPECT_EQ(net.sent.size(), 1) << "and nothing is sent again";
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(marker()->isShowing()) << "a click does not close a mark";

    marker()->hideMarks();
    EXPECT_FALSE(marker()->isShowing());
    EXPECT_EQ(net.sent.last(), QStringLiteral("wall 10012 false"));
}

TEST_F(MarkerTest, CaptionsAreGreyAndValuesWhite)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("EquipmentName"), QStringLiteral("Hall <A>"));
    marker()->showMarks();
    const OvMarkScreenUi &form = marker()->shownMarks().at(0)->form();
    EXPECT_EQ(form.label_version->text(), QStringLiteral("<font color = #bbbbbb>版本 : </font><font color = #eeeeee>%1</font>")
                                              .arg(OvProductInfo::current().version.toHtmlEscaped()));
    EXPECT_EQ(form.label_machine->text(),
              QStringLiteral("<font color = #bbbbbb>设备名称 : </font><font color = #eeeeee>Hall &lt;A&gt;</font>"));
    EXPECT_TRUE(form.label_ip->text().startsWith(QStringLiteral("<font color = #bbbbbb>IP : </font>")));
}

TEST_F(MarkerTest, ADisplayChangeRebuildsShownMarksOnlyAndOnlyAMasterTellsItsStations)
{
    emit OvScreenDetector::instance()->screenCountChanged(2);
    EXPECT_FALSE(marker()->isShowing());
    EXPECT_TRUE(net.sent.isEmpty());
    marker()->showMarks();
    OvMarkScreen *before = marker()->shownMarks().at(0);
    (void)before;
    net.sent.clear();
    emit OvScreenDetector::instance()->screenCountChanged(2);
    EXPECT_TRUE(marker()->isShowing());
    EXPECT_EQ(net.sent, (QStringList{QStringLiteral("wall 10012 false"), QStringLiteral("wall 10012 true")}));

    marker()->hideMarks();
    net.sent.clear();
    net.role = 16;
    marker()->showMarks();
    net.core = false;
    net.role = 2;
    marker()->hideMarks();
    EXPECT_TRUE(net.sent.isEmpty()) << "a display station, or a master without a core, changes only its own marks";
}

TEST_F(MarkerTest, Message10012IsObeyedOnlyFromAProvenMaster)
{
    OvDataPack show;
    show.setValue(QStringLiteral("bShow"), true);
    EXPECT_FALSE(marker()->takeShowMessage(show, OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, false}));
    EXPECT_FALSE(marker()->takeShowMessage(show, OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 1, true}));
    EXPECT_FALSE(marker()->isShowing());
    EXPECT_TRUE(marker()->takeShowMessage(show, OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, true}));
    EXPECT_TRUE(marker()->isShowing());
    OvDataPack hide;
    hide.setValue(QStringLiteral("bShow"), false);
    EXPECT_TRUE(marker()->takeShowMessage(hide, OvCMD::CommandOrigin{QStringLiteral("127.0.0.1"), 2, true}));
    EXPECT_FALSE(marker()->isShowing());
}

// The marks' side, on the private display.
TEST_F(MonitorManagerTest, MarksChild)
{
    const QString shotPath = qEnvironmentVariable(kShotVariable);
    if (shotPath.isEmpty())
        GTEST_SKIP() << "runs only on the private display of the read-back below";
    manager()->setRegistry(std::make_shared<XMonitorRegistry>());
    ASSERT_EQ(manager()->localOutputInfos().size(), 2);
    OvMonitorMarker::instance()->showMarks();
    for (OvMarkScreen *mark : OvMonitorMarker::instance()->shownMarks())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mark, 10000));
    QImage shot;
    OvTest::turnEventsUntil([&] {
        shot = grabRoot();
        return showsMarkAt(shot, 1424, 738) && showsMarkAt(shot, 3344, 738);
    }, 20000);
    ASSERT_TRUE(shot.save(shotPath));
    OvMonitorMarker::instance()->hideMarks();
    manager()->setRegistry(registry);
}

TEST_F(MonitorManagerTest, TwoMonitorsOfAPrivateXDisplayShowMarksOneAndTwoWhereTheyBelong)
{
    if (!qEnvironmentVariableIsEmpty(kShotVariable))
        GTEST_SKIP();
    TestXScreen screen(3840, 1080);
    if (!screen.ready())
        GTEST_SKIP() << "no Xvfb";
    ASSERT_TRUE(screen.addMonitor("LEFT", 0, 0, 1920, 1080));
    ASSERT_TRUE(screen.addMonitor("RIGHT", 1920, 0, 1920, 1080));
    QTemporaryDir dir;
    const QString shotPath = dir.filePath(QStringLiteral("marks.png"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kShotVariable), shotPath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*.MarksChild")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    const QImage shot(shotPath);
    if (!qEnvironmentVariableIsEmpty("OV_MARKS_KEEP"))
        shot.save(qEnvironmentVariable("OV_MARKS_KEEP"));
    ASSERT_EQ(shot.size(), QSize(3840, 1080));
    EXPECT_TRUE(showsMarkAt(shot, 1424, 738)) << "mark 1";
    EXPECT_TRUE(showsMarkAt(shot, 3344, 738)) << "mark 2";
}
