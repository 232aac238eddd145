// The queue's rules without a conversion: output names, the free-space and
// writability tests, the adaptive codec, even sizes, the task record, the
// cleanup after a failure, and tasks that fail their tests.
#include "engine/OvTransDispatch.h"

#include "AssistantTestSupport.h"
#include "invoker/InvokerHelper.h"
#include "support/OvSmallMount.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <gtest/gtest.h>

namespace DispatchRules {

void touch(const QString &path, const QByteArray &bytes = "earlier output")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using AssistantTest::contents;

struct NameCase
{
    const char *name;
    QStringList existing; // files in the folder before
    const char *source;
    const char *outputPath; // relative to the folder; empty: the folder
    int codec;
    const char *expected; // relative to the folder
};

TEST(OvTransDispatchNames, OutputNameReplacesNoFile)
{
    const NameCase cases[] = {
        {"first", {}, "/v/clip.mov", "", 1, "clip.mp4"},
        {"taken", {"clip.mp4"}, "/v/clip.mov", "", 1, "clip_1.mp4"},
        {"both_taken", {"clip.mp4", "clip_1.mp4"}, "/v/clip.mov", "", 1, "clip_2.mp4"},
        {"rerun_of_first", {"clip.mp4"}, "/v/clip.mov", "clip.mp4", 1, "clip_1.mp4"},
        {"rerun_of_first_taken", {"clip.mp4", "clip_1.mp4"}, "/v/clip.mov", "clip.mp4", 1, "clip_2.mp4"},
        {"rerun_of_second", {"clip_1.mp4"}, "/v/clip.mov", "clip_1.mp4", 1, "clip_2.mp4"},
        {"after_nine", {"clip_9.mp4"}, "/v/clip.mov", "clip_9.mp4", 1, "clip_10.mp4"},
        {"after_ten_wraps", {"clip_10.mp4"}, "/v/clip.mov", "clip_10.mp4", 1, "clip_1.mp4"},
        {"after_ten_wrap_taken", {"clip_10.mp4", "clip_1.mp4"}, "/v/clip.mov", "clip_10.mp4", 1, "clip_2.mp4"},
        {"base_up_to_first_dot", {}, "/v/my.video.mov", "", 1, "my.mp4"},
        {"hap_is_a_quicktime_file", {}, "/v/clip.mov", "", 4, "clip.mov"},
        {"unnamed_source", {}, "/v/.mov", "", 1, "video.mp4"},
        {"neither_folder_nor_file_stays", {}, "/v/clip.mov", "sub/chosen.mp4", 1, "sub/chosen.mp4"},
    };
    for (const NameCase &c : cases) {
        QTemporaryDir folder;
        for (const QString &file : c.existing)
            touch(folder.filePath(file));
        TransSingle task;
        task.sourcePath = QString::fromUtf8(c.source);
        task.outputPath = *c.outputPath ? folder.filePath(QString::fromUtf8(c.outputPath)) : folder.path();
        EXPECT_EQ(OvTransDispatch::outputFileName(task, c.codec).toStdString(),
                  folder.filePath(QString::fromUtf8(c.expected)).toStdString())
            << c.name;
    }
}

TEST(OvTransDispatchRules, AdaptiveCodecFollowsTheSourceElseTheSize)
{
    struct Case
    {
        const char *codec;
        QSize size;
        int expected;
    } cases[] = {
        {"h264", {1920, 1080}, 1},      {"h265", {640, 480}, 2},        {"VP9", {640, 480}, 3},
        {"HAP", {640, 480}, 4},         {"MPEG-4 Visual", {3840, 2160}, 1}, {"ProRes", {3841, 2160}, 2},
        {"ProRes", {3840, 2161}, 2},    {"", {4096, 2160}, 2},          {"", {0, 0}, 1},
        {"AVC", {4096, 2160}, 2}, // "AVC" reaches the queue as "h264"; any other text is not a codec name
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvTransDispatch::adaptiveCodec(QString::fromLatin1(c.codec), c.size), c.expected) << c.codec;
}

TEST(OvTransDispatchRules, YuvEncodersGetEvenSizes)
{
    EXPECT_EQ(OvTransDispatch::encodableSize({321, 241}, 1), QSize(322, 242));
    EXPECT_EQ(OvTransDispatch::encodableSize({321, 241}, 2), QSize(322, 242));
    EXPECT_EQ(OvTransDispatch::encodableSize({1279, 720}, 3), QSize(1280, 720));
    EXPECT_EQ(OvTransDispatch::encodableSize({321, 241}, 4), QSize(321, 241));
    EXPECT_EQ(OvTransDispatch::encodableSize({0, 0}, 1), QSize(0, 0));
}

TEST(OvTransDispatchRules, TaskParametersCopyAndCompare)
{
    QTemporaryDir folder;
    TransSingle base;
    base.outputPath = folder.path();
    TransSingle copy;
    copy.sourcePath = QStringLiteral("/v/other.mov");
    copy.duration = 5000;
    copy.finished = true;
    copy.copyParams(base);
    EXPECT_FALSE(copy.differs(base));
    EXPECT_EQ(copy.sourcePath, QStringLiteral("/v/other.mov")); // identity stays
    EXPECT_EQ(copy.duration, 5000);
    // A file in the same folder is the same target.
    copy.outputPath = folder.filePath(QStringLiteral("done.mp4"));
    EXPECT_FALSE(copy.differs(base));
    const std::function<void(TransSingle &)> changes[] = {
        [](TransSingle &t) { t.outputPath = QStringLiteral("/elsewhere"); },
        [](TransSingle &t) { t.codecMode = 3; },
        [](TransSingle &t) { t.quality = 2; },
        [](TransSingle &t) { t.targetSize.setHeight(720); },
        [](TransSingle &t) { t.frameRate = 25; },
        [](TransSingle &t) { t.bitRateKbps = 4000; },
        [](TransSingle &t) { t.keepAudio = false; },
        [](TransSingle &t) { t.adaptiveBitRate = false; },
        [](TransSingle &t) { t.frameRateMode = 2; },
        [](TransSingle &t) { t.sizeMode = 9; },
    };
    for (const auto &change : changes) {
        TransSingle changed;
        changed.copyParams(base);
        change(changed);
        EXPECT_TRUE(changed.differs(base));
        TransSingle back;
        back.copyParams(changed);
        EXPECT_FALSE(back.differs(changed));
    }
}

class OvTransDispatchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InvokerHelper::initOnLoad(); }
    void SetUp() override { window.reset(new AssistantTest::RecordingWindow(&dispatch)); }

    OvTransDispatch dispatch;
    std::unique_ptr<AssistantTest::RecordingWindow> window;
};

