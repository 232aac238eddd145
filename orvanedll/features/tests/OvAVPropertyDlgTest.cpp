// The properties page of library items: which rows each kind shows, the
// texts of missing codings, and for clips made with ffmpeg (their facts read
// by the real player core, as the library reads them) the codings and sizes
// ffprobe reports; "点击查看更多参数" opens MediaInfo's full report, the
// lines "mediainfo --Full" prints.
#include "features/creation/OvAVPropertyDlg.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/tests/MediaFixtures.h"
#include "shell/OvShellHelpers.h"

#include "smalldialogs/OvAVPropertyMoreDlg.h"
#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUuid>

namespace AVPropertyDlgTest {

QLabel *value(QWidget *page, const char *name)
{
    return page->findChild<QLabel *>(QLatin1String(name));
}

bool rowShown(QWidget *page, const char *valueName, const char *captionName)
{
    const bool valueShown = value(page, valueName)->isVisibleTo(page);
    EXPECT_EQ(value(page, captionName)->isVisibleTo(page), valueShown) << valueName << " hides with its caption";
    return valueShown;
}

std::unique_ptr<OvFileMediaItem> item(int type, const QString &path, const QString &video, const QString &audio)
{
    auto made = std::make_unique<OvFileMediaItem>(type, QUuid::createUuid().toString(), path, 2048);
    made->record()->videoCodec = video;
    made->record()->audioCodec = audio;
    made->record()->width = 1920;
    made->record()->height = 1080;
    made->record()->duration = 83000;
    return made;
}

TEST(OvAVPropertyDlg, EachKindShowsItsOwnRows)
{
    const struct
    {
        const char *what;
        int type;
        const char *video, *audio;
        bool videoRow, resolutionRow, audioRow;
        const char *videoText, *audioText;
    } cases[] = {
        {"video with sound", MT_Video, "h264", "aac", true, true, true, "h264", "aac"},
        {"video without sound", MT_Video, "h264", "Unknown", true, true, true, "h264", "无音频"},
        {"sound without video", MT_Video, "Unknown", "mp3", true, true, true, "无视频", "mp3"},
        {"audio", MT_Audio, "Unknown", "pcm_s16le", false, false, true, "无视频", "pcm_s16le"},
        {"picture", MT_Picture, "png", "Unknown", false, true, false, "png", "无音频"},
        {"presentation", MT_PowerPoint, "Unknown", "Unknown", false, true, false, "无视频", "无音频"},
        {"word document", MT_Word, "Unknown", "Unknown", false, true, false, "无视频", "无音频"},
        {"spreadsheet", MT_Excel, "Unknown", "Unknown", false, true, false, "无视频", "无音频"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = item(c.type, QStringLiteral("/media/今天的/%1.file").arg(QLatin1String(c.what)),
                          QLatin1String(c.video), QLatin1String(c.audio));
        OvAVPropertyDlg page;
        page.setParam(shown.get());
        EXPECT_EQ(rowShown(&page, "label_codecfmt", "label_9"), c.videoRow);
        EXPECT_EQ(rowShown(&page, "label_resolution", "label_7"), c.resolutionRow);
        EXPECT_EQ(rowShown(&page, "label_codecfmtAudio", "label_10"), c.audioRow);
        EXPECT_TRUE(rowShown(&page, "label_name", "label"));
        EXPECT_TRUE(rowShown(&page, "label_filepath", "label_15"));
        EXPECT_EQ(value(&page, "label_codecfmt")->text(), QString::fromUtf8(c.videoText));
        EXPECT_EQ(value(&page, "label_codecfmtAudio")->text(), QString::fromUtf8(c.audioText));
        EXPECT_EQ(value(&page, "label_resolution")->text(), QStringLiteral("1920*1080"));
        EXPECT_EQ(value(&page, "label_length")->text(), formatDuration(83000));
        EXPECT_EQ(value(&page, "label_filesize")->text(), formatFileSize(2048));
        EXPECT_EQ(value(&page, "label_filepath")->text(), shown->path());
        for (const char *name : {"label_name", "label_filepath", "label_codecfmt"})
            EXPECT_EQ(value(&page, name)->toolTip(), value(&page, name)->text()) << name;
        EXPECT_TRUE(value(&page, "label_name")->wordWrap());
    }
}

// What ffprobe says of a file's first stream of a kind: the codec's name
// as the player core gives it (FFmpeg's long name), width and height.
QStringList probe(const QString &path, const char *kind)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", QLatin1String(kind), "-show_entries",
                                              "stream=codec_long_name,width,height", "-of", "default=nw=1", path});
    ffprobe.waitForFinished(30000);
    QMap<QString, QString> fields;
    for (const QString &line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n')))
        fields.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return {fields.value(QStringLiteral("codec_long_name")), fields.value(QStringLiteral("width")),
            fields.value(QStringLiteral("height"))};
}

