// Snapshots: the argument vector, the refusals, a real picture written by the
// ffmpeg program and a program that overruns its time limit.
#include "MediaTestSupport.h"

#include "sources/VideoSnapshot.h"

#include "ovconfig/OvConfiger.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {
class VideoSnapshotTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setSnapshotProgram(QStringLiteral("/usr/bin/ffmpeg"));
        OvConfiger::instance()->removeConfigValue(QString::fromLatin1(kSnapshotTimeLimitKey));
    }
    // A stand-in program that notes it ran, then does what the body says.
    QString script(const QString& name, const QString& body)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\necho $$ > " + dir.filePath(name + ".ran") + "\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(VideoSnapshotTest, ArgumentsCarryTheTimeInSecondsAndTheSizeOnlyWhenBothSidesAreGiven)
{
    const QStringList plain = snapshotArguments("/v/clip.mp4", 1500, 0, 0, "/v/shot.png");
    EXPECT_EQ(plain.join(' '),
              "-nostdin -loglevel error -y -ss 1.500000 -i /v/clip.mp4 -frames 1 -f image2 /v/shot.png");
    EXPECT_FALSE(snapshotArguments("/v/clip.mp4", 1500, 320, 0, "/v/shot.png").contains("-s"))
        << "a size needs both sides";
    const QStringList sized = snapshotArguments("/v/clip.mp4", 2000, 320, 180, "/v/shot.png");
    EXPECT_EQ(sized.mid(sized.indexOf("-s"), 3), (QStringList{"-s", "320x180", "/v/shot.png"}));
    // Beyond four and a half hours a single-precision time would be off by milliseconds.
    EXPECT_TRUE(snapshotArguments("/v/a.mp4", 16777217, 0, 0, "/v/b.png").contains("16777.217000"));
    // A relative name that looks like an option becomes an absolute path.
    const QStringList relative = snapshotArguments("-i.mp4", 0, 0, 0, "-h");
    EXPECT_TRUE(relative[7].startsWith('/'));
    EXPECT_TRUE(relative.last().startsWith('/'));
}

TEST_F(VideoSnapshotTest, WritesARealPictureOfTheRequestedSize)
{
    const QString clip = dir.filePath("clip.mp4");
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(clip, 2));
    const QString shot = dir.filePath("shot.png");
    const std::wstring source = clip.toStdWString();
    const std::wstring target = shot.toStdWString();
    ASSERT_TRUE(saveVideoSnapshot(source.c_str(), 1500, 80, 60, target.c_str()));
    QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(80, 60));
    EXPECT_FALSE(saveVideoSnapshot(L"/nonexistent/clip.mp4", 0, 0, 0, target.c_str())) << "ffmpeg's failure is ours";
}

TEST_F(VideoSnapshotTest, RefusalsStartNothing)
{
    setSnapshotProgram(script("fake-ffmpeg", "exit 0"));
    const QString marker = dir.filePath("fake-ffmpeg.ran");
    EXPECT_FALSE(saveVideoSnapshot(L"/v/clip.mp4", 0, 0, 0, L"/v/a\"b.png"));
    EXPECT_FALSE(saveVideoSnapshot(L"/v/cl\"ip.mp4", 0, 0, 0, L"/v/ab.png"));
    EXPECT_FALSE(saveVideoSnapshot(nullptr, 0, 0, 0, L"/v/ab.png"));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(saveVideoSnapshot(L"/v/clip.mp4", 0, 0, 0, L"/v/ab.png")) << "the configured program runs";
    EXPECT_TRUE(QFile::exists(marker));

    setSnapshotProgram(dir.filePath("no-such-program"));
    EXPECT_FALSE(saveVideoSnapshot(L"/v/clip.mp4", 0, 0, 0, L"/v/ab.png"));
    QFile plain(dir.filePath("not-executable"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    setSnapshotProgram(plain.fileName());
    EXPECT_FALSE(saveVideoSnapshot(L"/v/clip.mp4", 0, 0, 0, L"/v/ab.png"));
}

TEST_F(VideoSnapshotTest, TheTimeLimitIsASettingKeptWithinItsBounds)
{
    EXPECT_EQ(snapshotTimeLimitMs(), kDefaultSnapshotTimeLimitMs) << "no setting";
    const struct {
        QVariant value;
        int limit;
    } cases[] = {
        {12000, 12000},
        {kMinSnapshotTimeLimitMs, kMinSnapshotTimeLimitMs},
        {kMaxSnapshotTimeLimitMs, kMaxSnapshotTimeLimitMs},
        {999, kDefaultSnapshotTimeLimitMs},
        {0, kDefaultSnapshotTimeLimitMs},
        {-5, kDefaultSnapshotTimeLimitMs},
        {kMaxSnapshotTimeLimitMs + 1, kDefaultSnapshotTimeLimitMs},
        {QStringLiteral("soon"), kDefaultSnapshotTimeLimitMs},
    };
    for (const auto& c : cases) {
        OvConfiger::instance()->setConfigValue(QString::fromLatin1(kSnapshotTimeLimitKey), c.value);
        EXPECT_EQ(snapshotTimeLimitMs(), c.limit) << c.value.toString().toStdString();
    }
}

TEST_F(VideoSnapshotTest, AProgramOverItsTimeLimitIsKilled)
{
    // The shortest limit: the program sleeps far longer whatever the load.
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(kSnapshotTimeLimitKey), kMinSnapshotTimeLimitMs);
    setSnapshotProgram(script("slow-ffmpeg", "exec sleep 60"));
    EXPECT_FALSE(saveVideoSnapshot(L"/v/clip.mp4", 0, 0, 0, L"/v/ab.png"));
    QFile ran(dir.filePath("slow-ffmpeg.ran"));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(ran.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the program does not outlive the call";
}
