// The runner's link and window in this process, with stub pages, against a
// local server standing in for the main program.
#include "StubWebViews.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "runner/OvBrowserControl.h"
#include "runner/OvBrowserRunner.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"

#include <QLabel>
#include <QComboBox>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>
#include <gtest/gtest.h>

namespace browsercontroltest {

using OvTest::turnEventsUntil;

BrowserParams stubParams()
{
    BrowserParams params;
    params.addresses = QStringList{"http://one/", "http://two/"};
    params.currentAddress = "http://two/";
    params.memoryKey = QUuid::createUuid().toString();
    return params;
}

class BrowserControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.listen(QUuid::createUuid().toString(QUuid::WithoutBraces));
        control = std::make_unique<OvBrowserControl>(server.serverName(), stubParams(), linkId);
        ASSERT_TRUE(control->isConnected());
        control->setQuit([this] { ++quits; });
        ASSERT_TRUE(turnEventsUntil([&] { return server.hasPendingConnections(); }, 5000));
        peer = server.nextPendingConnection();
        ASSERT_TRUE(turnEventsUntil([&] { return peer->bytesAvailable() >= linkId.size(); }, 5000));
        EXPECT_EQ(linkId.toLocal8Bit(), peer->read(linkId.size()));
        collect();
    }

    void collect()
    {
        reader.append(peer->readAll());
        QByteArray payload;
        while (reader.next(&payload) == OvEnvelopeReader::Status::Record)
            received.push_back(payload);
    }
    // Writes, then lets the runner read.
    void send(const QByteArray &bytes)
    {
        peer->write(bytes);
        peer->flush();
        turnEventsUntil([] { return false; }, 50);
    }
    bool waitForType(qint32 type, QByteArray *payload)
    {
        return turnEventsUntil([&] {
            collect();
            for (size_t i = 0; i < received.size(); ++i) {
                QDataStream stream(received[i]);
                stream.setVersion(OvRecordEnvelope::streamVersion);
                qint32 found = -1;
                stream >> found;
                if (found == type) {
                    *payload = received[i].mid(4);
                    received.erase(received.begin() + long(i));
                    return true;
                }
            }
            return false;
        }, 5000);
    }
    OvBrowserRunner *window() { return control->window(); }
    StubView *current() { return static_cast<StubView *>(window()->tabs()->currentView()); }

    StubWebViews stubs;
    QLocalServer server;
    QString linkId = QUuid::createUuid().toString();
    std::unique_ptr<OvBrowserControl> control;
    QLocalSocket *peer = nullptr;
    OvEnvelopeReader reader;
    std::vector<QByteArray> received;
    int quits = 0;
};

TEST_F(BrowserControlTest, ReportsReadyWithThePageSizeAndWindow)
{
    QByteArray ready;
    ASSERT_TRUE(waitForType(0, &ready));
    QDataStream stream(ready);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    QString text;
    stream >> text;
    EXPECT_EQ(QStringLiteral("1920X1080X%1").arg(window()->winId()), text);
    EXPECT_TRUE(window()->isParked());
    EXPECT_EQ(QStringLiteral("http://two/"), window()->tabs()->currentUrl()) << "the record's current address";
}

TEST_F(BrowserControlTest, EnvelopesAreHandledInOrderWhateverTheReadsCutThem)
{
    send(OvRecordEnvelope::message(9, true) + OvRecordEnvelope::message(11, QStringLiteral("http://three/")));
    EXPECT_TRUE(current()->muted);
    EXPECT_EQ(QStringLiteral("http://three/"), current()->address);

    const QByteArray url = OvRecordEnvelope::message(11, QStringLiteral("http://four/"));
    send(url.left(url.size() - 1));
    EXPECT_EQ(QStringLiteral("http://three/"), current()->address) << "handled before its end mark";
    send(url.right(1) + "<<<<");
    EXPECT_EQ(QStringLiteral("http://four/"), current()->address);

    // Messages after a Quit in the same read are still handled.
    send(OvRecordEnvelope::message(5) + OvRecordEnvelope::message(9, false));
    EXPECT_EQ(1, quits);
    EXPECT_FALSE(current()->muted);
}

TEST_F(BrowserControlTest, ASettingPhaseRestoresTheMuteStateLastAskedFor)
{
    const struct
    {
        bool mutedBefore;
        bool muteDuringPhase;
        bool mutedAfter;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mutedBefore);
        send(OvRecordEnvelope::message(9, c.mutedBefore));
        send(OvRecordEnvelope::message(14));
        EXPECT_FALSE(current()->muted) << "the page is heard while it is set up";
        EXPECT_FALSE(window()->isParked());
        if (c.muteDuringPhase)
            send(OvRecordEnvelope::message(9, !c.mutedBefore));
        emit window()->settingDone();
        EXPECT_EQ(c.mutedAfter, current()->muted);
        EXPECT_TRUE(window()->isParked());
        QByteArray done;
        ASSERT_TRUE(waitForType(6, &done));
        QDataStream stream(done);
        stream.setVersion(OvRecordEnvelope::streamVersion);
        BrowserParams reported = BrowserParams::empty();
        stream >> reported;
        EXPECT_TRUE(reported.hidden);
        EXPECT_EQ(QStringLiteral("default"), reported.memoryKey);
        EXPECT_EQ((QStringList{"http://one/", "http://two/"}), reported.addresses);
        EXPECT_EQ(QRect(QPoint(0, 0), window()->size()), reported.viewRect);
    }
}

