// The display-panel protocol on a recording device: what it sends on each
// poll answer, frame by frame, with loads from a detector and capture and
// display sizes set per case.
#include "consumption/OvRcConsumptionDetector.h"
#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvDispanelProtocol.h"
#include "support/OvWaitUntil.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace DispanelProtocolTest {

using OvControlTest::hex;

const QByteArray tail = hex("cc33c33c");

QByteArray answer(int page)
{
    return hex("aa00") + char(page) + tail;
}

QList<QByteArray> sentFrames(const OvRecordingControlDev &device)
{
    QList<QByteArray> frames;
    for (const auto &write : device.writes)
        frames << write.first;
    return frames;
}

QByteArray fill(int colour, int left, int top, int width, int height)
{
    QByteArray frame = hex("aa71") + char(colour);
    for (int value : {left, top, left + width, top + height, left, top})
        frame += OvDispanelProtocol::coordinate(value);
    return frame + tail;
}

// The texts sent, in order.
QStringList texts(const QList<QByteArray> &frames)
{
    QStringList found;
    for (const QByteArray &frame : frames) {
        if (frame.startsWith(hex("aa98")))
            found << QString::fromLatin1(frame.mid(13, frame.size() - 17));
    }
    return found;
}

class OvDispanelProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = OvDispanelProtocol::sources();
        OvDispanelProtocol::sources().captureSizes = [this] { return m_captures; };
        OvDispanelProtocol::sources().secondaryDisplaySizes = [this] { return m_displays; };
        m_protocol = std::make_unique<OvDispanelProtocol>(&m_device);
        attachDetector();
        m_device.setState(COM::Open, QString());
        m_device.writes.clear();
    }
    void TearDown() override
    {
        m_protocol.reset();
        OvDispanelProtocol::sources() = m_saved;
    }

    // The frames one poll answer brings.
    QList<QByteArray> answered(int page = 1)
    {
        m_device.writes.clear();
        m_protocol->onFrame(answer(page));
        return sentFrames(m_device);
    }
    void setLoads(int cpu, int memory)
    {
        m_cpu = cpu;
        m_memory = memory;
        attachDetector();
    }
    // A detector whose second sample reads m_cpu and m_memory: counters of
    // 0 of 0, then m_cpu of 100, a second apart.
    void attachDetector()
    {
        auto reads = std::make_shared<int>(0);
        const quint64 cpu = quint64(m_cpu);
        OvRcConsumptionDetector::Sources sources;
        sources.cpuTimes = [reads, cpu](OvMachineUsageReader::CpuTimes &times) {
            times = *reads == 0 ? OvMachineUsageReader::CpuTimes{0, 0} : OvMachineUsageReader::CpuTimes{cpu, 100};
            ++*reads;
            return true;
        };
        sources.clock = [reads] { return qint64(*reads) * 1000; };
        sources.memoryLoad = [this] { return m_memory; };
        sources.disks = [] { return QList<OvDiskUsageInfo::Disk>(); };
        m_detector = std::make_unique<OvRcConsumptionDetector>(sources);
        m_detector->sample();
        m_detector->sample();
        m_protocol->attachObserver(m_detector.get());
    }

    OvDispanelProtocol::Sources m_saved;
    QList<QSize> m_captures;
    QList<QSize> m_displays;
    int m_cpu = 12;
    int m_memory = 40;
    std::unique_ptr<OvRcConsumptionDetector> m_detector;
    OvRecordingControlDev m_device;
    std::unique_ptr<OvDispanelProtocol> m_protocol;
};

