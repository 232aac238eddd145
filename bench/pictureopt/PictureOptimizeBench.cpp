// Each side makes 3840x2880 copies of generated 8000x6000 pictures. The
// anchor is the ffmpeg program with scale=3840:2880:flags=bicubic (its time
// includes starting the process, small beside decoding 48 million pixels),
// writing JPEG at the quantiser whose files match ours in size, and PNG with
// alpha for the PNG sources. Quality is the SSIM of each copy against a
// reference resize (ffmpeg's Lanczos scale, written losslessly); for JPEG
// sources also against the resize of libjpeg's decoding, since the two
// decoders upsample the colour planes differently and each reference
// favours its own decoder.
//
// The 100-picture run drives the optimise-all command, with its progress
// dialog, on a real media library whose pictures are copies of one JPEG and one PNG, each with a few
// bytes of its own after the picture (so each is its own copy to make);
// ffmpeg runs the same files 4 at a time.
#include "commands/MediaOptimizeAllImage.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvPictureOptimize.h"

#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace {

const QString targetScale = QStringLiteral("scale=3840:2880:flags=bicubic");

bool ffmpeg(const QStringList &args, QString *errors = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("info"),
                              QStringLiteral("-y")} + args);
    process.waitForFinished(-1);
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// ffmpeg's anchor for one source: a JPEG at the quantiser, or a PNG with alpha.
QStringList anchorArgs(const QString &in, const QString &out, int quantiser)
{
    QStringList args{QStringLiteral("-i"), in, QStringLiteral("-vf"), targetScale};
    if (out.endsWith(QLatin1String(".png")))
        args << QStringLiteral("-pix_fmt") << QStringLiteral("rgba");
    else
        args << QStringLiteral("-q:v") << QString::number(quantiser);
    return args << out;
}

double ssim(const QString &copy, const QString &reference)
{
    QString log;
    if (!ffmpeg({"-i", copy, "-i", reference, "-lavfi", "[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]ssim", "-f",
                 "null", "-"},
                &log))
        return -1;
    const QRegularExpressionMatch all = QRegularExpression(QStringLiteral("All:([0-9.]+)")).match(log);
    return all.hasMatch() ? all.captured(1).toDouble() : -1;
}

double seconds(const std::function<bool()> &run)
{
    QElapsedTimer clock;
    clock.start();
    return run() ? clock.nsecsElapsed() / 1e9 : -1;
}

// ffmpeg on every input, `parallel` processes at a time.
bool ffmpegAll(const QStringList &inputs, const QString &outFolder, int quantiser, int parallel)
{
    int next = 0;
    int failed = 0;
    QList<QProcess *> running;
    while (next < inputs.size() || !running.isEmpty()) {
        while (running.size() < parallel && next < inputs.size()) {
            const QString in = inputs.at(next++);
            auto *process = new QProcess;
            const QString out = outFolder + QLatin1Char('/') + QFileInfo(in).completeBaseName()
                                + (in.endsWith(QLatin1String(".png")) ? ".png" : ".jpg");
            process->start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"}
                                                         + anchorArgs(in, out, quantiser));
            running.append(process);
        }
        QProcess *first = running.takeFirst();
        first->waitForFinished(-1);
        failed += first->exitCode() != 0;
        delete first;
    }
    return failed == 0;
}

struct Sources
{
    QString jpeg;
    QString png;
    QString jpegReference;      // from ffmpeg's own JPEG decoding
    QString jpegLibReference;   // from libjpeg's decoding (djpeg), as Qt decodes
    QString pngReference;
};

bool makeSources(const QTemporaryDir &dir, Sources *sources)
{
    sources->jpeg = dir.filePath(QStringLiteral("source.jpg"));
    sources->png = dir.filePath(QStringLiteral("source.png"));
    const QString input = QStringLiteral("testsrc2=s=8000x6000:d=1");
    if (!ffmpeg({"-f", "lavfi", "-i", input, "-frames:v", "1", "-pix_fmt", "yuvj420p", "-q:v", "2", sources->jpeg})
        || !ffmpeg({"-f", "lavfi", "-i", input, "-frames:v", "1", "-vf", "format=rgba,colorchannelmixer=aa=0.75",
                    "-pix_fmt", "rgba", sources->png}))
        return false;
    sources->jpegReference = dir.filePath(QStringLiteral("reference-jpg.png"));
    sources->pngReference = dir.filePath(QStringLiteral("reference-png.png"));
    sources->jpegLibReference = dir.filePath(QStringLiteral("reference-libjpeg.png"));
    const QString decoded = dir.filePath(QStringLiteral("decoded.ppm"));
    const bool libjpeg = QProcess::execute(QStringLiteral("djpeg"), {"-ppm", "-outfile", decoded, sources->jpeg}) == 0
                         && ffmpeg({"-i", decoded, "-vf", "scale=3840:2880:flags=lanczos", "-pix_fmt", "rgb24",
                                    sources->jpegLibReference});
    if (!libjpeg)
        sources->jpegLibReference.clear();
    QFile::remove(decoded);
    return ffmpeg({"-i", sources->jpeg, "-vf", "scale=3840:2880:flags=lanczos", "-pix_fmt", "rgb24", sources->jpegReference})
           && ffmpeg({"-i", sources->png, "-vf", "scale=3840:2880:flags=lanczos", "-pix_fmt", "rgba", sources->pngReference});
}

