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
    EXPECT_EQ(plain.mid(0, 6).join(' '), "-nostdin -loglevel error -y -ss 1.500000");
    EXPECT_EQ(plain.mid(plain.indexOf("-i") - 1), (QStringList{plain[plain.indexOf("-i") - 1], "-i", "file:/v/clip.mp4",
                                                               "-frames", "1", "-f", "image2", "-update", "1",
                                                               "-protocol_whitelist", "file", "file:/v/shot.png"}));
    EXPECT_FALSE(snapshotArguments("/v/clip.mp4", 1500, 320, 0, "/v/shot.png").contains("-s"))
        << "a size needs both sides";
    const QStringList sized = snapshotArguments("/v/clip.mp4", 2000, 320, 180, "/v/shot.png");
    EXPECT_EQ(sized.mid(sized.indexOf("-s"), 2), (QStringList{"-s", "320x180"}));
    // Beyond four and a half hours a single-precision time would be off by milliseconds.
    EXPECT_TRUE(snapshotArguments("/v/a.mp4", 16777217, 0, 0, "/v/b.png").contains("16777.217000"));
    // A relative name that looks like an option becomes a file URL of an absolute path.
    const QStringList relative = snapshotArguments("-i.mp4", 0, 0, 0, "-h");
    EXPECT_TRUE(relative[relative.indexOf("-i") + 1].startsWith("file:/"));
    EXPECT_TRUE(relative.last().startsWith("file:/"));
}

TEST_F(VideoSnapshotTest, TheProgramIsGivenOnlyTheProtocolsOfTheNamesRoute)
{
    const QStringList local = snapshotArguments("concat:/v/head.pgm|/v/secret", 0, 0, 0, "/v/shot.png");
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(local[local.indexOf("-protocol_whitelist") + 1], "file");
    EXPECT_TRUE(local[local.indexOf("-i") + 1].startsWith("file:/")) << "a name with a prefix is still a file";
    const QStringList demuxers = local[local.indexOf("-format_whitelist") + 1].split(',');
    EXPECT_FALSE(demuxers.contains("concat"));
    EXPECT_TRUE(demuxers.contains("matroska"));

    const QStringList network = snapshotArguments("HTTP://127.0.0.1:1/a.mp4", 0, 0, 0, "/v/shot.png");
    EXPECT_EQ(network[network.indexOf("-protocol_whitelist") + 1], "http,https,tls,tcp,crypto,httpproxy");
    EXPECT_EQ(network[network.indexOf("-i") + 1], "http://127.0.0.1:1/a.mp4");
    EXPECT_FALSE(network.contains("-format_whitelist"));

    for (const char* refused : {"file:///etc/passwd", "concat://x", "subfile://x", "data://x", "crypto+file:///x"})
        EXPECT_TRUE(snapshotArguments(refused, 0, 0, 0, "/v/shot.png").isEmpty()) << refused;
    EXPECT_TRUE(snapshotArguments("/v/clip.mp4", 0, 0, 0, "http://127.0.0.1:1/put.png").isEmpty())
        << "the picture is written to a local file only";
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

    // ffmpeg ends well past the end of the clip, writing nothing: no success without a picture.
    const QString past = dir.filePath("past.png");
    EXPECT_FALSE(saveVideoSnapshot(source.c_str(), 60000, 0, 0, past.toStdWString().c_str()));
    EXPECT_FALSE(QFile::exists(past));
}

TEST_F(VideoSnapshotTest, RefusalsStartNothing)
{
    // Copies a real picture to the destination, the last argument (a file URL).
    const QString picture = dir.filePath("real.png");
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    setSnapshotProgram(script("fake-ffmpeg", "eval out=\\${$#}; cp " + picture + " \"${out#file:}\""));
    const QString marker = dir.filePath("fake-ffmpeg.ran");
    const QString clip = dir.filePath("clip.mp4");
    QFile(clip).open(QIODevice::WriteOnly);
    const std::wstring source = clip.toStdWString();
    const std::wstring target = dir.filePath("ab.png").toStdWString();
    EXPECT_FALSE(saveVideoSnapshot(source.c_str(), 0, 0, 0, L"/v/a\"b.png"));
    EXPECT_FALSE(saveVideoSnapshot(L"/v/cl\"ip.mp4", 0, 0, 0, target.c_str()));
    EXPECT_FALSE(saveVideoSnapshot(nullptr, 0, 0, 0, target.c_str()));
    EXPECT_FALSE(saveVideoSnapshot(L"/v/missing.mp4", 0, 0, 0, target.c_str()));
    EXPECT_FALSE(saveVideoSnapshot(dir.path().toStdWString().c_str(), 0, 0, 0, target.c_str())) << "a folder";
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(saveVideoSnapshot(source.c_str(), 0, 0, 0, target.c_str())) << "the configured program runs";
    EXPECT_TRUE(QFile::exists(marker));

    // A program that ends well but leaves an empty or undecodable file gives no snapshot, and nothing is left.
    for (const QString& body : {QString("exit 0"), QString("eval out=\\${$#}; : > \"${out#file:}\""),
                                QString("eval out=\\${$#}; echo garbage > \"${out#file:}\"")}) {
        setSnapshotProgram(script("empty-ffmpeg", body));
        QFile::remove(QString::fromStdWString(target));
        EXPECT_FALSE(saveVideoSnapshot(source.c_str(), 0, 0, 0, target.c_str())) << qPrintable(body);
        EXPECT_FALSE(QFile::exists(QString::fromStdWString(target))) << qPrintable(body);
    }

    setSnapshotProgram(dir.filePath("no-such-program"));
    EXPECT_FALSE(saveVideoSnapshot(source.c_str(), 0, 0, 0, target.c_str()));
    QFile plain(dir.filePath("not-executable"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    setSnapshotProgram(plain.fileName());
    EXPECT_FALSE(saveVideoSnapshot(source.c_str(), 0, 0, 0, target.c_str()));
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
    const QString clip = dir.filePath("clip.mp4");
    QFile(clip).open(QIODevice::WriteOnly);
    EXPECT_FALSE(saveVideoSnapshot(clip.toStdWString().c_str(), 0, 0, 0, dir.filePath("ab.png").toStdWString().c_str()));
    QFile ran(dir.filePath("slow-ffmpeg.ran"));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(ran.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the program does not outlive the call";
}
