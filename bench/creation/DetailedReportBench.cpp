// The detailed report of a 1080p clip (ten seconds of H.264 with AAC made by
// ffmpeg): the report page (OvAVPropertyMoreDlg) opening the file with the
// MediaInfo library and filling its text area, one report line a paragraph,
// beside the mediainfo program printing --Full of the same file (its time
// includes starting the process, as the page's includes opening the file).
// Medians of the repeats; the ratio is the page's time over the program's.
#include "smalldialogs/OvAVPropertyMoreDlg.h"
#include "smalldialogs/OvMediaItemInfo.h"

#include "common/BenchStats.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>

namespace {

class ClipFile : public OvMediaItemInfo
{
public:
    explicit ClipFile(const QString &path) : m_path(path) {}
    QString mediaTypeName() const override { return QStringLiteral("video"); }
    QString errorText() const override { return QString(); }
    QString path() const override { return m_path; }

private:
    QString m_path;
};

bool makeClip(const QString &path)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "testsrc2=s=1920x1080:r=25:d=10", "-f", "lavfi", "-i", "sine=d=10", "-c:v", "libx264",
                              "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path})
        == 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty()) {
        std::fprintf(stderr, "no mediainfo program (scripts/deps.sh installs it)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip-1080p.mp4"));
    if (!makeClip(clip)) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    ClipFile file(clip);
    int pageLines = 0;
    const double pageMs = BenchStats::medianMs(repeats, [&] {
        OvAVPropertyMoreDlg page;
        page.setParam(&file);
        pageLines = page.textEdit()->document()->blockCount();
    });
    int programLines = 0;
    const double programMs = BenchStats::medianMs(repeats, [&] {
        QProcess mediainfo;
        mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Full"), clip});
        mediainfo.waitForFinished(-1);
        programLines = mediainfo.readAllStandardOutput().count('\n');
    });
    std::printf("detailed report of a 1080p clip, median of %d\n", repeats);
    std::printf("  report page        %8.2f ms  (%d lines)\n", pageMs, pageLines);
    std::printf("  mediainfo --Full   %8.2f ms  (%d lines)  anchor\n", programMs, programLines);
    std::printf("  ratio page / mediainfo  %.2f  (goal <= 1.5)\n", programMs > 0 ? pageMs / programMs : 0.0);
    return 0;
}
