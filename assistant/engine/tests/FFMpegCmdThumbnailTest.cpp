// The one-frame picture job on a generated clip and on a missing source.
#include "engine/FFMpegCmdThumbnail.h"
#include "engine/IThumbnailNotify.h"

#include "AssistantTestSupport.h"

#include <QImage>

#include <atomic>

#include <gtest/gtest.h>

namespace ThumbnailJob {

class RecordingNotify : public MediaCodec::IThumbnailNotify
{
public:
    void finished(quint64 job, quint32 exitCode) override
    {
        lastJob = job;
        code = exitCode;
        done = true;
    }
    std::atomic<bool> done{false};
    quint64 lastJob = 0;
    quint32 code = 0;
};

quint32 runJob(const QString &input, const QString &output, quint64 number)
{
    RecordingNotify notify;
    {
        MediaCodec::FFMpegCmdThumbnail job;
        job.setInput(input);
        job.setOutput(output);
        job.setNotify(&notify);
        job.setJob(number);
        job.start();
    } // the destructor waits for the worker
    EXPECT_TRUE(notify.done);
    EXPECT_EQ(notify.lastJob, number);
    return notify.code;
}

TEST(FFMpegCmdThumbnailTest, WritesOneScaledPicture)
{
    QTemporaryDir folder;
    // A name that would read as an option, and a quote.
    const QString clip = folder.filePath(QStringLiteral("-an \"clip\".mp4"));
    ASSERT_TRUE(AssistantTest::makeClip(clip, "libx264"));
    const QString picture = folder.filePath(QStringLiteral("thumb.jpg"));
    EXPECT_EQ(runJob(clip, picture, 7), 0u);
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(300, 240));
}

TEST(FFMpegCmdThumbnailTest, MissingSourceReportsFailure)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("thumb.jpg"));
    EXPECT_NE(runJob(folder.filePath(QStringLiteral("none.mp4")), picture, 8), 0u);
    EXPECT_FALSE(QFileInfo::exists(picture));
}

TEST(FFMpegCmdThumbnailTest, ArgumentsNameThePathsAbsolutely)
{
    MediaCodec::FFMpegCmdThumbnail job;
    job.setInput(QStringLiteral("/v/clip.mov"));
    job.setOutput(QStringLiteral("/t/a.jpg"));
    EXPECT_EQ(job.arguments(), (QStringList{"-i", "file:/v/clip.mov", "-y", "-f", "image2", "-t", "0.001", "-s",
                                            "300x240", "file:/t/a.jpg"}));
}

} // namespace ThumbnailJob