TEST_F(OvDispanelProtocolTest, FramesHaveTheirFixedBytes)
{
    EXPECT_EQ(fill(1, 15, 78, 106, 17), hex("aa7101000f004e0079005f000f004ecc33c33c"));
    m_protocol->fillRect(1, QRect(15, 78, 106, 17));
    m_protocol->drawText({QRect(), QStringLiteral("12%"), QPoint(277, 66), OvDispanelProtocol::statusAttributes});
    m_protocol->sendPage(1);
    m_protocol->sendPoll();
    EXPECT_EQ(sentFrames(m_device), (QList<QByteArray>{hex("aa7101000f004e0079005f000f004ecc33c33c"),
                                                        hex("aa9801160042008101ffff1f00313225cc33c33c"),
                                                        hex("aa7001cc33c33c"), hex("aa00cc33c33c")}));
    EXPECT_EQ(OvDispanelProtocol::coordinate(277), hex("0116"));
    EXPECT_EQ(OvDispanelProtocol::coordinate(255), hex("0100"));
}

TEST_F(OvDispanelProtocolTest, TheProtocolPutsThePanelOnItsPageFirst)
{
    OvRecordingControlDev device;
    OvDispanelProtocol protocol(&device);
    ASSERT_FALSE(device.writes.isEmpty());
    EXPECT_EQ(device.writes.first().first, hex("aa7001cc33c33c"));
    EXPECT_EQ(protocol.page(), 1);
}

TEST_F(OvDispanelProtocolTest, APanelOnAnotherPageIsOnlyPutBack)
{
    EXPECT_EQ(answered(0), QList<QByteArray>{hex("aa7001cc33c33c")});
    EXPECT_EQ(answered(3), QList<QByteArray>{hex("aa7001cc33c33c")});
}

TEST_F(OvDispanelProtocolTest, AnAnswerWhileTheDeviceIsClosedDrawsNothing)
{
    m_device.setState(COM::Closed, QString());
    EXPECT_TRUE(answered().isEmpty());
    m_device.writes.clear();
    m_protocol->sendPoll();
    EXPECT_TRUE(m_device.writes.isEmpty());
    // Open again: polled at once, everything redrawn.
    m_device.setState(COM::Open, QString());
    EXPECT_EQ(sentFrames(m_device), QList<QByteArray>{hex("aa00cc33c33c")});
    EXPECT_TRUE(texts(answered()).contains(QStringLiteral("12%")));
}

TEST_F(OvDispanelProtocolTest, LoadsAreDrawnWhenTheyChange)
{
    const QList<QByteArray> first = answered();
    EXPECT_TRUE(first.contains(fill(1, 277, 66, 118, 14)));
    EXPECT_TRUE(first.contains(hex("aa9801160042008101ffff1f00313225cc33c33c")));
    EXPECT_TRUE(first.contains(fill(2, 192, 67, 12 * 75 / 100, 10)));
    EXPECT_TRUE(texts(first).contains(QStringLiteral("40%")));

    // Unchanged: no load frames; the uptime and the inputs come again.
    const QList<QByteArray> second = answered();
    EXPECT_FALSE(second.contains(fill(1, 277, 66, 118, 14)));
    EXPECT_FALSE(second.contains(fill(1, 277, 89, 118, 21)));
    EXPECT_TRUE(second.contains(fill(1, 15, 78, 106, 17)));
    EXPECT_TRUE(second.contains(fill(4, 25, 152, 17, 17)));

    struct Case
    {
        int load;
        int colour;
        int width;
    };
    const Case cases[] = {{100, 4, 75}, {90, 4, 67}, {89, 3, 66}, {70, 3, 52}, {69, 2, 51}, {1, 2, 0}};
    for (const Case &c : cases) {
        setLoads(c.load, c.load);
        const QList<QByteArray> frames = answered();
        EXPECT_TRUE(frames.contains(fill(c.colour, 192, 67, c.width, 10))) << c.load;
        EXPECT_TRUE(frames.contains(fill(c.colour, 192, 90, c.width, 10))) << c.load;
        EXPECT_TRUE(texts(frames).contains(QStringLiteral("%1%").arg(c.load))) << c.load;
    }
}

