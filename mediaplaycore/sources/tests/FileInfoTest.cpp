// Media information: a file with several streams, cover art, a stream no
// decoder knows, and paths that are missing or name a folder.
#include "MediaTestSupport.h"

#include "sources/CFileInfo.h"
#include "sources/MediaInfoLibrary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {
std::wstring text(BSTR value)
{
    return value ? std::wstring(value, SysStringLen(value)) : std::wstring(L"<null>");
}

struct InfoRecord {
    FILE_INFO info{};
    ~InfoRecord() { FreeFileInfoTexts(&info); }
};

int32_t infoOf(const QString& path, FILE_INFO* info)
{
    const std::wstring name = path.toStdWString();
    return CFileInfo::GetFileInfo(name.c_str(), info);
}
} // namespace

TEST(FileInfo, ListsOneVideoAndTwoAudioStreamsWithTheirLanguages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("multi.mkv");
    ASSERT_TRUE(MediaTest::makeMedia(
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
         "sine=sample_rate=48000:duration=2", "-f", "lavfi", "-i", "sine=sample_rate=44100:duration=2", "-map", "0",
         "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-ac:a:1", "2",
         "-metadata:s:a:1", "language=eng", path}));
    InfoRecord record;
    ASSERT_NE(infoOf(path, &record.info), 0);
    FILE_INFO& info = record.info;
    EXPECT_NEAR(static_cast<double>(info.duration), 2000, 100);
    EXPECT_EQ(text(info.container), L"Matroska / WebM");
    EXPECT_EQ(text(info.fileName), QDir(path).absolutePath().toStdWString());
    ASSERT_EQ(info.videoCount, 1);
    EXPECT_EQ(info.video[0].width, 320);
    EXPECT_EQ(info.video[0].height, 240);
    EXPECT_FLOAT_EQ(info.video[0].frameRate, 25.0f);
    EXPECT_FLOAT_EQ(info.video[0].pixelAspect, 1.0f);
    EXPECT_NE(text(info.video[0].codec).find(L"H.264"), std::wstring::npos) << text(info.video[0].codec).size();
    EXPECT_EQ(text(info.video[0].pixelFormat), L"yuv420p");
    EXPECT_EQ(info.video[0].reserved, nullptr);
    EXPECT_EQ(info.video[0].streamIndex, 0);
    ASSERT_EQ(info.audioCount, 2);
    EXPECT_EQ(info.audio[0].language, nullptr) << "no language tag, no text";
    EXPECT_EQ(text(info.audio[1].language), L"eng");
    EXPECT_EQ(info.audio[0].sampleRate, 48000);
    EXPECT_EQ(info.audio[1].sampleRate, 44100);
    EXPECT_EQ(info.audio[1].channels, 2);
    EXPECT_EQ(info.audio[0].bitsPerSample, 32) << "AAC decodes to 32-bit float planes";
    EXPECT_EQ(text(info.audio[0].sampleFormat), L"fltp");
    EXPECT_EQ(info.audio[1].streamIndex, 2);
}

TEST(FileInfo, CoverArtIsNotAVideoStream)
{
    QTemporaryDir dir;
    QImage cover(32, 32, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    ASSERT_TRUE(cover.save(dir.filePath("cover.png")));
    const QString path = dir.filePath("song.mp3");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "sine=duration=1", "-i", dir.filePath("cover.png"),
                                      "-map", "0:a", "-map", "1:v", "-c:a", "libmp3lame", "-c:v", "png",
                                      "-disposition:v", "attached_pic", "-id3v2_version", "3", path}));
    InfoRecord record;
    ASSERT_NE(infoOf(path, &record.info), 0);
    EXPECT_EQ(record.info.videoCount, 0);
    EXPECT_EQ(record.info.audioCount, 1);
}

TEST(FileInfo, AStreamNoDecoderKnowsIsLeftOutAndTheRestStillListed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.mkv");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=1", "-f", "lavfi",
                                      "-i", "sine=duration=1", "-map", "0", "-map", "1", "-c:v", "libx264",
                                      "-preset", "ultrafast", "-c:a", "pcm_s16le", path}));
    QFile mkv(path);
    ASSERT_TRUE(mkv.open(QIODevice::ReadWrite));
    QByteArray bytes = mkv.readAll();
    const int at = bytes.indexOf("A_PCM/INT/LIT");
    ASSERT_GE(at, 0);
    bytes.replace(at, 13, "A_ZZZ/INT/LIT");
    mkv.seek(0);
    mkv.write(bytes);
    mkv.close();
    InfoRecord record;
    EXPECT_NE(infoOf(path, &record.info), 0);
    EXPECT_EQ(record.info.videoCount, 1);
    EXPECT_EQ(record.info.audioCount, 0);
}

TEST(FileInfo, MissingPathsAndFoldersAnswerZeroAndLeaveTheRecordAlone)
{
    QTemporaryDir dir;
    FILE_INFO info;
    std::memset(&info, 0x5a, sizeof info);
    EXPECT_EQ(infoOf(dir.filePath("missing.mp4"), &info), 0);
    EXPECT_EQ(infoOf(dir.path(), &info), 0) << "an empty folder holds no picture sequence";
    FILE_INFO untouched;
    std::memset(&untouched, 0x5a, sizeof untouched);
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);
    EXPECT_EQ(CFileInfo::GetFileInfo(nullptr, &info), 0);

    QFile junk(dir.filePath("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x17'));
    junk.close();
    InfoRecord record;
    EXPECT_EQ(infoOf(junk.fileName(), &record.info), 0) << "not media: a clean failure";
}

TEST(FileInfo, MediaInfoReadsTheDurationOfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.mp4");
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(path, 2));
    EXPECT_NEAR(static_cast<double>(MediaInfoDuration(path.toStdString())), 2000, 100);
    EXPECT_EQ(MediaInfoDuration(dir.filePath("missing.mp4").toStdString()), 0);
    struct Case {
        const wchar_t* text;
        int64_t value;
    };
    for (const Case& c : {Case{L"1234", 1234}, Case{L"1234.567", 1234}, Case{L"", 0}, Case{L"abc", 0}})
        EXPECT_EQ(parseMediaInfoDuration(c.text), c.value) << c.value;
}
