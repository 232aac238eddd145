// The inspector's overlay on a private Xvfb display, driven with the
// display's pointer (xdotool): only the button takes input, so a click
// beside it reaches the window below the overlay; a drag moves the button,
// its input area goes with it, and capture stays as it was.
#include "features/diagnostics/QSpyButton.h"
#include "features/diagnostics/QSpyServer.h"
#include "screen/OvInputShape.h"
#include "support/OvWaitUntil.h"
#include "support/OvXvfbChildRun.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace QSpyServerX11Tests {

bool xdotool(const QStringList &arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    OvTest::turnEventsFor(80);
    return code == 0;
}

bool pointerTo(const QPoint &at)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

class Presses : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

QRegion buttonArea(QSpyServer &server)
{
    return QRegion(server.button()->geometry());
}

TEST(QSpyServerOnX11, OnlyTheButtonTakesInputAndADragTakesItsInputAreaAlong)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("QSpyServerOnX11.DISABLED_OnDisplay"), 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST(QSpyServerOnX11, DISABLED_OnDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    Presses below;
    below.setWindowFlags(Qt::FramelessWindowHint);
    below.setGeometry(0, 0, 1280, 800);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    QSpyServer server;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&server));
    OvTest::turnEventsFor(200);
    EXPECT_EQ(OvInputShape::inputArea(server.windowHandle()), buttonArea(server));

    // Beside the button: the window below takes the press.
    ASSERT_TRUE(pointerTo(QPoint(700, 500)));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return below.presses == 1; }, 3000));

    // On the button: a click turns capture on, and the window below sees none.
    ASSERT_TRUE(pointerTo(QPoint(425, 325)));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return server.isCapturing(); }, 3000));
    EXPECT_EQ(below.presses, 1);

    // A drag moves the button and its input area, and is no click.
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(pointerTo(QPoint(425 + 40 * step, 325 + 20 * step)));
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return server.button()->pos() == QPoint(600, 400); }, 3000))
        << server.button()->x() << "," << server.button()->y();
    EXPECT_TRUE(server.isCapturing());
    EXPECT_EQ(OvInputShape::inputArea(server.windowHandle()), buttonArea(server));
    ASSERT_TRUE(pointerTo(QPoint(425, 325)));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return below.presses == 2; }, 3000)) << "the old place lets clicks through";
    QLocalServer::removeServer(QSpyServer::defaultServerName());
}

} // namespace QSpyServerX11Tests
