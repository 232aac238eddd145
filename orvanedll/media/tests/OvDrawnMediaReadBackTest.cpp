// The drawn kinds played through the real player core: each item's core
// object is a memory-picture file of the player object, which asks the main
// library's host callback for pictures; the picture is shown by a program on
// a canvas of the software device, and a capture of the canvas reads it back.
#include "CanvasReadBack.h"
#include "DrawnItemsSupport.h"
#include "MediaFixtures.h"
#include "MediaTestSupport.h"
#include "TimerFileItem.h"

#include "clock/OvSyncClock.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvPlayerHostCallback.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace MediaTest;

namespace {

constexpr int kWaitMs = 30000;
// Scaling and colour conversion on the way through the core move a few
// pixels at the edges of glyphs and cells.
constexpr double kTolerance = 0.05;

PointRect wholeOf(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    return PointRect{{{0, 0}, {w, 0}, {w, h}, {0, h}}};
}

// A picture scaled on its way may move a stroke by a pixel: the colour is
// looked for in the pixel's neighbourhood.
bool colourNear(const QImage &captured, int x, int y, QRgb want)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!captured.valid(x + dx, y + dy))
                continue;
            const QRgb got = captured.pixel(x + dx, y + dy);
            if (qAbs(qRed(got) - qRed(want)) <= 48 && qAbs(qGreen(got) - qGreen(want)) <= 48
                && qAbs(qBlue(got) - qBlue(want)) <= 48)
                return true;
        }
    }
    return false;
}

// Clear pixels show the capture's dark grey ground.
bool darkAt(const QImage &captured, int x, int y)
{
    const QRgb got = captured.pixel(x, y);
    return qRed(got) <= 64 && qGreen(got) <= 64 && qBlue(got) <= 64;
}

// The larger share of wrong pixels among the item's opaque pixels (their
// colour) and among its clear ones (dark): a sparse picture
// cannot pass by its background alone. Blended edges are not compared.
double mismatch(const QImage &expected, const QImage &captured)
{
    if (captured.size() != expected.size())
        return 1.0;
    int wrong[2] = {0, 0};
    int compared[2] = {0, 0};
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) != 0 && qAlpha(want) != 255)
                continue;
            const int opaque = qAlpha(want) == 255 ? 1 : 0;
            ++compared[opaque];
            if (!(opaque ? colourNear(captured, x, y, want) : darkAt(captured, x, y)))
                ++wrong[opaque];
        }
    }
    if (compared[1] == 0)
        return 1.0;
    const double clear = compared[0] == 0 ? 0.0 : double(wrong[0]) / compared[0];
    return qMax(clear, double(wrong[1]) / compared[1]);
}

struct DrawnReadBackTest : CoreReadBackTest
{
    void SetUp() override
    {
        CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(OvPlayerHostCallback::attach(player));
        OvSyncClock::setClockSource(clock);
    }
    void TearDown() override
    {
        // The core's picture thread reaches the items: their cores are given
        // back and the items gone before the callback and clock are.
        shown.reset();
        drawn.reset();
        if (!player)
            return;
        OvSyncClock::setClockSource(nullptr);
        OvPlayerHostCallback::detach(player);
        CoreReadBackTest::TearDown();
    }

    // Plays the core object in a program on a canvas of the picture's size
    // and captures the file through the core until it shows the item's
    // picture; the last capture's share of wrong pixels (all when the file
    // never became ready).
    double readBack(OvMemoryImageProducer &item, IOrvaneRenderObject *core, QImage *expected)
    {
        *expected = pull(item, core);
        auto *file = dynamic_cast<IOrvaneFile *>(core);
        if (expected->isNull() || !file)
            return 1.0;
        const QSize size = expected->size();
        CoreCanvas canvas(player, size.width(), size.height());
        const PointRect whole = wholeOf(size);
        if (!canvas.place(file, whole, whole))
            return 1.0;
        file->Open(1);
        const bool ready = !InvokerHelper::waitUntil(kWaitMs, [&] { return file->CheckReady() == S_OK; })
            || file->CheckReady() == S_OK;
        EXPECT_TRUE(ready) << "the core object opens";
        canvas.program()->Play(0);

        const QString path = dir.filePath(QStringLiteral("capture.png"));
        double wrong = 1.0;
        IOrvaneRenderObject *object = core;
        if (!ready)
            object = nullptr;
        PointRect rect = whole;
        InvokerHelper::waitUntil(kWaitMs, [&] {
            if (!object)
                return true;
            QFile::remove(path);
            if (player->Capture(&object, &rect, 1, size.width(), size.height(), path.toStdWString().c_str()) != S_OK)
                return false;
            captured = QImage(path).convertToFormat(QImage::Format_RGB32);
            // The item may draw its first picture after the first request.
            *expected = pull(item, core);
            wrong = mismatch(*expected, captured);
            return wrong < kTolerance;
        });
        canvas.program()->Stop(0);
        return wrong;
    }

    // The item under test and the program file that shows it are the
    // fixture's: the core's thread reaches the item until both are gone.
    template <class Item, class... Args>
    Item &make(Args &&...args)
    {
        auto made = std::make_unique<Item>(std::forward<Args>(args)...);
        Item &ref = *made;
        drawn = std::move(made);
        return ref;
    }
    template <class ShownBy = RecordingFileItem>
    void showItem()
    {
        shown = std::make_unique<ShownBy>(drawn.get());
    }
    double readBackShown(QImage *expected) { return readBack(*producer(), shown->core(), expected); }
    OvMemoryImageProducer *producer() const { return dynamic_cast<OvMemoryImageProducer *>(drawn.get()); }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::unique_ptr<OvCoreMediaCreator> drawn;
    std::unique_ptr<OvProgramSingleFileItem> shown;
    QImage captured;
};

} // namespace

TEST_F(DrawnReadBackTest, CabinetPatternReadsBackItsCells)
{
    make<OvBoxBodyMediaItem>(QStringLiteral("{box}")).applyBoxBodyInfo(checkerboard(320, 180));
    showItem();
    QImage expected;
    EXPECT_LT(readBackShown(&expected), kTolerance);
    ASSERT_EQ(captured.size(), QSize(320, 180));
    EXPECT_GT(qRed(captured.pixel(40, 40)), 200);
    EXPECT_GT(qBlue(captured.pixel(200, 40)), 200);
}

TEST_F(DrawnReadBackTest, ClockReadsBackItsText)
{
    make<OvNumClockMediaItem>(QStringLiteral("{clock}"));
    showItem();
    QImage expected;
    EXPECT_LT(readBackShown(&expected), kTolerance);
}

TEST_F(DrawnReadBackTest, TimerReadsBackItsCount)
{
    make<OvCountDownMediaItem>(QStringLiteral("{timer}"), 1);
    showItem<TimerFileItem>();
    QImage expected;
    EXPECT_LT(readBackShown(&expected), kTolerance);
}

TEST_F(DrawnReadBackTest, WordArtReadsBackItsText)
{
    auto &word = make<OvColofulWordMediaItem>(QStringLiteral("{word}"));
    RovivizeRore::OvRovivizeRoreInfo params = word.wordParams();
    params.text = QStringLiteral("Orvane");
    params.displaySize = QSize(480, 120);
    params.font = QFont(QStringLiteral("DejaVu Sans"));
    params.font.setPixelSize(60);
    params.fillBrush = QBrush(Qt::green);
    params.transitionIndex = -1;
    word.applyWordParams(params);
    showItem();
    QImage expected;
    EXPECT_LT(readBackShown(&expected), kTolerance);
}