TEST_F(BrowserControlTest, SetVisibleBringsTheWindowOnScreenForEitherValue)
{
    for (bool visible : {false, true}) {
        window()->setOnScreen(false);
        send(OvRecordEnvelope::message(10, visible));
        EXPECT_FALSE(window()->isParked()) << visible;
    }
}

TEST_F(BrowserControlTest, UpdatedParametersRebuildTheTabsButKeepTheFrameMemory)
{
    const QString key = window()->frames().key();
    BrowserParams update;
    update.addresses = QStringList{"http://a/", "http://b/", "http://c/"};
    update.currentAddress = "http://b/";
    update.memoryKey = "another";
    update.pageSize = QSize(100000, 100000);
    send(OvRecordEnvelope::message(13, update));
    EXPECT_EQ(update.addresses, window()->tabs()->tabUrls());
    EXPECT_EQ(QStringLiteral("http://b/"), window()->tabs()->currentUrl());
    EXPECT_EQ(QSize(7680, 4320), window()->pageSize()) << "held to what a frame buffer holds";
    EXPECT_EQ(key, window()->frames().key());
}

TEST_F(BrowserControlTest, PageLoadsAreReportedWithTheTrimmedTitle)
{
    received.clear();
    window()->tabs()->setCurrentIndex(0);
    QByteArray loaded;
    ASSERT_TRUE(waitForType(4, &loaded));
    QDataStream stream(loaded);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    QString title, address;
    QImage picture;
    stream >> title >> picture >> address;
    EXPECT_EQ(QStringLiteral("http://one/"), title);
    EXPECT_EQ(QStringLiteral("http://one/"), address);
    EXPECT_EQ(QSize(1920, 1080), picture.size());
    EXPECT_EQ(qRgba(0x5A, 0x5A, 0x5A, 0x5A), picture.pixel(0, 0));
}

TEST_F(BrowserControlTest, AnEnvelopeThatNeverEndsEndsTheLink)
{
    send(QByteArray(int(OvBrowserControl::receiveCapacity) + 16, 'A'));
    EXPECT_TRUE(turnEventsUntil([&] { return quits == 1; }, 5000));
}

TEST(OvBrowserRunnerWindow, PageSizeTextsChangeThePageOrSayWhyNot)
{
    StubWebViews stubs;
    OvBrowserRunner window(stubParams());
    auto *box = window.findChild<QComboBox *>(QStringLiteral("comboBox"));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(QStringLiteral("1920*1080"), box->currentText());

    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("确认"));
    window.onPageSizeText(QStringLiteral("7681*4320"));
    EXPECT_EQ(1, answers.answered()) << "the refusal is shown";
    EXPECT_EQ(0, answers.timedOut());
    EXPECT_EQ(QSize(1920, 1080), window.pageSize());
    for (const char *ignored : {"0*100", "100", "*"}) {
        window.onPageSizeText(QString::fromLatin1(ignored));
        EXPECT_EQ(QSize(1920, 1080), window.pageSize()) << ignored;
    }
    window.frames().buffer(1)[0] = 1;
    window.onPageSizeText(QStringLiteral("7680*4320"));
    EXPECT_EQ(QSize(7680, 4320), window.pageSize());
    EXPECT_EQ(7680, BrowserFrameHeader::read(window.frames().buffer(1)).width);
    EXPECT_EQ(0, BrowserFrameHeader::read(window.frames().buffer(1)).consumed);
}

TEST(OvBrowserRunnerWindow, WithoutItsOwnFrameMemoryItSaysSoAndWritesNothing)
{
    StubWebViews stubs;
    BrowserParams params = stubParams();
    params.memoryKey = QStringLiteral("default");
    OvBrowserRunner window(params);
    EXPECT_FALSE(window.frames().isReady());
    auto *title = window.findChild<QLabel *>(QStringLiteral("title"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(window.frames().error(), title->text());
    window.writeWholeFrame();
    EXPECT_EQ(nullptr, window.frames().buffer(0));
}

TEST(OvBrowserRunnerWindow, TheShownTabIsHeardAndTheOneLeftIsMuted)
{
    StubWebViews stubs;
    OvBrowserRunner window(stubParams());
    auto *first = static_cast<StubView *>(window.tabs()->viewAt(0));
    auto *second = static_cast<StubView *>(window.tabs()->viewAt(1));
    window.setMuted(true);
    window.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(second->muted);
    EXPECT_FALSE(first->muted);
    EXPECT_FALSE(window.findChild<QComboBox *>(QStringLiteral("defaultMode"))->isVisibleTo(&window))
        << "no kit, no engine choice";
}

} // namespace browsercontroltest
