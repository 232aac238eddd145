// The simulated monitor as a window: its size within the pixel budget, its
// place on the output's desktop area (pixel ratio, partial output), the lock
// that stops dragging, the menu's restore, the click-to-play double click,
// and keys and close requests that do nothing.
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTest>

using namespace MonitorTest;

namespace {

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(AnalogMonitorWindow, SizesStayWithinThePixelBudget)
{
    struct Case { QSize in; QSize out; };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}}, {{3840, 2160}, {3840, 2160}}, {{7680, 4320}, {3840, 2160}},
        {{7680, 1000}, {7680, 1000}}, {{9000, 1000}, {8294, 1000}}, {{1000, 9000}, {1000, 8294}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvAnalogMonitor::fitToPixelBudget(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(AnalogMonitorWindow, TheOutputsDesktopRectangleByPixelRatioAndPart)
{
    st_MonitorInfoStru record;
    record.sysrect = QRect(0, 0, 1920, 1080);
    EXPECT_EQ(OvAnalogMonitor::outputRect(record, 1.5), QRect(0, 0, 1280, 720));
    EXPECT_EQ(OvAnalogMonitor::outputRect(record, 1.0), QRect(0, 0, 1920, 1080));
    record.sysrect = QRect(1920, 0, 1920, 1080);
    record.bPartOutput = true;
    record.outputrect = QRect(100, 50, 800, 600);
    EXPECT_EQ(OvAnalogMonitor::outputRect(record, 1.0), QRect(2020, 50, 800, 600));
}

TEST_F(MonitorManagerTest, AnOutputsWindowCoversItsAreaAndTheLockStopsTheDrag)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), false);
    st_MonitorInfoStru r = record(QStringLiteral("Hall"), rect(0, 0, 1920, 1080));
    r.guid = QStringLiteral("{out-hall}");
    r.sysrect = QRect(100, 60, 640, 360);
    OvMonitorItem *output = manager()->addMonitor(r);
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), QRect(100, 60, 640, 360));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);

    OvAnalogMonitor::setLocked(true);
    EXPECT_EQ(window->menuTexts(), (QStringList{QStringLiteral("解锁窗口"), QStringLiteral("还原")}));
    sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->pos(), QPoint(100, 60)) << "locked: no drag";

    OvAnalogMonitor::setLocked(false);
    EXPECT_EQ(window->menuTexts().first(), QStringLiteral("锁定窗口"));
    sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->pos(), QPoint(150, 90)) << "a drag moves it";
    window->restoreOutputGeometry();
    EXPECT_EQ(window->geometry(), QRect(100, 60, 640, 360));

    // Keys and close requests leave it as it is.
    QTest::keyClick(window, Qt::Key_Escape);
    QCloseEvent close;
    QApplication::sendEvent(window, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->isVisible());

    // A double click opens the click-to-play page, unless Alt is held.
    OvBusRecorder bus{OvAnalogMonitor::clickToPlayMessage};
    sendMouse(window, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(bus.ids.isEmpty());
    sendMouse(window, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bus.ids, QList<int>{OvAnalogMonitor::clickToPlayMessage});
}

TEST_F(MonitorManagerTest, RestoreWithoutAnOutputDoesNothing)
{
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->setGeometry(10, 10, 50, 50);
    window->restoreOutputGeometry();
    EXPECT_EQ(window->geometry(), QRect(10, 10, 50, 50));
}

TEST_F(MonitorManagerTest, TheWindowFollowsItsOutputsRecordAndTheCursorSetting)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), false);
    OvConfiger::instance()->setConfigValue(QStringLiteral("MouseHiddenOnOutScreen"), false);
    registry->useDisplays({display(0, 0, 1920, 1080), display(1920, 0, 1920, 1080)});
    st_MonitorInfoStru r = record(QStringLiteral("Hall"), rect(0, 0, 1920, 1080));
    r.guid = QStringLiteral("{out-hall}");
    r.sysrect = QRect(0, 0, 640, 360);
    OvMonitorItem *output = manager()->addMonitor(r);
    OvMonitorItem *other = addOutput(QStringLiteral("Other"), rect(0, 0, 100, 100));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    OvConfiger::instance()->setConfigValue(QStringLiteral("MouseHiddenOnOutScreen"), true);
    OvMsgEngine::instance()->sendMessage(1209, std::any(), false);
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);

    output->getInfo().sysrect = QRect(1920, 0, 800, 450);
    OvMsgEngine::instance()->sendMessage(other, 1203, other, false);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 640, 360)) << "another output's change";
    OvMsgEngine::instance()->sendMessage(output, 1203, output, false);
    EXPECT_EQ(window->geometry(), QRect(1920, 0, 800, 450));
    OvConfiger::instance()->setConfigValue(QStringLiteral("MouseHiddenOnOutScreen"), false);
}

// Behind the player core's pictures the play area is black, whatever the
// window's own background.
TEST_F(MonitorManagerTest, ThePlayAreaIsBlackBehindTheCoresPictures)
{
    OvMonitorItem *output = addOutput(QStringLiteral("Dark"), rect(0, 0, 320, 180));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    window->updatePlayErea(true);
    ASSERT_TRUE(window->playArea()->isVisibleTo(window));
    EXPECT_EQ(window->playArea()->geometry(), window->rect());
    // Drawn over white, so that a background left undrawn shows.
    QImage shown(window->playArea()->size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    window->playArea()->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (const QPoint &at : {QPoint(1, 1), QPoint(shown.width() / 2, shown.height() / 2),
                             QPoint(shown.width() - 2, shown.height() - 2)})
        EXPECT_EQ(shown.pixel(at), qRgb(0, 0, 0)) << "opaque black at " << at.x() << "," << at.y();
}
