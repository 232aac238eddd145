// The inspector's client in the inspected program, against a real
// inspector: it keeps trying until the inspector listens, watches the
// top-level widgets while capture is on and reports the widget under a
// point with its place, size and texts.
#include "QSpyTestSupport.h"

#include "features/diagnostics/QSpy.h"

#include "features/diagnostics/QSpyButton.h"

#include <QLabel>
#include <QLocalServer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace QSpyClientTests {

class QSpyClientTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocalServer::removeServer(QSpyServer::defaultServerName()); }
};

TEST_F(QSpyClientTest, ConnectsOnceTheInspectorListensAndFollowsItsCaptureState)
{
    QSpy client;
    OvTest::turnEventsFor(200);
    EXPECT_FALSE(client.isConnected());
    QSpyServer server;
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isConnected(); }, QSpy::reconnectMs * 4));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvane"));
    window.show();
    QTest::mouseClick(server.button(), Qt::LeftButton);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isCapturing(); }, 5000));
    bool watchesWindow = false;
    bool watchesOverlay = false;
    for (const QPointer<QWidget> &watched : client.watchedWidgets()) {
        watchesWindow |= watched == &window;
        watchesOverlay |= watched == &server;
    }
    EXPECT_TRUE(watchesWindow);
    EXPECT_FALSE(watchesOverlay);
    QTest::mouseClick(server.button(), Qt::LeftButton);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !client.isCapturing(); }, 5000));
    EXPECT_TRUE(client.watchedWidgets().isEmpty());
}

TEST_F(QSpyClientTest, ReportsTheWidgetUnderAPointWithItsPlaceSizeAndTexts)
{
    QSpyServer server;
    QSpy client;
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isConnected(); }, QSpy::reconnectMs * 4));
    QWidget window;
    window.setWindowTitle(QStringLiteral("节目"));
    window.setGeometry(100, 120, 400, 300);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("stage"), &window);
    label->setObjectName(QStringLiteral("stageEditor_1"));
    label->setMinimumHeight(200);
    layout->addWidget(label);
    window.show();
    OvTest::turnEventsFor(50);
    QTest::mouseClick(server.button(), Qt::LeftButton);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isCapturing(); }, 5000));

    const QPoint inside = label->mapToGlobal(label->rect().center());
    EXPECT_EQ(client.widgetAt(inside), label);
    EXPECT_EQ(client.widgetAt(QPoint(5, 5)), nullptr);
    const int before = server.recordCount();
    client.report(client.widgetAt(inside));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.recordCount() > before; }, 5000));
    EXPECT_TRUE(server.hasCapture());
    EXPECT_EQ(server.reportedRect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
    EXPECT_EQ(server.reportedText(0), QStringLiteral("QLabel"));
    EXPECT_EQ(server.reportedText(1), QStringLiteral("stageEditor_1"));
    EXPECT_EQ(server.reportedText(2), QStringLiteral("节目"));
    EXPECT_EQ(client.lastWidget(), label);
    delete label;
    EXPECT_EQ(client.lastWidget(), nullptr);
}

TEST_F(QSpyClientTest, AClientWhoseInspectorWentStopsCapturingAndConnectsToTheNextOne)
{
    QSpy client;
    auto server = std::make_unique<QSpyServer>();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isConnected(); }, QSpy::reconnectMs * 4));
    QTest::mouseClick(server->button(), Qt::LeftButton);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return client.isCapturing(); }, 5000));
    server.reset();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !client.isConnected(); }, 5000));
    EXPECT_FALSE(client.isCapturing());
    server = std::make_unique<QSpyServer>();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return client.isConnected(); }, QSpy::reconnectMs * 4));
}

} // namespace QSpyClientTests
