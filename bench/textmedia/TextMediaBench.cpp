// Three figures, each beside its anchor measured in the same run:
// - frames per second of a 1920x1080 subtitle scrolling at 4 pixels a frame
//   in a 40-point font (the text image maker's output frames) against
//   ffmpeg's drawtext scrolling the same text at the same speed and size
//   over a black 1920x1080 picture, to the null muxer;
// - seconds for 100 video thumbnails (frame at 2 s, 320x180) through the
//   thumbnail service with its four workers against the same ffmpeg command
//   run four at a time;
// - milliseconds per preview tick of the subtitle page (a scroll step, the
//   next frame and its fast scaling to the preview label) for a 3840x3840
//   fixed area scrolling right to left, against a bare QPainter scroll of the
//   same text picture into a 3840x3840 frame and QImage::scaled of it into
//   the same label size.
#include "features/creation/OvSubtitle.h"
#include "invoker/InvokerHelper.h"
#include "md5cache/OvMD5CacheManager.h"
#include "media/OvFileMediaItem.h"
#include "media/OvTextImageMaker.h"
#include "media/OvThumbnailManager.h"
#include "sources/VideoSnapshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int frames = 600;
constexpr int speed = 4;
constexpr int pointSize = 40;
constexpr int thumbnails = 100;
const QString text = QStringLiteral("Orvane scrolling subtitle benchmark: the quick brown fox jumps over the lazy dog");

bool ffmpeg(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             QStringList{"-nostdin", "-loglevel", "error", "-y"} + args) == 0;
}

void subtitleScroll()
{
    st_SubtitleMediaStru record;
    record.text = text;
    record.font = QFont(QStringLiteral("DejaVu Sans"), pointSize);
    record.displayMode = 1;
    record.areaWidth = 1920;
    record.areaHeight = 1080;
    record.scrollDirection = 2;
    record.scrollSpeed = speed;
    record.bkColor = QColor(0, 0, 0, 255);
    OvTextImageMaker maker;
    maker.setParams(record, true);
    QElapsedTimer timer;
    timer.start();
    size_t sum = 0;
    for (int i = 0; i < frames; ++i)
        sum += maker.nextFrame(false).pixels.get()[i % 64];
    const double ours = frames / (timer.nsecsElapsed() / 1e9);

    // drawtext's fontsize is in pixels: 40 points at 96 dpi.
    const int pixels = pointSize * 96 / 72;
    const QString filter = QStringLiteral("drawtext=font='DejaVu Sans':fontsize=%1:fontcolor=white:"
                                          "text='%2':x=w-n*%3:y=(h-text_h)/2")
                               .arg(pixels)
                               .arg(QString(text).replace(QLatin1Char(':'), QStringLiteral("\\:")))
                               .arg(speed);
    timer.restart();
    const bool ran = ffmpeg({"-f", "lavfi", "-i", QStringLiteral("color=black:s=1920x1080:r=60"), "-frames:v",
                             QString::number(frames), "-vf", filter, "-pix_fmt", "bgra", "-f", "null", "-"});
    const double anchor = frames / (timer.nsecsElapsed() / 1e9);
    if (!ran) {
        std::printf("subtitle scroll: ffmpeg drawtext failed\n");
        return;
    }
    std::printf("subtitle scroll 1920x1080: ours %.0f frames/s  ffmpeg drawtext %.0f frames/s  "
                "ratio ours/ffmpeg %.2f (%zu)\n",
                ours, anchor, ours / anchor, sum % 2);
}

