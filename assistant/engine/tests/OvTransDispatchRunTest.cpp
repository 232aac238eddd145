// The queue with the real ffmpeg: three generated clips converted one after
// another as their parameters say, a stopped 4K run that leaves nothing
// behind, and reports of an earlier run that reach nobody.
#include "engine/FFMpegCmdTranscoder.h"
#include "engine/ITranscodeNotify.h"
#include "engine/OvTransDispatch.h"

#include "AssistantTestSupport.h"
#include "invoker/InvokerHelper.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

namespace DispatchRuns {

using AssistantTest::contents;

QStringList ffmpegChildren()
{
    return AssistantTest::childrenOfThisProcess(QStringLiteral("ffmpeg"));
}

class DispatchRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InvokerHelper::initOnLoad();
        media = new QTemporaryDir;
        ASSERT_TRUE(AssistantTest::makeClip(media->filePath("clip.mov"), "libx264", 2));
        ASSERT_TRUE(AssistantTest::makeClip(media->filePath("hevc.mp4"), "libx265", 2));
        ASSERT_TRUE(AssistantTest::makeClip(media->filePath("vp9.webm"), "libvpx-vp9", 2));
        ASSERT_TRUE(AssistantTest::makeClip(media->filePath("long.mp4"), "libx264", 3));
    }
    static void TearDownTestSuite()
    {
        delete media;
        media = nullptr;
    }
    void SetUp() override { window.reset(new AssistantTest::RecordingWindow(&dispatch)); }

    // Rows added as the window adds them: each reads its facts on the worker thread.
    AssistantTest::RecordingRow *addRow(const QString &source, const TransSingle &params)
    {
        auto *row = window->add(source, params);
        dispatch.queueMediaInfo(row, source);
        return row;
    }
    bool waitForFacts()
    {
        return QTest::qWaitFor(
            [&] {
                for (const auto &row : window->rows)
                    if (!row->hasInfo)
                        return false;
                return true;
            },
            30000);
    }

    static QTemporaryDir *media;
    OvTransDispatch dispatch;
    std::unique_ptr<AssistantTest::RecordingWindow> window;
    QTemporaryDir output;
};

QTemporaryDir *DispatchRunTest::media = nullptr;

TEST_F(DispatchRunTest, ThreeClipsRunInTurnAsTheirParametersSay)
{
    // Earlier outputs of the first clip stay as they are.
    for (const char *name : {"clip.mp4", "clip_1.mp4"}) {
        QFile earlier(output.filePath(name));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray("earlier ") + name);
    }
    TransSingle keepAll; // adaptive codec, the source's size and rate, audio kept
    keepAll.outputPath = output.path();
    TransSingle smaller = keepAll;
    smaller.codecMode = 2;
    smaller.sizeMode = 26;
    smaller.targetSize = QSize(160, 120);
    smaller.frameRateMode = 4;
    smaller.frameRate = 15;
    smaller.keepAudio = false;
    TransSingle fixedRate = keepAll;
    fixedRate.codecMode = 3;
    fixedRate.adaptiveBitRate = false;
    fixedRate.bitRateKbps = 300;
    fixedRate.frameRateMode = 4;
    fixedRate.frameRate = 10;
    auto *first = addRow(media->filePath("clip.mov"), keepAll);
    auto *second = addRow(media->filePath("hevc.mp4"), smaller);
    auto *third = addRow(media->filePath("vp9.webm"), fixedRate);
    ASSERT_TRUE(waitForFacts());
    EXPECT_EQ(first->info.codec, QStringLiteral("h264"));
    EXPECT_EQ(first->record->duration, first->info.duration);

    dispatch.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dispatch.isRunning(); }, 120000));
    EXPECT_EQ(window->stopsAsked, 1);
    EXPECT_EQ(window->mostAtOnce, 1);
    for (auto *row : {first, second, third}) {
        EXPECT_EQ(row->events, (QStringList{"started", "succeeded"})) << row->log.toStdString();
        EXPECT_FALSE(row->progress.isEmpty());
        for (int percent : row->progress)
            EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
        EXPECT_TRUE(row->log.startsWith("ffmepg -y -i \"" + row->record->sourcePath + "\" ")) << row->log.toStdString();
        EXPECT_TRUE(row->log.contains("\r\n"));
        EXPECT_FALSE(row->log.contains("frame="));
    }
    EXPECT_EQ(first->record->outputPath, output.filePath("clip_2.mp4"));
    EXPECT_EQ(contents(output.filePath("clip.mp4")), QByteArray("earlier clip.mp4"));
    EXPECT_EQ(contents(output.filePath("clip_1.mp4")), QByteArray("earlier clip_1.mp4"));
    EXPECT_EQ(second->record->outputPath, output.filePath("hevc.mp4"));
    EXPECT_EQ(third->record->outputPath, output.filePath("vp9.mp4"));

    struct Expected
    {
        AssistantTest::RecordingRow *row;
        const char *codec;
        int width, height;
        const char *rate;
        const char *audio;
    };
    for (const Expected &e : {Expected{first, "h264", 320, 240, "25/1", "aac"},
                              Expected{second, "hevc", 160, 120, "15/1", ""},
                              Expected{third, "vp9", 320, 240, "10/1", "aac"}}) {
        const QJsonArray streams = AssistantTest::probeStreams(e.row->record->outputPath);
        const QJsonObject video = AssistantTest::firstStream(streams, "video");
        EXPECT_EQ(video.value("codec_name").toString().toStdString(), e.codec);
        EXPECT_EQ(video.value("width").toInt(), e.width);
        EXPECT_EQ(video.value("height").toInt(), e.height);
        EXPECT_EQ(video.value("r_frame_rate").toString().toStdString(), e.rate);
        EXPECT_EQ(AssistantTest::firstStream(streams, "audio").value("codec_name").toString().toStdString(), e.audio);
    }
}