// The quantiser whose JPEG is closest in size to ours.
int matchedQuantiser(const QString &source, qint64 ourBytes, const QString &folder)
{
    int best = 4;
    qint64 bestGap = -1;
    for (int q = 2; q <= 8; ++q) {
        const QString out = folder + QStringLiteral("/q%1.jpg").arg(q);
        if (!ffmpeg(anchorArgs(source, out, q)))
            continue;
        const qint64 gap = qAbs(QFileInfo(out).size() - ourBytes);
        if (bestGap < 0 || gap < bestGap) {
            bestGap = gap;
            best = q;
        }
    }
    return best;
}

void compareOne(OvPictureOptimize &service, const QString &source, const QString &reference,
                const QString &otherReference, const QString &folder, int quantiser, const char *label)
{
    const QString ours = service.copyPath(source, {3840, 2160});
    QFile::remove(ours);
    const double ourTime = seconds([&] { return service.optimizeFile(source, QString(), 3840, 2160).size() == 3; });
    const QString anchor = folder + (source.endsWith(QLatin1String(".png")) ? "/one.png" : "/one.jpg");
    const double anchorTime = seconds([&] { return ffmpeg(anchorArgs(source, anchor, quantiser)); });
    std::printf("one %-4s  ours %.3f s (%lld bytes)  ffmpeg %.3f s (%lld bytes)  time ours/ffmpeg %.2f  "
                "SSIM ours %.4f ffmpeg %.4f\n",
                label, ourTime, QFileInfo(ours).size(), anchorTime, QFileInfo(anchor).size(), ourTime / anchorTime,
                ssim(ours, reference), ssim(anchor, reference));
    if (!otherReference.isEmpty())
        std::printf("          SSIM against a resize of libjpeg's decoding: ours %.4f ffmpeg %.4f\n",
                    ssim(ours, otherReference), ssim(anchor, otherReference));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "orvane.*=false;Orvane.*=false");
    // A widget application: the optimise-all command runs its progress dialog.
    QApplication app(argc, argv);
    const int pictures = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    OvConfiger::setDefaultRegRoot(home.path() + "/settings");
    InvokerHelper::initOnLoad();

    QTemporaryDir dir;
    Sources sources;
    if (!makeSources(dir, &sources)) {
        std::printf("cannot generate the pictures\n");
        return 1;
    }
    OvPictureOptimize *service = OvPictureOptimize::instance();
    service->setTargetSize(3840, 2160);
    const QString first = service->copyPath(sources.jpeg, {3840, 2160});
    service->optimizeFile(sources.jpeg, QString(), 3840, 2160);
    const int quantiser = matchedQuantiser(sources.jpeg, QFileInfo(first).size(), dir.path());
    std::printf("8000x6000 -> 3840x2880; ffmpeg JPEG at -q:v %d (the size closest to ours)\n", quantiser);
    compareOne(*service, sources.jpeg, sources.jpegReference, sources.jpegLibReference, dir.path(), quantiser, "JPEG");
    compareOne(*service, sources.png, sources.pngReference, QString(), dir.path(), quantiser, "PNG");

    if (pictures <= 0)
        return 0;
    // The library's pictures, half of each kind.
    OvMediaLibraryManager library;
    OvMediaGroup *group = library.createGroup(QUuid::createUuid().toString(), QStringLiteral("素材"), 1, nullptr, -1,
                                              false, true);
    QStringList inputs;
    QList<OvImageMediaItem *> items;
    for (int i = 0; i < pictures; ++i) {
        const bool png = i % 2;
        const QString path = dir.filePath(QStringLiteral("p%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(png ? "png" : "jpg"));
        // Its own bytes after the picture's end: its own fingerprint, so
        // its own copy to make.
        if (!QFile::copy(png ? sources.png : sources.jpeg, path))
            return 1;
        QFile variant(path);
        if (!variant.open(QIODevice::Append) || variant.write(QByteArray("variant ") + QByteArray::number(i)) <= 0)
            return 1;
        variant.close();
        inputs.append(path);
        const QString id = QUuid::createUuid().toString();
        library.addFiles(group, {path}, {id}, -1);
        if (auto *item = OvSafeObject::castGet<OvImageMediaItem>(id))
            items.append(item);
    }
    const auto allDone = [&items] {
        for (OvImageMediaItem *item : items)
            if (!item->pictureOptEnabled())
                return false;
        return true;
    };
    const double ourAll = seconds([&] {
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OptimizeAllImage>(3840, 2160));
        InvokerHelper::waitUntil(3600 * 1000, allDone);
        return allDone();
    });
    const QString anchorFolder = dir.filePath(QStringLiteral("anchor"));
    QDir().mkpath(anchorFolder);
    const double anchorAll = seconds([&] { return ffmpegAll(inputs, anchorFolder, quantiser, 4); });
    std::printf("all %d pictures (JPEG and PNG), 4 at a time: ours %.2f pictures/s (%.1f s)  ffmpeg %.2f pictures/s "
                "(%.1f s)  rate ours/ffmpeg %.2f\n",
                pictures, pictures / ourAll, ourAll, pictures / anchorAll, anchorAll, anchorAll / ourAll);
    std::printf("goal: rate ours/ffmpeg >= 1.00, SSIM within 0.005 of ffmpeg's\n");
    return 0;
}