void videoThumbnails()
{
    QTemporaryDir dir;
    const QString master = dir.filePath(QStringLiteral("master.mp4"));
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=4", "-pix_fmt", "yuv420p", master})) {
        std::printf("thumbnails: no test video\n");
        return;
    }
    QFile source(master);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    QStringList videos;
    for (int i = 0; i < thumbnails; ++i) {
        // Distinct contents, so that every file has its own cache folder.
        const QString path = dir.filePath(QStringLiteral("v%1.mp4").arg(i));
        QFile copy(path);
        copy.open(QIODevice::WriteOnly);
        copy.write(bytes + QByteArray::number(i).rightJustified(16, '0'));
        videos.append(path);
    }

    OvMD5CacheManager::Environment env;
    env.appDataPath = dir.filePath(QStringLiteral("appdata"));
    env.mediaCachePath = [] { return QString(); };
    env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
    OvMD5CacheManager cache(env);
    OvThumbnailManager manager(&cache);
    manager.setFileThumbnailer([](const QString &, QImage &) { return -1; });
    manager.setSnapshotWriter([](const QString &video, qint64 ms, const QSize &size, const QString &target) {
        return saveVideoSnapshot(video.toStdWString().c_str(), ms, size.width(), size.height(),
                                 target.toStdWString().c_str());
    });
    std::vector<std::unique_ptr<OvFileMediaItem>> items;
    for (const QString &path : videos)
        items.push_back(std::make_unique<OvFileMediaItem>(MT_Video, QStringLiteral("{v%1}").arg(items.size()), path));
    int delivered = 0;
    QObject::connect(&manager, &OvThumbnailManager::getMeidaImageDone, [&delivered] { ++delivered; });
    QElapsedTimer timer;
    timer.start();
    for (auto &item : items)
        manager.requestThumbnail(item.get());
    // Until every job has ended and its picture (if any) was handed over.
    while ((manager.pendingJobs() + manager.runningJobs() > 0 || delivered < thumbnails) && timer.elapsed() < 300000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (manager.pendingJobs() + manager.runningJobs() == 0) {
            QCoreApplication::processEvents();
            break;
        }
    }
    const double ours = timer.nsecsElapsed() / 1e9;

    timer.restart();
    int next = 0, running = 0, failed = 0;
    std::vector<std::unique_ptr<QProcess>> pool;
    while (next < thumbnails || running > 0) {
        while (running < 4 && next < thumbnails) {
            auto process = std::make_unique<QProcess>();
            process->start(QStringLiteral("ffmpeg"),
                           {"-nostdin", "-loglevel", "error", "-y", "-ss", "2", "-i", videos.at(next), "-frames:v",
                            "1", "-s", "320x180", dir.filePath(QStringLiteral("anchor%1.jpg").arg(next))});
            pool.push_back(std::move(process));
            ++next;
            ++running;
        }
        for (auto &process : pool) {
            if (process && process->waitForFinished(5)) {
                failed += process->exitCode() != 0;
                process.reset();
                --running;
            }
        }
    }
    const double anchor = timer.nsecsElapsed() / 1e9;
    std::printf("100 video thumbnails, 4 at a time: ours %.2f s (%d delivered)  ffmpeg %.2f s (%d failed)  "
                "ratio ours/ffmpeg %.2f\n",
                ours, delivered, anchor, failed, ours / anchor);
}

// The page as the operator leaves it: a fixed 3840 x 3840 area, right to
// left at speed 3.
void setUpLargePreview(OvSubtitle &page)
{
    page.resize(892, 668);
    page.show();
    QCoreApplication::processEvents();
    page.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(text);
    page.findChild<QComboBox *>(QStringLiteral("cmbDisplayMode"))->setCurrentIndex(1);
    page.findChild<QLineEdit *>(QStringLiteral("edtWidth"))->setText(QStringLiteral("3840"));
    page.findChild<QLineEdit *>(QStringLiteral("edtHeight"))->setText(QStringLiteral("3840"));
    page.findChild<QComboBox *>(QStringLiteral("cbScrollSpeed"))->setCurrentIndex(2);
    page.findChild<QComboBox *>(QStringLiteral("cbScrollMode"))->setCurrentIndex(2);
}

void subtitlePreviewTick()
{
    constexpr int ticks = 60;
    OvSubtitle page;
    page.setParam(nullptr);
    setUpLargePreview(page);
    const QSize label = page.findChild<QLabel *>(QStringLiteral("previewImg"))->size();
    QElapsedTimer timer;
    timer.start();
    qint64 sum = 0;
    for (int i = 0; i < ticks; ++i) {
        page.previewTick();
        sum += page.currentPreview().width();
    }
    const double ours = timer.nsecsElapsed() / 1e6 / ticks;

    // The same text picture drawn by QPainter into a frame of the area,
    // moved by the same step, then scaled as the page scales.
    const QRect box = OvSubtitle::measureText(page.currentRecord());
    QImage textPicture(box.size(), QImage::Format_ARGB32);
    textPicture.fill(Qt::transparent);
    {
        QPainter painter(&textPicture);
        painter.setFont(page.currentRecord().font);
        painter.setPen(Qt::white);
        painter.drawText(textPicture.rect(), Qt::AlignCenter, text);
    }
    QImage frame(3840, 3840, QImage::Format_ARGB32);
    timer.restart();
    for (int i = 0; i < ticks; ++i) {
        frame.fill(Qt::transparent);
        {
            QPainter painter(&frame);
            painter.drawImage(QPoint(3840 - 3 * (i + 1), (3840 - textPicture.height()) / 2), textPicture);
        }
        const QImage scaled = frame.scaled(label, Qt::KeepAspectRatio, Qt::FastTransformation);
        sum += scaled.width();
    }
    const double anchor = timer.nsecsElapsed() / 1e6 / ticks;
    std::printf("subtitle preview tick 3840x3840 into %dx%d: ours %.2f ms  QPainter+scaled %.2f ms  "
                "ratio ours/anchor %.2f (%lld)\n",
                label.width(), label.height(), ours, anchor, ours / anchor, sum % 2);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    subtitlePreviewTick();
    if (argc > 1 && QByteArray(argv[1]) == "preview")
        return 0;
    subtitleScroll();
    videoThumbnails();
    return 0;
}