TEST_F(OvTransDispatchTest, DefaultTargetIsTheDocumentsFolder)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Assistant_output");
    EXPECT_EQ(dispatch.defaultTask()->outputPath, expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(dispatch.defaultTask()->codecMode, 0);
    EXPECT_EQ(dispatch.defaultTask()->targetSize, QSize(1920, 1080));
}

TEST_F(OvTransDispatchTest, FreeSpaceThresholdIsExactly100MiB)
{
    QString asked;
    qint64 answer = 0;
    dispatch.setFreeSpaceQuery([&](const QString &folder) {
        asked = folder;
        return answer;
    });
    QTemporaryDir folder;
    auto task = QSharedPointer<TransSingle>::create();
    task->outputPath = folder.filePath(QStringLiteral("clip.mp4")); // a file: its folder is asked
    for (const auto &c : {std::pair<qint64, bool>{104857600, true}, {104857599, false}, {0, false},
                          {-1, true}, {qint64(1) << 40, true}}) {
        answer = c.first;
        EXPECT_EQ(dispatch.hasFreeSpace(task), c.second) << c.first;
    }
    EXPECT_EQ(asked, folder.path());
}

TEST_F(OvTransDispatchTest, RealFreeSpaceOfThisFolderIsKnown)
{
    QTemporaryDir folder;
    auto task = QSharedPointer<TransSingle>::create();
    task->outputPath = folder.path();
    EXPECT_EQ(dispatch.hasFreeSpace(task), QStorageInfo(folder.path()).bytesAvailable() >= 104857600);
}

