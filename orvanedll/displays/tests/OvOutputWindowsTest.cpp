// Every open output of this machine in a simulated monitor window of the
// manager's pool: where the window stands for the machine's displays, that
// it comes with the output (added, loaded, opened) and goes with it
// (removed, closed, the project's clearAll), and that it follows displays
// that come and go as Qt reports them.
#include "MonitorManagerFixture.h"
#include "PluggedScreen.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvOutputWindowPlace.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

using namespace MonitorTest;

namespace {

st_MonitorInfoStru outputOn(const QString &name, const QRect &area, const QString &device)
{
    st_MonitorInfoStru r = record(name, rect(0, 0, area.width(), area.height()));
    r.guid = QStringLiteral("{out-%1}").arg(name);
    r.sysrect = area;
    r.outputrect = QRect(QPoint(0, 0), area.size());
    r.edid = device;
    r.address = QStringLiteral("127.0.0.1");
    return r;
}

// An output of the add-output dialog's "无" row: a size and no display.
st_MonitorInfoStru unboundOutput(const QString &name, const QSize &size)
{
    st_MonitorInfoStru r = record(name, rect(0, 0, size.width(), size.height()));
    r.guid = QStringLiteral("{out-%1}").arg(name);
    r.iBindPort = -1;
    return r;
}

const QList<st_SystemDisplayStru> twoDisplays = {display(0, 0, 1920, 1080, QStringLiteral("MAIN")),
                                                 display(1920, 0, 1920, 1080, QStringLiteral("SIDE"))};

struct OutputWindowsTest : MonitorManagerTest
{
    void SetUp() override
    {
        MonitorManagerTest::SetUp();
        OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), false);
    }
    static OvAnalogMonitor *windowOf(OvMonitorItem *output) { return output ? output->bindedAnalog() : nullptr; }
    static QRect shownAt(OvMonitorItem *output)
    {
        QApplication::processEvents();
        OvAnalogMonitor *window = windowOf(output);
        return window && window->isVisible() ? window->geometry() : QRect();
    }
};

} // namespace