TEST_F(OvDispanelProtocolTest, CaptureInputsFillTheirSlots)
{
    EXPECT_TRUE(answered().contains(fill(4, 47, 152, 73, 15)));
    m_captures = {QSize(1920, 1080)};
    const QList<QByteArray> frames = answered();
    EXPECT_TRUE(frames.contains(fill(5, 25, 152, 17, 17)));
    EXPECT_TRUE(frames.contains(fill(5, 47, 153, 73, 14)));
    EXPECT_TRUE(frames.contains(fill(4, 25, 186, 17, 17)));
    EXPECT_TRUE(frames.contains(fill(4, 49, 187, 71, 19)));
    EXPECT_TRUE(texts(frames).contains(QStringLiteral("1920x1080")));
}

TEST_F(OvDispanelProtocolTest, OutputsAreDrawnOnceUntilTheScreensChange)
{
    // Only the primary display: four empty slots, then not again.
    const QList<QByteArray> first = answered();
    for (const QRect &marker : {QRect(160, 142, 55, 18), QRect(240, 142, 55, 18), QRect(160, 189, 55, 18),
                                QRect(240, 189, 55, 18)})
        EXPECT_TRUE(first.contains(fill(4, marker.x(), marker.y(), marker.width(), marker.height())));
    EXPECT_EQ(m_protocol->shownOutputCount(), 0);
    EXPECT_FALSE(answered().contains(fill(4, 160, 142, 55, 18)));

    m_displays = {QSize(1280, 720), QSize(1920, 1080), QSize(800, 600), QSize(1024, 768), QSize(640, 480),
                  QSize(3840, 2160)};
    EXPECT_FALSE(answered().contains(fill(5, 160, 142, 55, 18)));
    m_protocol->screenChanged();
    const QStringList shown = texts(answered());
    EXPECT_TRUE(shown.contains(QStringLiteral("1280x720")));
    EXPECT_TRUE(shown.contains(QStringLiteral("1024x768")));
    EXPECT_FALSE(shown.contains(QStringLiteral("640x480")));
    EXPECT_EQ(m_protocol->shownOutputCount(), 6);
}

TEST_F(OvDispanelProtocolTest, TheUptimeWrapsAfterADay)
{
    struct Case
    {
        qint64 seconds;
        const char *text;
    };
    const Case cases[] = {{0, "00:00:00"}, {3 * 3600 + 7 * 60 + 45, "03:07:45"}, {25 * 3600, "01:00:00"},
                          {24 * 3600 - 1, "23:59:59"}};
    for (const Case &c : cases)
        EXPECT_EQ(OvDispanelProtocol::uptimeText(c.seconds), QLatin1String(c.text));
    m_protocol->setStartTime(QDateTime::currentSecsSinceEpoch() - 25 * 3600);
    EXPECT_TRUE(texts(answered()).first().startsWith(QStringLiteral("01:00:0")));
}

TEST_F(OvDispanelProtocolTest, BytesFromThePanelAreCutIntoFrames)
{
    m_device.writes.clear();
    // Noise, an answer in two pieces, a frame of another kind.
    m_protocol->parse(hex("0102aa00"), QByteArray());
    m_protocol->parse(hex("00cc33c33caa5501cc33c33c"), QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !m_device.writes.isEmpty(); }, 3000));
    EXPECT_EQ(m_device.writes.first().first, hex("aa7001cc33c33c"));
    EXPECT_EQ(OvDispanelProtocol::answeredPage(hex("aa5501cc33c33c")), -1);
    EXPECT_EQ(OvDispanelProtocol::answeredPage(hex("aa00cc33c33c")), 0);
    EXPECT_EQ(OvDispanelProtocol::answeredPage(hex("aa000102cc33c33c")), 2);
}

TEST_F(OvDispanelProtocolTest, DetachingPutsThePanelOnPageZeroAndStopsPolling)
{
    m_protocol->detach();
    EXPECT_EQ(sentFrames(m_device), QList<QByteArray>{hex("aa7000cc33c33c")});
    EXPECT_FALSE(m_protocol->isActive());
    m_device.writes.clear();
    m_protocol->sendPoll();
    EXPECT_TRUE(m_device.writes.isEmpty());
}

} // namespace DispanelProtocolTest
