// Word-art switches played through the real player core: the item's core
// object asks the host callback for pictures on the core's thread, the
// item's engine runs on a clock the test moves, and a capture of the canvas
// at 0, 25, 50, 75 and 100 % of the switch must equal, within two steps per
// channel, the frames an engine of its own draws into a QImage at the same
// moments (in-turn entries), or the pictures the item itself handed the core
// at those moments (named entries with the shadow on, random squares among
// them).
#include "CanvasReadBack.h"
#include "DrawnItemsSupport.h"
#include "MediaTestSupport.h"

#include "media/OvColofulWordMediaItem.h"
#include "media/OvPlayerHostCallback.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>

using namespace MediaTest;

namespace WordArtSwitchReadBack {

constexpr int kWaitMs = 30000;
constexpr int kDuration = 2000;
constexpr int kChannelTolerance = 2;
const QSize kSize(480, 120);

// Counts the pictures the core asked for, so that the test knows the engine
// has taken its steps at a clock reading.
class CountedWordArt : public OvColofulWordMediaItem
{
public:
    using OvColofulWordMediaItem::OvColofulWordMediaItem;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override
    {
        QImage picture = OvColofulWordMediaItem::currentImage(core, wantPixels);
        {
            QMutexLocker lock(&lastMutex);
            last = picture;
        }
        ++pulls;
        return picture;
    }
    // The picture the item handed the core last.
    QImage lastPicture()
    {
        QMutexLocker lock(&lastMutex);
        return last;
    }
    std::atomic<int> pulls{0};

private:
    QMutex lastMutex;
    QImage last;
};

RovivizeRore::OvRovivizeRoreInfo switchInfo(int index)
{
    RovivizeRore::OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(48);
    info.fillBrush = QBrush(QColor(255, 170, 40));
    info.backgroundColor = QColor(16, 32, 64);
    info.underline = true;
    info.displaySize = kSize;
    info.text = QStringLiteral("Orvane\nSwitching");
    info.transitionIndex = index;
    info.transitionDuration = kDuration;
    info.stayDuration = 0;
    return info;
}

// How far a capture is from the expected frame: the largest channel
// difference over all pixels.
int largestDifference(const QImage &captured, const QImage &expected)
{
    if (captured.size() != expected.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = captured.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            largest = qMax(largest, qMax(qAbs(qRed(a) - qRed(b)),
                                         qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))));
        }
    return largest;
}

struct SwitchReadBackTest : CoreReadBackTest, ::testing::WithParamInterface<int>
{
    void SetUp() override
    {
        CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(OvPlayerHostCallback::attach(player));
    }
    void TearDown() override
    {
        // The core's picture thread reaches the item: the canvas and the
        // file showing it and the item go before the callback does.
        if (canvas)
            canvas->program()->Stop(0);
        canvas.reset();
        shown.reset();
        item.reset();
        if (!player)
            return;
        OvPlayerHostCallback::detach(player);
        CoreReadBackTest::TearDown();
    }

    // Makes the item on the test's clock with `info`, places its file on a
    // canvas of the picture's size and plays it until the core asks for
    // pictures; false (with the failure said) when it does not.
    bool showOnCanvas(const RovivizeRore::OvRovivizeRoreInfo &info)
    {
        auto clock = now;
        item = std::make_unique<CountedWordArt>(QStringLiteral("{word}"), [clock] { return clock->load(); });
        item->applyWordParams(info);
        shown = std::make_unique<RecordingFileItem>(item.get());
        auto *file = dynamic_cast<IOrvaneFile *>(shown->core());
        if (!file) {
            ADD_FAILURE() << "the item's core object is a file";
            return false;
        }
        canvas = std::make_unique<CoreCanvas>(player, kSize.width(), kSize.height());
        const PointRect whole = canvasRect(0, 0, kSize.width(), kSize.height());
        if (!canvas->place(file, whole, whole)) {
            ADD_FAILURE() << "the file is placed on the canvas";
            return false;
        }
        file->Open(1);
        if (InvokerHelper::waitUntil(kWaitMs, [&] { return file->CheckReady() == S_OK; })
            && file->CheckReady() != S_OK) {
            ADD_FAILURE() << "the file opens";
            return false;
        }
        canvas->program()->Play(0);
        if (!waitPulls(2)) {
            ADD_FAILURE() << "the core asks for pictures";
            return false;
        }
        return true;
    }

    // Waits until the core has asked for `count` more pictures.
    bool waitPulls(int count)
    {
        const int target = item->pulls + count;
        return !InvokerHelper::waitUntil(kWaitMs, [&] { return item->pulls >= target; }) || item->pulls >= target;
    }