TEST_F(DispatchRunTest, MissingFfmpegFailsTheTaskAndTheQueueStops)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    TransSingle params;
    params.outputPath = output.path();
    auto *row = window->add(media->filePath("clip.mov"), params);
    dispatch.start();
    const bool stopped = QTest::qWaitFor([&] { return !dispatch.isRunning(); }, 10000);
    qputenv("PATH", path);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(row->events, (QStringList{"started", "failed"}));
    EXPECT_TRUE(row->log.startsWith("ffmepg "));
    // Nothing was made, and the target is the folder again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return row->record->outputPath == output.path(); }, 5000));
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

// What a transcoder reports, as it reports it.
class RecordingNotify : public MediaCodec::ITranscodeNotify
{
public:
    void progress(quint64, quint64) override { ++progressCount; }
    void finished(quint64 run, quint32 exitCode) override
    {
        std::lock_guard<std::mutex> guard(lock);
        finishedRun = run;
        code = exitCode;
        done = true;
    }
    void output(quint64, const char *, int) override {}
    std::atomic<int> progressCount{0};
    std::atomic<bool> done{false};
    std::mutex lock;
    quint64 finishedRun = 0;
    quint32 code = 0;
};

TEST_F(DispatchRunTest, StoppingA4KHevcRunEndsItAtOnce)
{
    RecordingNotify notify;
    const QString target = output.filePath("big.mp4");
    {
        MediaCodec::FFMpegCmdTranscoder transcoder;
        transcoder.setRun(41);
        transcoder.setCodec(2);
        transcoder.setSize(3840, 2160);
        transcoder.setInput(media->filePath("long.mp4"));
        transcoder.setOutput(target);
        transcoder.setNotify(&notify);
        transcoder.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return notify.progressCount > 0 || notify.done; }, 60000));
        ASSERT_FALSE(notify.done) << "the run ended before it could be stopped";
        QElapsedTimer clock;
        clock.start();
        transcoder.stop();
        const qint64 took = clock.elapsed();
        std::printf("stopping a 4K libx265 run took %lld ms\n", static_cast<long long>(took));
        EXPECT_LT(took, 4000);
    }
    EXPECT_TRUE(notify.done);
    EXPECT_EQ(notify.finishedRun, 41u);
    EXPECT_EQ(notify.code, 88888888u);
    EXPECT_TRUE(ffmpegChildren().isEmpty()) << ffmpegChildren().join(' ').toStdString();
}

TEST_F(DispatchRunTest, StopFailsTheRunningTaskRemovesItsOutputAndDropsEarlierReports)
{
    TransSingle broken;
    broken.outputPath = output.path();
    TransSingle big = broken;
    big.codecMode = 2;
    big.sizeMode = 1;
    big.targetSize = QSize(3840, 2160);
    auto *failing = addRow(media->filePath("missing.mov"), broken);
    auto *running = addRow(media->filePath("long.mp4"), big);
    ASSERT_TRUE(waitForFacts());
    dispatch.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running->progress.isEmpty(); }, 60000));
    EXPECT_EQ(failing->events, (QStringList{"started", "failed"}));
    // The first run's reports come late: nobody hears them.
    EXPECT_EQ(dispatch.currentRow(1), nullptr);
    EXPECT_EQ(dispatch.currentRow(2), running);
    const QString logBefore = failing->log;
    dispatch.onOutput(1, QStringLiteral("late line\r\n"));
    dispatch.onProgress(1, 99999);
    dispatch.onFinished(1, 0);
    EXPECT_EQ(failing->events, (QStringList{"started", "failed"}));
    EXPECT_EQ(failing->log, logBefore);
    EXPECT_FALSE(running->log.contains("late line"));
    EXPECT_EQ(running->events, QStringList{"started"});
    EXPECT_TRUE(running->record->transcoding);

    const QString partial = running->record->outputPath;
    EXPECT_EQ(partial, output.filePath("long.mp4"));
    dispatch.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->ended; }, 10000));
    EXPECT_EQ(running->events, (QStringList{"started", "failed"}));
    EXPECT_TRUE(ffmpegChildren().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(partial); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return running->record->outputPath == output.path(); }, 5000));
    // Start again: both tasks are done with until queued again.
    dispatch.start();
    EXPECT_EQ(running->starts, 1);
    EXPECT_FALSE(dispatch.isRunning());
}

TEST_F(DispatchRunTest, DeletingTheRunningTaskStopsItAndStartsTheNext)
{
    TransSingle big;
    big.outputPath = output.path();
    big.codecMode = 2;
    big.sizeMode = 1;
    big.targetSize = QSize(3840, 2160);
    TransSingle small;
    small.outputPath = output.path();
    auto *doomed = addRow(media->filePath("long.mp4"), big);
    auto *next = addRow(media->filePath("clip.mov"), small);
    ASSERT_TRUE(waitForFacts());
    dispatch.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !doomed->progress.isEmpty(); }, 60000));
    const QString partial = doomed->record->outputPath;
    ASSERT_TRUE(dispatch.stopIfCurrent(doomed));
    EXPECT_FALSE(dispatch.stopIfCurrent(next));
    window->rows.erase(window->rows.begin()); // the window deletes the row
    dispatch.dispatchNext();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->ended; }, 60000));
    EXPECT_TRUE(next->succeeded) << next->log.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(partial); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(output.filePath("clip.mp4")));
}

} // namespace DispatchRuns
