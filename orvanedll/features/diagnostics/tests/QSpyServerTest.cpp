// The widget inspector's window over a real local socket: capture state
// sent to clients, capture records outlined, records split across reads,
// malformed records dropping their sender, the button's click and drag, the
// stale socket and the user-only listen.
#include "QSpyTestSupport.h"

#include "features/diagnostics/QSpyButton.h"
#include "smallwidgets/OvMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalServer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace QSpyServerTests {

using QSpyTestSupport::Client;
using QSpyTestSupport::bytesOf;
using QSpyTestSupport::captureRecord;

// Red pixels of the dotted outline on the rectangle's edges.
int outlinePixels(const QImage &picture, const QRect &rect)
{
    int red = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y : {rect.top(), rect.bottom()}) {
            const QRgb pixel = picture.pixel(x, y);
            red += qAlpha(pixel) > 0 && qRed(pixel) > 180 && qGreen(pixel) < 80;
        }
    }
    return red;
}

int visiblePixels(const QImage &picture)
{
    int seen = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            seen += qAlpha(picture.pixel(x, y)) > 0;
    return seen;
}

// The overlay less its button, as it is painted.
QImage paintedWithoutButton(QSpyServer &server)
{
    server.button()->hide();
    QImage picture = server.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    server.button()->show();
    return picture;
}


class QSpyServerTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocalServer::removeServer(QSpyServer::defaultServerName()); }
};

TEST_F(QSpyServerTest, AClientConnectingWhileCaptureIsOnIsToldTrueFirstAndOneConnectingWhileOffNothing)
{
    QSpyServer server;
    ASSERT_TRUE(server.listenError().isEmpty()) << qPrintable(server.listenError());
    Client early;
    ASSERT_TRUE(early.connectTo(server));
    OvTest::turnEventsFor(100);
    EXPECT_TRUE(early.received().isEmpty());

    QTest::mouseClick(server.button(), Qt::LeftButton);
    ASSERT_TRUE(server.isCapturing());
    EXPECT_EQ(server.button()->text(), QStringLiteral("取消"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return early.socket->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(early.received(), QList<bool>{true});

    Client late;
    ASSERT_TRUE(late.connectTo(server));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return late.socket->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(late.received(), QList<bool>{true});

    QTest::mouseClick(server.button(), Qt::LeftButton);
    EXPECT_FALSE(server.isCapturing());
    EXPECT_EQ(server.button()->text(), QStringLiteral("捕捉"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return late.socket->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(late.received(), QList<bool>{false});
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return early.socket->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(early.received(), QList<bool>{false});

    // A client that goes is dropped; the others are still told.
    early.socket->disconnectFromServer();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.clientCount() == 1; }, 5000));
    QTest::mouseClick(server.button(), Qt::LeftButton);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return late.socket->bytesAvailable() > 0; }, 5000));
    EXPECT_EQ(late.received(), QList<bool>{true});
}

TEST_F(QSpyServerTest, ACaptureRecordIsOutlinedWithItsPlaceAndSizeWhileCaptureIsOn)
{
    QSpyServer server;
    server.resize(900, 700);
    Client client;
    ASSERT_TRUE(client.connectTo(server));
    const QRect rect(120, 80, 320, 180);
    client.send(bytesOf(captureRecord(rect)));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 1; }, 5000));
    EXPECT_TRUE(server.hasCapture());
    EXPECT_EQ(server.reportedRect(), rect);
    EXPECT_EQ(server.reportedText(0), QStringLiteral("QLabel"));
    EXPECT_EQ(server.reportedText(2), QStringLiteral("Orvane"));
    EXPECT_EQ(server.outlineText(), QStringLiteral("[120,80,320,180]"));
    // Capture off: nothing but the button is painted.
    EXPECT_EQ(visiblePixels(paintedWithoutButton(server)), 0);

    QTest::mouseClick(server.button(), Qt::LeftButton);
    const QImage on = paintedWithoutButton(server);
    EXPECT_GT(outlinePixels(on, rect), rect.width() / 2);
    // The text sits in the rectangle's middle.
    QImage middle = on.copy(QRect(rect.center() - QPoint(60, 10), QSize(120, 20)));
    EXPECT_GT(visiblePixels(middle), 0);
    EXPECT_EQ(visiblePixels(on.copy(QRect(rect.right() + 10, rect.bottom() + 10, 200, 200))), 0);

    // A report without a widget hides the outline but keeps the last place.
    QSpyRecord none;
    none.tag = QStringLiteral("capture");
    client.send(bytesOf(none));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 2; }, 5000));
    EXPECT_FALSE(server.hasCapture());
    EXPECT_EQ(server.reportedRect(), rect);
    EXPECT_EQ(visiblePixels(paintedWithoutButton(server)), 0);

    // Turning capture off and on again shows the old rectangle until a new
    // report comes.
    client.send(bytesOf(captureRecord(rect)));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 3; }, 5000));
    QTest::mouseClick(server.button(), Qt::LeftButton);
    EXPECT_EQ(visiblePixels(paintedWithoutButton(server)), 0);
    QTest::mouseClick(server.button(), Qt::LeftButton);
    EXPECT_GT(outlinePixels(paintedWithoutButton(server), rect), rect.width() / 2);
}

