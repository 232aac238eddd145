// A subtitle placed on a program's canvas scrolls: placement gives its
// rectangle the core's scrolling-text effect (type 32) and turns the file's
// keep-aspect flag off, and the canvas read back from the real player core
// twice, half a second apart, shows the text moved by whole frame steps of
// its speed.
#include "../../media/tests/CanvasReadBack.h"
#include "CoreStage.h"

#include "media/OvSubtitleMediaItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QElapsedTimer>
#include <QThread>

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 120;
constexpr int kBandTop = 30;
constexpr int kBandHeight = 60;
constexpr int kSpeed = 8;

// The brightness of each column of the subtitle's band.
QVector<double> columnProfile(const QImage &picture)
{
    QVector<double> profile(picture.width(), 0.0);
    for (int y = kBandTop; y < kBandTop + kBandHeight; ++y) {
        for (int x = 0; x < picture.width(); ++x)
            profile[x] += qGray(picture.pixel(x, y));
    }
    return profile;
}

// How far the text moved to the left from the first picture to the second:
// the shift under which the two profiles agree best.
int leftShift(const QVector<double> &before, const QVector<double> &after, int maxShift)
{
    int best = -1;
    double bestError = 0;
    for (int shift = 0; shift <= maxShift; ++shift) {
        double error = 0;
        int compared = 0;
        for (int x = shift; x < before.size(); ++x, ++compared)
            error += qAbs(before[x] - after[x - shift]);
        if (compared < before.size() / 2)
            break;
        error /= compared;
        if (best < 0 || error < bestError) {
            best = shift;
            bestError = error;
        }
    }
    return best;
}

bool hasText(const QVector<double> &profile)
{
    return std::any_of(profile.begin(), profile.end(), [](double v) { return v > 200.0 * 10; });
}

} // namespace

struct SubtitlePlacementTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hearCoreReports();
    }
};

TEST_F(SubtitlePlacementTest, APlacedSubtitleScrollsByWholeStepsOfItsSpeed)
{
    st_SubtitleMediaStru record;
    record.text = QStringLiteral("ORVANE scrolling subtitle");
    record.font.setPixelSize(40);
    record.frontColor = Qt::white;
    record.bkColor = Qt::black;
    record.displayMode = 1;
    record.areaWidth = kWidth;
    record.areaHeight = kBandHeight;
    record.scrollDirection = 2;   // moving left
    record.scrollSpeed = kSpeed;
    record.scrollSpace = 200;
    OvSubtitleMediaItem subtitle(createGuid(), record);
    {
        ProgramTest::CoreStage stage(player, kWidth, kHeight);
        ASSERT_NE(stage.target(), nullptr);
        OvProgramItem program(createGuid(), QStringLiteral("subtitle"));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        auto layer = program.addLayer(createGuid(), QStringLiteral("layer 1"), 0);
        st_ProgramFileInfoStru fileRecord = OvProgramSingleFile::newRecord(createGuid(), &subtitle);
        EXPECT_TRUE(fileRecord.keepAspect) << "a subtitle file keeps its aspect until it is placed";
        fileRecord.position = OvPointRectGeometry::rectAt(0, kBandTop, kWidth, kBandHeight);
        auto file = OvProgramFileKinds::makeFile(fileRecord, &subtitle, nullptr);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->coreObj(), nullptr);
        ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
        EXPECT_FALSE(file->record().keepAspect) << "placement turns keep-aspect off";
        EXPECT_EQ(subtitle.scrollEffectCount(), 1) << "the rectangle's render item took the effect";

        auto *core = dynamic_cast<IOrvaneFile *>(file->coreObj());
        ASSERT_NE(core, nullptr);
        InvokerHelper::waitUntil(30000, [&] { return core->CheckReady() == S_OK; });
        ASSERT_EQ(program.play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage first;
        InvokerHelper::waitUntil(30000, [&] {
            first = stage.readBack(shot);
            return !first.isNull() && hasText(columnProfile(first));
        });
        ASSERT_FALSE(first.isNull()) << "nothing read back";
        ASSERT_TRUE(hasText(columnProfile(first))) << "the text never showed";
        first.save(dir.filePath(QStringLiteral("first.png")));
        QElapsedTimer clock;
        clock.start();
        QThread::msleep(500);
        const QImage second = stage.readBack(shot);
        const qint64 elapsed = clock.elapsed();
        ASSERT_FALSE(second.isNull());
        if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS")) {
            first.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/subtitle-first.png"));
            second.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/subtitle-second.png"));
        }

        const int shift = leftShift(columnProfile(first), columnProfile(second), kWidth / 2);
        // The core moves the text by the speed once per frame it draws: the
        // shift is a whole number of steps (±2 px), at least one in half a
        // second and never more than 120 frames a second allow.
        const int steps = (shift + kSpeed / 2) / kSpeed;
        EXPECT_GE(steps, 1) << "the text did not move: shift " << shift;
        EXPECT_LE(qAbs(shift - steps * kSpeed), 2) << "shift " << shift << " is no whole number of steps";
        EXPECT_LE(steps, elapsed * 120 / 1000) << "shift " << shift << " in " << elapsed << " ms";
        program.close();
    }
}

TEST_F(SubtitlePlacementTest, TheEffectLetsGoOfTheRenderItemsOfClosedPrograms)
{
    st_SubtitleMediaStru record;
    record.text = QStringLiteral("placed again and again");
    record.scrollDirection = 2;
    OvSubtitleMediaItem subtitle(createGuid(), record);
    ProgramTest::CoreStage stage(player, kWidth, kHeight);
    // The render thread lets go of a closed program's items at a frame of
    // its own: a round begins once only the effect and this test hold the
    // item the round before showed.
    IOrvaneRenderItem *shown = nullptr;
    const auto awaitLetGo = [&shown] {
        if (!shown)
            return;
        EXPECT_TRUE(QTest::qWaitFor([shown] {
            shown->AddRef();
            return shown->Release() == 2;
        }, 10000)) << "the core still holds a closed program's item";
        shown->Release();
        shown = nullptr;
    };
    for (int round = 0; round < 3; ++round) {
        awaitLetGo();
        OvProgramItem program(createGuid(), QStringLiteral("round %1").arg(round));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        auto layer = program.addLayer(createGuid(), QStringLiteral("l"), 0);
        st_ProgramFileInfoStru fileRecord = OvProgramSingleFile::newRecord(createGuid(), &subtitle);
        fileRecord.position = OvPointRectGeometry::rectAt(0, kBandTop, kWidth, kBandHeight);
        {
            const auto file = OvProgramFileKinds::makeFile(fileRecord, &subtitle, nullptr);
            ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
            shown = file->renderRect() ? file->renderRect()->renderItem() : nullptr;
        }
        EXPECT_EQ(subtitle.scrollEffectCount(), 1) << "round " << round << ": only the shown rectangle holds one";
        ASSERT_NE(shown, nullptr);
        shown->AddRef();
        program.close();
    }
    awaitLetGo();
}