TEST_F(OvTransDispatchTest, WritabilityProbeLeavesTheFolderAsItWas)
{
    QTemporaryDir folder;
    touch(folder.filePath(QStringLiteral("power.png")), "the user's picture");
    auto task = QSharedPointer<TransSingle>::create();
    task->outputPath = folder.path();
    EXPECT_TRUE(dispatch.isWritable(task));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"power.png"});
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("power.png"))), QByteArray("the user's picture"));
    task->outputPath = folder.filePath(QStringLiteral("missing/sub"));
    EXPECT_FALSE(dispatch.isWritable(task));
}

TEST_F(OvTransDispatchTest, FailedTestsFailTheirTasksAndTheQueueGoesOn)
{
    // A read-only file system: a folder's mode would not stop root, who runs CI.
    OvSmallMount readOnly(1 << 20);
    if (!readOnly.isMounted() || !readOnly.setReadOnly(true))
        GTEST_SKIP() << readOnly.reason().toStdString();
    QTemporaryDir full;
    dispatch.setFreeSpaceQuery([&](const QString &folder) { return folder == full.path() ? 1000 : -1; });
    TransSingle params;
    params.outputPath = readOnly.path();
    auto *unwritable = window->add(QStringLiteral("/v/a.mov"), params);
    params.outputPath = full.path();
    auto *noRoom = window->add(QStringLiteral("/v/b.mov"), params);
    dispatch.start();
    EXPECT_EQ(unwritable->events, QStringList{"failed"});
    EXPECT_EQ(noRoom->events, QStringList{"failed"});
    EXPECT_EQ(window->warnings, (QStringList{"目标文件夹不可写|目标文件夹不可写，\n请修改目标文件夹",
                                             "空间不足|目标磁盘空间不足，\n请清理后重试"}));
    EXPECT_EQ(window->stopsAsked, 1);
    EXPECT_FALSE(dispatch.isRunning());
    EXPECT_TRUE(unwritable->record->finished);
    EXPECT_FALSE(unwritable->record->transcoding);
    // Start again: failed tasks wait until they are queued again.
    dispatch.start();
    EXPECT_EQ(window->stopsAsked, 2);
    EXPECT_EQ(unwritable->starts + noRoom->starts, 0);
}

TEST_F(OvTransDispatchTest, ManyFailingTasksDoNotNest)
{
    dispatch.setFreeSpaceQuery([](const QString &) { return qint64(1); });
    QTemporaryDir full;
    TransSingle params;
    params.outputPath = full.path();
    for (int i = 0; i < 20000; ++i)
        window->add(QStringLiteral("/v/%1.mov").arg(i), params);
    dispatch.start();
    EXPECT_EQ(window->warnings.size(), 20000);
    EXPECT_TRUE(window->rows.back()->record->finished);
    EXPECT_EQ(window->stopsAsked, 1);
}

TEST_F(OvTransDispatchTest, CleanupDeletesOnlyWhatTheRunCreated)
{
    QTemporaryDir folder;
    const QString earlier = folder.filePath(QStringLiteral("clip.mp4"));
    const QString partial = folder.filePath(QStringLiteral("clip_1.mp4"));
    touch(earlier, "complete earlier output");
    touch(partial, "half");
    // A task that failed before its run still names an earlier success.
    auto kept = QSharedPointer<TransSingle>::create();
    kept->outputPath = earlier;
    dispatch.scheduleOutputCleanup(kept);
    // A task whose run created its output and failed.
    auto failed = QSharedPointer<TransSingle>::create();
    failed->outputPath = partial;
    failed->runOutput = partial;
    dispatch.scheduleOutputCleanup(failed);
    // The path is taken when the cleanup is scheduled, not when it runs.
    failed->runOutput = earlier;
    EXPECT_TRUE(QFileInfo::exists(partial)); // not before two seconds
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(partial); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept->outputPath == folder.path(); }, 5000));
    EXPECT_EQ(contents(earlier), QByteArray("complete earlier output"));
    EXPECT_EQ(failed->outputPath, folder.path());
}

} // namespace DispatchRules
