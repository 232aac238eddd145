// The converter base inside a runner linked to a test server: the closing
// chain, the factory's kinds and the watchdog over a blocked office call.
#include "office/OvOfficeConverterBase.h"
#include "office/OvOfficeRunner.h"
#include "office/OvWordConverter.h"
#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvScriptedAutomation.h"

#include "OfficeRunnerTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <memory>

namespace OvOfficeConverterBaseTest {

using OfficeRunnerTest::Notification;

// A runner of this process linked to a server of the test.
class InProcessLink
{
public:
    InProcessLink()
    {
        server.listen(QUuid::createUuid().toString());
        runner = std::make_unique<OvOfficeRunner>(server.serverName(), QStringLiteral("{id}"));
        OvTest::turnEventsUntil([this] { return server.hasPendingConnections(); }, 5000);
        socket = server.nextPendingConnection();
        // The link id comes first, outside any envelope.
        OvTest::turnEventsUntil([this] { return socket && socket->bytesAvailable() >= 4; }, 5000);
        socket->read(4);
    }

    std::vector<Notification> &collect(int forMs)
    {
        OvTest::turnEventsUntil([this] {
            if (socket && socket->bytesAvailable())
                for (const Notification &n : OfficeRunnerTest::readNotifications(reader, socket->readAll()))
                    if (n.code != 2)
                        received.push_back(n);
            return false;
        }, forMs);
        return received;
    }

    QLocalServer server;
    std::unique_ptr<OvOfficeRunner> runner;
    QLocalSocket *socket = nullptr;
    OvEnvelopeReader reader;
    std::vector<Notification> received;
};

class StepsConverter : public OvOfficeConverterBase
{
public:
    using OvOfficeConverterBase::OvOfficeConverterBase;
    bool convert() override { return true; }
};

TEST(OvOfficeConverterBase, ClosingStepsRunNewestFirstAndQuitSaysSo)
{
    QTemporaryDir logs;
    OvOfficeLogger logger(logs.path());
    QStringList ran;
    {
        StepsConverter converter(QStringLiteral("d"), QStringLiteral("p"), nullptr);
        converter.quit();
        for (const char *name : {"A", "B", "C"})
            converter.addClosingStep([&ran, name] { ran << QString::fromLatin1(name); });
        converter.quit();
    }
    EXPECT_EQ(ran, (QStringList{"C", "B", "A"}));
    QFile log(logger.path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(log.readAll()).count(QStringLiteral("Quit done")), 2);
}

TEST(OvOfficeConverterBase, TheFactoryMakesConvertersOfTheFourKindsOnly)
{
    for (int kind : {0, 1, 2, 3}) {
        std::unique_ptr<OvOfficeConverterBase> made(createOfficeConverter(kind, "d", "p", nullptr));
        ASSERT_TRUE(made) << kind;
        EXPECT_EQ(made->document, QStringLiteral("d"));
        EXPECT_EQ(made->parameter, QStringLiteral("p"));
    }
    std::unique_ptr<OvOfficeConverterBase> word(createOfficeConverter(0, "d", "p", nullptr));
    EXPECT_TRUE(dynamic_cast<OvWordConverter *>(word.get()));
    for (int kind : {4, -1, 9, 1000})
        EXPECT_EQ(createOfficeConverter(kind, "d", "p", nullptr), nullptr) << kind;
}

// Arms the watchdog around a scripted call that blocks longer than it.
class BlockedConverter : public OvOfficeConverterBase
{
public:
    BlockedConverter(int blockMs, QObject *parent) : OvOfficeConverterBase("d", "p", parent), blockMs(blockMs) {}
    bool convert() override
    {
        const QJsonObject script{{"blockMs", QJsonObject{{"Presentations", blockMs}}}};
        auto application = OvScriptedAutomation::fromScript(script, QStringLiteral("PowerPoint.Application"));
        armWatchdog(QStringLiteral("PowerPoint.Application"), 300);
        armWatchdog(QStringLiteral("PowerPoint.Application"), 300);  // replaces the first
        application->querySubObject("Presentations");
        disarmedAfterHang = disarmWatchdog();
        if (disarmedAfterHang)
            return false;
        return reportSuccess(QStringLiteral("done"));
    }
    int blockMs;
    bool disarmedAfterHang = false;
};

TEST(OvOfficeConverterBase, AHungCallIsReportedOnceAndTheConverterStopsWithoutASecondReport)
{
    InProcessLink link;
    auto *converter = new BlockedConverter(1500, link.runner.get());
    EXPECT_FALSE(converter->convert());
    EXPECT_TRUE(converter->disarmedAfterHang);
    EXPECT_TRUE(converter->isHung());
    const std::vector<Notification> &received = link.collect(1200);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 1);
    EXPECT_EQ(received[0].text, QStringLiteral("卡死:PowerPoint.Application"));
    link.runner.reset();
}

TEST(OvOfficeConverterBase, ACallWithinTheTimeOutDisarmsTheWatchdog)
{
    InProcessLink link;
    auto *converter = new BlockedConverter(0, link.runner.get());
    EXPECT_TRUE(converter->convert());
    const std::vector<Notification> &received = link.collect(800);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 0);
    EXPECT_EQ(received[0].text, QStringLiteral("done"));
    EXPECT_FALSE(converter->isHung());
    link.runner.reset();
}

TEST(OvOfficeConverterBase, ReportsGoOutInTheOrderTheyWereMade)
{
    InProcessLink link;
    auto *converter = new StepsConverter("d", "p", link.runner.get());
    converter->reportPageChanged(QStringLiteral("3"));
    converter->reportPlayState(true);
    converter->reportPlayState(false);
    EXPECT_FALSE(converter->reportFailure(QStringLiteral("why")));
    EXPECT_TRUE(converter->reportSuccess(QStringLiteral("ok")));
    const std::vector<Notification> &received = link.collect(500);
    const std::vector<std::pair<qint32, QString>> expected = {{3, "3"}, {7, "1"}, {7, "0"}, {1, "why"}, {0, "ok"}};
    ASSERT_EQ(received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].code, expected[i].first);
        EXPECT_EQ(received[i].text, expected[i].second);
    }
    link.runner.reset();
}

struct SizeCase
{
    QSize points;
    QSize pixels;
};

TEST(OvWordConverter, PagePointsBecomeWholePixelsAtNinetySixDpi)
{
    const SizeCase cases[] = {{{612, 792}, {816, 1056}}, {{595, 842}, {793, 1122}}, {{1, 2}, {1, 2}}, {{3, 3}, {4, 4}}};
    for (const SizeCase &c : cases)
        EXPECT_EQ(OvWordConverter::pixelSize(c.points), c.pixels);
    EXPECT_EQ(OvWordConverter::fromColorValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(OvWordConverter::fromColorValue(0xFF8000), QColor(0, 128, 255));
}

} // namespace OvOfficeConverterBaseTest