TEST(OutputWindowPlace, AnOutputsWindowStandsOverItsAreaOrOnTheMainDisplay)
{
    const st_MonitorInfoStru side = outputOn(QStringLiteral("Side"), QRect(1920, 0, 1920, 1080), QStringLiteral("SIDE"));
    const st_MonitorInfoStru big = unboundOutput(QStringLiteral("Big"), QSize(2560, 1440));
    const QList<st_SystemDisplayStru> swapped = {display(1920, 0, 1920, 1080, QStringLiteral("MAIN")),
                                                 display(0, 0, 1920, 1080, QStringLiteral("SIDE"))};
    const QList<st_SystemDisplayStru> mainOnly = {twoDisplays.first()};
    struct Case
    {
        const char *what;
        st_MonitorInfoStru output;
        QList<st_SystemDisplayStru> displays;
        QRect current;
        QRect want;
    };
    const Case cases[] = {
        {"over its area", side, twoDisplays, {}, QRect(1920, 0, 1920, 1080)},
        {"its display moved to the left", side, swapped, {}, QRect(0, 0, 1920, 1080)},
        {"a part of its display: where it lies", outputOn(QStringLiteral("Part"), QRect(2000, 100, 640, 360),
                                                          QStringLiteral("SIDE")), twoDisplays, {},
         QRect(2000, 100, 640, 360)},
        {"its display gone: centred on the main one, at its size", outputOn(QStringLiteral("Half"), QRect(1920, 0, 960, 540), QStringLiteral("SIDE")),
         mainOnly, {}, QRect(480, 270, 960, 540)},
        {"no display: centred on the main one", unboundOutput(QStringLiteral("Free"), QSize(800, 450)), twoDisplays,
         {}, QRect(560, 315, 800, 450)},
        {"dragged by the operator: stays", unboundOutput(QStringLiteral("Free"), QSize(800, 450)), twoDisplays,
         QRect(2000, 100, 800, 450), QRect(2000, 100, 800, 450)},
        {"dragged off every display: back on the main one", unboundOutput(QStringLiteral("Free"), QSize(800, 450)),
         twoDisplays, QRect(5000, 100, 800, 450), QRect(560, 315, 800, 450)},
        {"larger than the main display: from its corner", big, twoDisplays, {}, QRect(0, 0, 2560, 1440)},
        {"no size and no display: the window's own size", unboundOutput(QStringLiteral("None"), QSize(0, 0)),
         twoDisplays, {}, QRect(721, 366, 477, 347)},
        {"no displays known", unboundOutput(QStringLiteral("Free"), QSize(800, 450)), {}, {}, QRect(0, 0, 800, 450)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvOutputWindowPlace::windowRect(c.output, c.displays, 1.0, c.current), c.want) << c.what;
    EXPECT_EQ(OvOutputWindowPlace::restoredRect(side, swapped), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(OvOutputWindowPlace::restoredRect(big, twoDisplays), QRect(0, 0, 2560, 1440));
}

TEST_F(OutputWindowsTest, AnAddedOutputIsShownOverItsAreaAndItsWindowGoesWithIt)
{
    registry->useDisplays(twoDisplays);
    OvMonitorItem *output =
        manager()->addMonitor(outputOn(QStringLiteral("Side"), QRect(1920, 0, 1920, 1080), QStringLiteral("SIDE")));
    ASSERT_TRUE(output);
    ASSERT_EQ(manager()->analogMonitorsInUse().size(), 1);
    EXPECT_EQ(manager()->analogMonitorsInUse().first()->boundOutput(), output);
    EXPECT_EQ(shownAt(output), QRect(1920, 0, 1920, 1080));
    EXPECT_EQ(windowOf(output)->windowTitle(), QStringLiteral("Side"));

    const QPointer<OvAnalogMonitor> window = windowOf(output);
    EXPECT_TRUE(manager()->removeMonitor(output));
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());
    EXPECT_TRUE(window.isNull()) << "released from the pool";
}

TEST_F(OutputWindowsTest, AnOutputOfNoDisplayIsShownAtItsSizeOnTheMainDisplay)
{
    registry->useDisplays(twoDisplays);
    OvMonitorItem *output = manager()->addMonitor(unboundOutput(QStringLiteral("Free"), QSize(800, 450)));
    EXPECT_EQ(shownAt(output), QRect(560, 315, 800, 450));

    // Where the operator drags it, it stays when the output changes.
    windowOf(output)->move(2100, 200);
    manager()->showOutputWindow(output);
    EXPECT_EQ(shownAt(output), QRect(2100, 200, 800, 450));
}

TEST_F(OutputWindowsTest, ClosingAnOutputReleasesItsWindowAndOpeningItBringsOneBack)
{
    registry->useDisplays(twoDisplays);
    OvMonitorItem *output =
        manager()->addMonitor(outputOn(QStringLiteral("Side"), QRect(1920, 0, 1920, 1080), QStringLiteral("SIDE")));
    manager()->setAllEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(windowOf(output), nullptr);
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());

    manager()->setAllEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(shownAt(output), QRect(1920, 0, 1920, 1080));

    st_MonitorInfoStru remote = outputOn(QStringLiteral("Far"), QRect(0, 0, 1920, 1080), QStringLiteral("MAIN"));
    remote.address = QStringLiteral("10.0.0.7");
    EXPECT_EQ(windowOf(manager()->addMonitor(remote)), nullptr) << "shown by its own display station";
}

TEST_F(OutputWindowsTest, LoadedOutputsAreShownAndTheProjectsCloseLeavesNoWindow)
{
    registry->useDisplays(twoDisplays);
    manager()->addMonitor(outputOn(QStringLiteral("Main"), QRect(0, 0, 1920, 1080), QStringLiteral("MAIN")));
    manager()->addMonitor(outputOn(QStringLiteral("Side"), QRect(1920, 0, 1920, 1080), QStringLiteral("SIDE")));
    OvDataPack stored = manager()->toPack();
    OvDataPack layout;
    layout.appendChild(stored);
    manager()->clearAll();
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());

    manager()->loadPack(layout);
    ASSERT_EQ(manager()->monitorCount(), 2);
    EXPECT_EQ(manager()->analogMonitorsInUse().size(), 2);
    EXPECT_EQ(shownAt(manager()->monitors().at(0)), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(shownAt(manager()->monitors().at(1)), QRect(1920, 0, 1920, 1080));

    manager()->clearAll();
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<OvAnalogMonitor *>(widget) && widget->isVisible()) << "a window left shown";
}

