// The capture-device lists over a table of devices standing in for V4L2 and
// ALSA: the frame sizes each device keeps and their order, the caps on
// sizes and names, copies that a refresh does not change, and the capture
// card's sound left out of every answer alike; and, where the machine has
// V4L2 devices, the sizes v4l2-ctl lists for them.
#include "process/OvCaptureDeviceLists.h"
#include "process/OvV4l2Devices.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace CaptureDeviceListsTest {

class TableEnumerator : public OvCaptureDeviceEnumerator
{
public:
    QList<Video> video;
    QList<Audio> audio;
    QList<Video> videoDevices() const override { return video; }
    QList<Audio> audioDevices() const override { return audio; }
};

QList<QSize> sizesOf(const VideoCaptureDevice &device)
{
    QList<QSize> sizes;
    for (int i = 0; i < device.formatCount; ++i)
        sizes << QSize(device.formats[size_t(i)].width, device.formats[size_t(i)].height);
    return sizes;
}

class CaptureDeviceLists : public ::testing::Test
{
protected:
    void SetUp() override { setCaptureDeviceEnumerator(table); }
    void TearDown() override
    {
        setCaptureDeviceEnumerator(nullptr);
        table->video.clear();
        table->audio.clear();
        refreshCaptureDeviceLists();
    }
    std::shared_ptr<TableEnumerator> table = std::make_shared<TableEnumerator>();
};

TEST_F(CaptureDeviceLists, SizesOfferedOncePerPixelFormatAreKeptOnceLargestFirst)
{
    const QList<VideoCaptureFormat> oneFormat{{1920, 1080, 333333}, {1280, 720, 166666}, {640, 480, 333333}};
    table->video = {{QStringLiteral("Camera"), QStringLiteral("/dev/video0"), oneFormat + QList<VideoCaptureFormat>{
                         {640, 480, 1}, {1920, 1080, 400000}, {1280, 720, 2}}}};
    refreshCaptureDeviceLists();
    const QList<VideoCaptureDevice> devices = captureDeviceList();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().friendlyName, QStringLiteral("Camera"));
    EXPECT_EQ(devices.first().displayName, QStringLiteral("/dev/video0"));
    EXPECT_EQ(sizesOf(devices.first()), (QList<QSize>{{1920, 1080}, {1280, 720}, {640, 480}}));
    EXPECT_EQ(devices.first().formats[0].averageTimePerFrame, 333333) << "a size's first time per frame stays";
    EXPECT_EQ(devices.first().formats[3].width, 0);
    EXPECT_EQ(devices.first().formats[3].averageTimePerFrame, 1);
}

