// The facts MediaInfo reads of generated clips in three codecs, of a sound
// file and of files it cannot read; and the leading-number rule.
#include "engine/MediaInfoReader.h"

#include "AssistantTestSupport.h"

#include <gtest/gtest.h>

namespace MediaFacts {

class MediaInfoReaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(AssistantTest::makeClip(path("h264.mp4"), "libx264"));
        ASSERT_TRUE(AssistantTest::makeClip(path("hevc.mp4"), "libx265"));
        ASSERT_TRUE(AssistantTest::makeClip(path("vp9.webm"), "libvpx-vp9"));
        ASSERT_TRUE(AssistantTest::makeAudioOnly(path("sound.m4a")));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString path(const char *name) { return folder->filePath(QString::fromLatin1(name)); }
    static QTemporaryDir *folder;
};

QTemporaryDir *MediaInfoReaderTest::folder = nullptr;

struct Expected
{
    const char *file;
    const char *codec;
};

TEST_F(MediaInfoReaderTest, VideoClipsGiveTheirFacts)
{
    for (const Expected &c : {Expected{"h264.mp4", "h264"}, Expected{"hevc.mp4", "h265"}, Expected{"vp9.webm", "VP9"}}) {
        MediaInfoReader reader;
        const SourceMediaInfo info = reader.read(path(c.file));
        EXPECT_EQ(info.codec.toStdString(), c.codec) << c.file;
        EXPECT_EQ(info.width, 320) << c.file;
        EXPECT_EQ(info.height, 240) << c.file;
        EXPECT_FLOAT_EQ(info.frameRate, 25.0f) << c.file;
        EXPECT_NEAR(double(info.duration), 2000, 60) << c.file;
        EXPECT_EQ(info.fileSize, QFileInfo(path(c.file)).size()) << c.file;
    }
}

TEST_F(MediaInfoReaderTest, SoundFileHasNoVideoFacts)
{
    MediaInfoReader reader;
    const SourceMediaInfo info = reader.read(path("sound.m4a"));
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    EXPECT_EQ(info.frameRate, 0.0f);
    EXPECT_EQ(info.bitRate, 0);
    EXPECT_TRUE(info.codec.isEmpty());
    EXPECT_NEAR(double(info.duration), 2000, 60);
    EXPECT_EQ(info.fileSize, QFileInfo(path("sound.m4a")).size());
}

TEST_F(MediaInfoReaderTest, FilesItCannotReadGiveZeros)
{
    MediaInfoReader reader;
    // A missing file cannot be opened: every query fails.
    EXPECT_FALSE(reader.open(path("missing.mp4")));
    qint64 duration = 7;
    EXPECT_FALSE(reader.duration(&duration));
    EXPECT_EQ(duration, 7);
    for (const QString &file : {path("missing.mp4"), folder->path()}) {
        const SourceMediaInfo info = reader.read(file);
        EXPECT_EQ(info.duration, 0);
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.frameRate, 0.0f);
        EXPECT_TRUE(info.codec.isEmpty());
    }
    // A file of no known format: no video facts and no duration.
    QFile junk(path("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x5a'));
    junk.close();
    const SourceMediaInfo info = reader.read(path("junk.mp4"));
    EXPECT_EQ(info.duration, 0);
    EXPECT_EQ(info.width, 0);
    EXPECT_TRUE(info.codec.isEmpty());
}

TEST_F(MediaInfoReaderTest, ReaderMovesFromFileToFile)
{
    MediaInfoReader reader;
    EXPECT_EQ(reader.read(path("hevc.mp4")).codec, QStringLiteral("h265"));
    EXPECT_TRUE(reader.read(path("missing.mp4")).codec.isEmpty());
    EXPECT_EQ(reader.read(path("h264.mp4")).codec, QStringLiteral("h264"));
}

struct NumberCase
{
    const char *text;
    bool reads;
    double value;
    qint64 integer;
};

TEST(MediaInfoNumbers, LeadingNumberOfTheText)
{
    const NumberCase cases[] = {
        {"25.000", true, 25.0, 25},       {"29.970", true, 29.97, 29},   {"1920 pixels", true, 1920, 1920},
        {"-3.5", true, -3.5, -3},          {"", false, 0, 0},             {"N/A", false, 0, 0},
        {".5", false, 0, 0},               {"12.", true, 12, 12},         {"99999999999999999999", true, 1e20, INT64_MAX},
        {"\u0663\u0664", false, 0, 0},
    };
    for (const NumberCase &c : cases) {
        double value = 0;
        qint64 integer = 0;
        EXPECT_EQ(MediaCodec::MediaInfoWrap::leadingNumber(QString::fromUtf8(c.text), &value, &integer), c.reads)
            << c.text;
        if (!c.reads)
            continue;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
    }
}

} // namespace MediaFacts