struct ClipFacts : ::testing::Test
{
    void SetUp() override
    {
        QString why;
        if (!OvTest::PlayerCoreLibrary::player(&why))
            GTEST_SKIP() << "no player core: " << why.toStdString();
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    MediaTest::RealPlayerLoader loader;
    QTemporaryDir dir;
};

TEST_F(ClipFacts, GeneratedClipsShowTheCodingsAndSizesFfprobeReports)
{
    const struct
    {
        const char *file;
        int type;
        QStringList arguments;
    } clips[] = {
        {"full-hd.mp4", MT_Video,
         {"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=25:d=1", "-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        {"with-sound.mkv", MT_Video,
         {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=1", "-f", "lavfi", "-i", "sine=d=1", "-c:v", "mpeg4",
          "-c:a", "mp3", "-shortest"}},
        {"tone.wav", MT_Audio, {"-f", "lavfi", "-i", "sine=d=1"}},
        {"still.png", MT_Picture, {"-f", "lavfi", "-i", "testsrc2=s=800x600:d=1", "-frames:v", "1"}},
    };
    for (const auto &c : clips) {
        SCOPED_TRACE(c.file);
        const QString path = MediaTest::ffmpegMake(dir.filePath(QLatin1String(c.file)), c.arguments);
        ASSERT_FALSE(path.isEmpty());
        OvFileMediaItem shown(c.type, QUuid::createUuid().toString(), path, -1);
        ASSERT_TRUE(shown.initialize());
        OvAVPropertyDlg page;
        page.setParam(&shown);
        const QStringList video = probe(path, "v:0");
        const QStringList audio = probe(path, "a:0");
        if (c.type & OvAVPropertyDlg::videoCodingKinds)
            EXPECT_EQ(value(&page, "label_codecfmt")->text(), video.value(0));
        if (c.type & OvAVPropertyDlg::resolutionKinds)
            EXPECT_EQ(value(&page, "label_resolution")->text(), video.value(1) + QLatin1Char('*') + video.value(2));
        if (c.type & OvAVPropertyDlg::audioCodingKinds) {
            EXPECT_EQ(value(&page, "label_codecfmtAudio")->text(),
                      audio.value(0).isEmpty() ? QStringLiteral("无音频") : audio.value(0));
        }
        EXPECT_EQ(value(&page, "label_filesize")->text(), formatFileSize(QFileInfo(path).size()));
    }
}

TEST_F(ClipFacts, TheMoreLinkShowsTheLinesOfMediainfoFull)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "no mediainfo program (scripts/deps.sh installs it)";
    const QString path = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("report.mp4")),
                                               {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1", "-c:v", "libx264"});
    ASSERT_FALSE(path.isEmpty());
    OvFileMediaItem shown(MT_Video, QUuid::createUuid().toString(), path, -1);
    OvAVPropertyDlg page;
    page.setParam(&shown);
    QString report;
    QString title;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *frame) {
        if (auto *more = frame->findChild<OvAVPropertyMoreDlg *>())
            report = more->textEdit()->toPlainText();
        title = frame->windowTitle();
        qobject_cast<QDialog *>(frame)->reject();
    });
    QLabel *more = value(&page, "label_more");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(more, &press);
    EXPECT_EQ(answers.answered(), 1);
    QProcess mediainfo;
    mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Full"), path});
    ASSERT_TRUE(mediainfo.waitForFinished(30000));
    QStringList expected = QString::fromUtf8(mediainfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList shownLines = report.split(QLatin1Char('\n'));
    for (QStringList *lines : {&expected, &shownLines})
        while (!lines->isEmpty() && lines->last().trimmed().isEmpty())
            lines->removeLast();
    ASSERT_GT(expected.size(), 40) << "the full report lists every field";
    EXPECT_EQ(shownLines, expected);
}

} // namespace AVPropertyDlgTest