TEST_F(CaptureDeviceLists, TheInsertionRuleComparesWidthAndHeightOneByOne)
{
    struct Case { QList<QSize> offered; QList<QSize> kept; };
    const Case cases[] = {
        {{{1920, 1080}, {1280, 720}, {1600, 1200}}, {{1600, 1200}, {1920, 1080}, {1280, 720}}},
        {{{640, 480}, {1280, 720}, {320, 240}}, {{1280, 720}, {640, 480}, {320, 240}}},
        {{{800, 600}, {1024, 500}}, {{1024, 500}, {800, 600}}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        QList<VideoCaptureFormat> offered;
        for (const QSize &size : c.offered)
            offered.append({size.width(), size.height(), 1});
        table->video = {{QStringLiteral("Cam"), QStringLiteral("/dev/video1"), offered}};
        refreshCaptureDeviceLists();
        EXPECT_EQ(sizesOf(captureDeviceList().first()), c.kept);
    }
}

TEST_F(CaptureDeviceLists, AtMostAHundredSizesAndNamesAreCut)
{
    QList<VideoCaptureFormat> many;
    for (int i = 1; i <= 130; ++i)
        many.append({i * 16, i * 9, 1});
    table->video = {{QString(200, QLatin1Char('n')), QStringLiteral("/dev/video2"), many},
                    {QStringLiteral("No sizes"), QStringLiteral("/dev/video3"), {}},
                    {QString(), QStringLiteral("/dev/video4"), many}};
    refreshCaptureDeviceLists();
    const QList<VideoCaptureDevice> devices = captureDeviceList();
    ASSERT_EQ(devices.size(), 2) << "a device without a name takes no index";
    EXPECT_EQ(devices.at(0).friendlyName, QString(127, QLatin1Char('n')));
    EXPECT_EQ(devices.at(0).formatCount, 100);
    EXPECT_EQ(devices.at(0).formats[0].width, 100 * 16) << "the first hundred offered, largest first";
    EXPECT_EQ(devices.at(0).formats[99].width, 16);
    EXPECT_EQ(devices.at(1).index, 1);
    EXPECT_EQ(devices.at(1).formatCount, 0);
}

TEST_F(CaptureDeviceLists, EveryCallerGetsTheSameAudioListWithoutTheCaptureCardsSound)
{
    table->audio = {{QStringLiteral("Blackmagic Audio 1"), QStringLiteral("hw:1,0")},
                    {QStringLiteral("USB Mic"), QStringLiteral("hw:2,0")},
                    {QStringLiteral("Blackmagic Audio 2"), QStringLiteral("hw:3,0")}};
    EXPECT_EQ(refreshCaptureDeviceLists(), 3);
    for (int call = 0; call < 3; ++call) {
        const QList<AudioCaptureDevice> devices = audioCaptureDeviceList();
        ASSERT_EQ(devices.size(), 1) << call;
        EXPECT_EQ(devices.first().friendlyName, QStringLiteral("USB Mic"));
        EXPECT_EQ(devices.first().displayName, QStringLiteral("hw:2,0"));
        EXPECT_EQ(devices.first().index, 1);
    }
}

TEST_F(CaptureDeviceLists, ACopyHeldIsNotChangedByALaterRefresh)
{
    table->video = {{QStringLiteral("A"), QStringLiteral("/dev/video0"), {{640, 480, 1}}}};
    refreshCaptureDeviceLists();
    const QList<VideoCaptureDevice> held = captureDeviceList();
    table->video.clear();
    refreshCaptureDeviceLists();
    EXPECT_TRUE(captureDeviceList().isEmpty());
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().friendlyName, QStringLiteral("A"));
}

// v4l2-ctl --list-formats-ext -d <node>: "Size: Discrete 1920x1080" lines.
QSet<QPair<int, int>> v4l2CtlSizes(const QString &node)
{
    QProcess tool;
    tool.start(QStringLiteral("v4l2-ctl"), {QStringLiteral("--list-formats-ext"), QStringLiteral("-d"), node});
    tool.waitForFinished(10000);
    QSet<QPair<int, int>> sizes;
    static const QRegularExpression size(QStringLiteral("Size: \\w+ (\\d+)x(\\d+)"));
    auto it = size.globalMatch(QString::fromUtf8(tool.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        sizes.insert({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return sizes;
}

TEST(CaptureDeviceListsOnThisMachine, SizesEqualWhatV4l2CtlLists)
{
    setCaptureDeviceEnumerator(nullptr);
    refreshCaptureDeviceLists();
    const QList<VideoCaptureDevice> devices = captureDeviceList();
    if (devices.isEmpty())
        GTEST_SKIP() << "no V4L2 capture device on this machine (/dev/video* absent or none captures)";
    if (QStandardPaths::findExecutable(QStringLiteral("v4l2-ctl")).isEmpty())
        GTEST_SKIP() << "v4l2-ctl (v4l-utils) is not installed";
    for (const VideoCaptureDevice &device : devices) {
        QSet<QPair<int, int>> ours;
        for (int i = 0; i < device.formatCount; ++i)
            ours.insert({device.formats[size_t(i)].width, device.formats[size_t(i)].height});
        const QSet<QPair<int, int>> theirs = v4l2CtlSizes(device.displayName);
        if (theirs.size() <= VideoCaptureDevice::maxFormats)
            EXPECT_EQ(ours, theirs) << qPrintable(device.displayName);
    }
}

} // namespace CaptureDeviceListsTest