// Counts the overlay's paints.
class PaintCount : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(QSpyServerTest, ARecordOfAnotherTagIsCountedAndRepaintsWithoutChangingTheCapture)
{
    QSpyServer server;
    Client client;
    ASSERT_TRUE(client.connectTo(server));
    const QRect rect(10, 20, 30, 40);
    client.send(bytesOf(captureRecord(rect)));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 1; }, 5000));
    OvTest::turnEventsFor(50);
    PaintCount count;
    server.installEventFilter(&count);
    QSpyRecord other;
    other.tag = QStringLiteral("hello");
    client.send(bytesOf(other));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 2; }, 5000));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return count.paints > 0; }, 5000));
    EXPECT_TRUE(server.hasCapture());
    EXPECT_EQ(server.reportedRect(), rect);
}

TEST_F(QSpyServerTest, ARecordSplitAcrossWritesIsReadWholeAndSeveralInOneWriteEach)
{
    QSpyServer server;
    Client client;
    ASSERT_TRUE(client.connectTo(server));
    const QByteArray whole = bytesOf(captureRecord(QRect(7, 8, 9, 10), QStringLiteral("界面")));
    for (int cut : {1, 4, 9, whole.size() - 1}) {
        const int before = server.recordCount();
        client.send(whole.left(cut));
        OvTest::turnEventsFor(30);
        EXPECT_EQ(server.recordCount(), before) << cut;
        client.send(whole.mid(cut));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == before + 1; }, 5000)) << cut;
        EXPECT_EQ(server.reportedRect(), QRect(7, 8, 9, 10));
        EXPECT_EQ(server.reportedText(0), QStringLiteral("界面"));
    }
    const int before = server.recordCount();
    client.send(bytesOf(captureRecord(QRect(1, 1, 5, 5))) + whole);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == before + 2; }, 5000));
    EXPECT_EQ(server.reportedRect(), QRect(7, 8, 9, 10));
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(QSpyServerTest, AClientSendingAMalformedRecordIsDroppedAndTheOthersStay)
{
    struct Row
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray oversized;
    {
        QDataStream out(&oversized, QIODevice::WriteOnly);
        out << QStringLiteral("capture") << true << QPoint(1, 1) << QSize(2, 2) << QString(2049, QLatin1Char('x'));
    }
    const QByteArray oddLength = QByteArray::fromHex("00000003616263");
    const Row rows[] = {{"a text above 4 KiB", oversized}, {"a text of odd length", oddLength}};
    for (const Row &row : rows) {
        QSpyServer server;
        Client good;
        Client bad;
        ASSERT_TRUE(good.connectTo(server));
        ASSERT_TRUE(bad.connectTo(server));
        bad.send(row.bytes);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.droppedClients() == 1; }, 5000)) << row.what;
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return bad.socket->state() == QLocalSocket::UnconnectedState; }, 5000))
            << row.what;
        EXPECT_EQ(server.clientCount(), 1) << row.what;
        EXPECT_EQ(server.recordCount(), 0) << row.what;
        good.send(bytesOf(captureRecord(QRect(3, 3, 4, 4))));
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() == 1; }, 5000)) << row.what;
    }
}

TEST_F(QSpyServerTest, ADragOfTheButtonMovesItWithoutTogglingAndAClickToggles)
{
    QSpyServer server;
    QSpyButton *button = server.button();
    EXPECT_EQ(button->geometry(), QRect(400, 300, 50, 50));
    EXPECT_EQ(button->text(), QStringLiteral("捕捉"));
    QSignalSpy pressed(button, &QSpyButton::pressed);
    const QPoint grab(20, 25);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(30, 40), button->mapToGlobal(grab) + QPoint(30, 40), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, grab);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(server.isCapturing());
    EXPECT_EQ(button->pos(), QPoint(430, 340));
    EXPECT_EQ(button->stateBits() & (QSpyButton::Held | QSpyButton::Dragged), 0);

    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, grab);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(server.isCapturing());
    // Another mouse button is no click.
    QTest::mouseClick(button, Qt::RightButton, Qt::NoModifier, grab);
    EXPECT_TRUE(server.isCapturing());
}

TEST_F(QSpyServerTest, TheMenusExitDeletesTheInspector)
{
    QPointer<QSpyServer> server = new QSpyServer;
    auto *exit = qobject_cast<QAction *>(server->menu()->itemObject(QStringLiteral("退出")));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(server.isNull());
}

TEST_F(QSpyServerTest, AStaleSocketIsTakenOverAndALiveInspectorsIsLeftAlone)
{
    const QString path = QDir(QDir::tempPath()).filePath(QSpyServer::defaultServerName());
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    {
        QSpyServer server;
        EXPECT_TRUE(server.listenError().isEmpty()) << qPrintable(server.listenError());
        // Only this user may connect.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
    }
    QLocalServer live;
    ASSERT_TRUE(live.listen(QSpyServer::defaultServerName()));
    QSpyServer second;
    EXPECT_FALSE(second.listenError().isEmpty()) << qPrintable(second.listenError());
    EXPECT_FALSE(second.button()->toolTip().isEmpty());
    QLocalSocket probe;
    probe.connectToServer(QSpyServer::defaultServerName());
    EXPECT_TRUE(probe.waitForConnected(2000));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return live.hasPendingConnections(); }, 5000));
}

} // namespace QSpyServerTests