TEST_F(OutputWindowsTest, TheWindowsFollowADisplayThatGoesAndComesBack)
{
    QScreen *main = QGuiApplication::primaryScreen();
    ASSERT_TRUE(main);
    const QRect mainArea = main->geometry();
    const QRect sideArea(mainArea.right() + 1, 0, 1280, 720);
    auto plug = [](const QRect &area) {
        QWindowSystemInterface::handleScreenAdded(new PluggedScreen(QStringLiteral("SIDE"), area));
    };
    const int desktop = QGuiApplication::screens().size();
    auto displaysSettle = [this, desktop](int plugged) {
        return QTest::qWaitFor([&] { return manager()->systemDisplays().size() == desktop + plugged; }, 5000);
    };
    plug(sideArea);
    ASSERT_TRUE(displaysSettle(1));
    OvMonitorItem *output = manager()->addMonitor(outputOn(QStringLiteral("Side"), sideArea, QStringLiteral("SIDE")));
    EXPECT_EQ(shownAt(output), sideArea);

    QScreen *side = QGuiApplication::screens().last();
    QWindowSystemInterface::handleScreenRemoved(side->handle());
    ASSERT_TRUE(displaysSettle(0));
    // Larger than the main display: from its corner, to be dragged.
    EXPECT_EQ(shownAt(output), QRect(mainArea.topLeft(), sideArea.size()));

    const QRect lower = sideArea.translated(0, 100);
    plug(lower);
    ASSERT_TRUE(displaysSettle(1));
    EXPECT_EQ(shownAt(output), lower) << "back over its display, where it stands now";
    QWindowSystemInterface::handleScreenRemoved(QGuiApplication::screens().last()->handle());
    ASSERT_TRUE(displaysSettle(0));
}

TEST_F(OutputWindowsTest, AnOutputOnADenseDisplayIsShownAtThatDisplaysPixelRatio)
{
    const int desktop = QGuiApplication::screens().size();
    const QRect area(QGuiApplication::primaryScreen()->geometry().right() + 1, 0, 2880, 1620);
    QWindowSystemInterface::handleScreenAdded(new PluggedScreen(QStringLiteral("DENSE"), area, 1.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager()->systemDisplays().size() == desktop + 1; }, 5000));
    st_MonitorInfoStru dense = outputOn(QStringLiteral("Dense"), area, QStringLiteral("DENSE"));
    dense.iBindPort = 0; // the main display's number: the ratio is the output's own display's
    OvMonitorItem *output = manager()->addMonitor(dense);
    EXPECT_EQ(shownAt(output), QRect(area.topLeft(), QSize(1920, 1080)));
    QWindowSystemInterface::handleScreenRemoved(QGuiApplication::screens().last()->handle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager()->systemDisplays().size() == desktop; }, 5000));
}

TEST_F(OutputWindowsTest, AWindowLetsGoOfAnOutputDeletedBehindTheManagersBack)
{
    registry->useDisplays(twoDisplays);
    OvMonitorItem *output =
        manager()->addMonitor(outputOn(QStringLiteral("Side"), QRect(1920, 0, 1920, 1080), QStringLiteral("SIDE")));
    const QPointer<OvAnalogMonitor> window = windowOf(output);
    ASSERT_TRUE(window);
    // The host hands in another registry; the old one deletes its outputs.
    manager()->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    registry.reset();
    ASSERT_TRUE(window) << "still the pool's";
    EXPECT_EQ(window->boundOutput(), nullptr);
    EXPECT_FALSE(window->isVisible());
    manager()->clearAll();
    EXPECT_TRUE(window.isNull()) << "a window that shows nothing is not kept";
}

TEST_F(OutputWindowsTest, TheWindowsStayOnTopAsTheSettingChangesWhereTheyStand)
{
    registry->useDisplays(twoDisplays);
    OvMonitorItem *output = manager()->addMonitor(unboundOutput(QStringLiteral("Free"), QSize(800, 450)));
    OvAnalogMonitor *window = windowOf(output);
    window->move(100, 100);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    for (const bool top : {true, false}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), top);
        OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("OutputTop")}, false);
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), top);
        EXPECT_EQ(shownAt(output), QRect(100, 100, 800, 450)) << "where the operator put it";
    }
}