    // Captures the canvas until it equals `expected` within the tolerance;
    // the last capture's largest difference.
    int readBackUntil(IOrvaneRenderObject *object, const QImage &expected)
    {
        return readBackUntil(object, [&expected] { return expected; });
    }
    int readBackUntil(IOrvaneRenderObject *object, const std::function<QImage()> &expectedNow)
    {
        const QString path = dir.filePath(QStringLiteral("capture.png"));
        PointRect rect = canvasRect(0, 0, kSize.width(), kSize.height());
        int largest = 255;
        InvokerHelper::waitUntil(kWaitMs, [&] {
            QFile::remove(path);
            if (player->Capture(&object, &rect, 1, kSize.width(), kSize.height(), path.toStdWString().c_str()) != S_OK)
                return false;
            captured = QImage(path).convertToFormat(QImage::Format_RGB32);
            largest = largestDifference(captured, expectedNow().convertToFormat(QImage::Format_RGB32));
            return largest <= kChannelTolerance;
        });
        return largest;
    }

    std::shared_ptr<std::atomic<qint64>> now = std::make_shared<std::atomic<qint64>>(0);
    std::unique_ptr<CountedWordArt> item;
    std::unique_ptr<RecordingFileItem> shown;
    std::unique_ptr<CoreCanvas> canvas;
    QImage captured;
};

} // namespace WordArtSwitchReadBack

using WordArtSwitchReadBack::SwitchReadBackTest;

TEST_P(SwitchReadBackTest, InTurnSwitchReadsBackFrameByFrame)
{
    using namespace WordArtSwitchReadBack;
    const int index = GetParam();
    // The same engine on a clock of its own, stepped as the item's is.
    qint64 reference = 0;
    RovivizeRore::OvRovivizeRore engine(nullptr, [&reference] { return reference; });
    engine.setInfo(switchInfo(index));
    engine.update();
    ASSERT_TRUE(showOnCanvas(switchInfo(index)));

    // The first line is in at 2000 ms; the engine shows it, then starts the
    // switch to the second line at that same moment (no stay).
    *now = kDuration;
    reference = kDuration;
    for (int step = 0; step < 3; ++step)
        engine.update();
    ASSERT_TRUE(waitPulls(3));
    ASSERT_EQ(engine.previousLineIndex(), 0);
    ASSERT_EQ(engine.currentLineIndex(), 1);

    IOrvaneRenderObject *object = shown->core();
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const qint64 at = kDuration + quarter * kDuration / 4;
        *now = at;
        reference = at;
        engine.update();
        const QImage expected = engine.picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(waitPulls(1));
        const int largest = readBackUntil(object, expected);
        EXPECT_LE(largest, kChannelTolerance) << "entry " << index << " at " << quarter * 25 << " %";
        if (largest > kChannelTolerance)
            captured.save(dir.filePath(QStringLiteral("failed.png")));
    }
}

// Side move (word and line layers), horizontal blinds (a fill mask) and the
// horizontal flip (the frame rectangle).
INSTANTIATE_TEST_SUITE_P(InTurnEntries, SwitchReadBackTest, ::testing::Values(2, 18, 34));

namespace WordArtSwitchReadBack {

// An item of the five transitions below switching its second line in on the
// core: at each quarter of the switch the canvas shows the picture the item
// itself handed the core at that moment.
struct OwnPicturesReadBackTest : SwitchReadBackTest
{
};

} // namespace WordArtSwitchReadBack

using WordArtSwitchReadBack::OwnPicturesReadBackTest;

TEST_P(OwnPicturesReadBackTest, SwitchReadsBackTheItemsOwnPictures)
{
    using namespace WordArtSwitchReadBack;
    const int index = GetParam();
    constexpr int kStay = 1000;
    RovivizeRore::OvRovivizeRoreInfo info = switchInfo(index);
    info.stayDuration = kStay;
    info.shadowEnabled = true;
    info.shadowColor = QColor(0, 0, 0);
    info.shadowBlur = 6;
    ASSERT_TRUE(showOnCanvas(info));

    // The first line is in at 2000 ms and stays until 3000 ms, when the
    // second starts switching in.
    *now = kDuration;
    ASSERT_TRUE(waitPulls(2));
    const qint64 start = kDuration + kStay;
    *now = start;
    ASSERT_TRUE(waitPulls(2));

    IOrvaneRenderObject *object = shown->core();
    QVector<QImage> own;
    for (int quarter = 0; quarter <= 4; ++quarter) {
        *now = start + quarter * kDuration / 4;
        // Two pictures at this moment: the last is the item's picture of it.
        ASSERT_TRUE(waitPulls(2));
        own.append(item->lastPicture());
        const int largest = readBackUntil(object, [this] { return item->lastPicture(); });
        EXPECT_LE(largest, kChannelTolerance) << "entry " << index << " at " << quarter * 25 << " %";
        if (largest > kChannelTolerance)
            captured.save(dir.filePath(QStringLiteral("failed-%1-%2.png").arg(index).arg(quarter)));
    }
    EXPECT_NE(own.at(1), own.at(3)) << "the pictures move between the quarters";
    EXPECT_NE(own.at(0), own.at(4));
}

// Straight cut, cross-fade, the opening circle, random squares and spin in,
// with the drop shadow on.
INSTANTIATE_TEST_SUITE_P(NamedEntries, OwnPicturesReadBackTest, ::testing::Values(0, 5, 6, 24, 37));
