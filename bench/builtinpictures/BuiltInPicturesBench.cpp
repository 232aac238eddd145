// CPU time of one start's worth of built-in pictures written as PNG: ours
// (OvPngWriter, as the player hands them to the renderer) beside the anchor,
// Qt's PNG writer at its defaults on the very same drawn pictures, in the
// same run; then reading each set back with Qt's PNG reader. Each figure is
// the median of the rounds (default 7). The drawing itself is left out.
#include "common/BenchStats.h"

#include "clock/OvThreadCpuTime.h"
#include "engine/OvBuiltInPictures.h"
#include "engine/OvPngWriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QByteArray qtPng(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The median CPU time (ms) of `work` over the rounds.
double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = OvThreadCpuTime::seconds();
        work();
        times.push_back((OvThreadCpuTime::seconds() - start) * 1000);
    }
    return BenchStats::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<QImage> pictures;
    for (const OvBuiltInPictures::Entry &e : OvBuiltInPictures::Table())
        pictures.push_back(OvBuiltInPictures::Draw(e.resource));

    std::vector<QByteArray> ours, anchor;
    const double ourWrite = medianMs(rounds, [&] {
        ours.clear();
        for (const QImage &picture : pictures)
            ours.push_back(OvPngWriter::encode(picture));
    });
    const double anchorWrite = medianMs(rounds, [&] {
        anchor.clear();
        for (const QImage &picture : pictures)
            anchor.push_back(qtPng(picture));
    });
    const auto readAll = [](const std::vector<QByteArray> &files) {
        for (const QByteArray &file : files)
            QImage::fromData(file, "PNG");
    };
    const double ourRead = medianMs(rounds, [&] { readAll(ours); });
    const double anchorRead = medianMs(rounds, [&] { readAll(anchor); });
    qint64 ourBytes = 0, anchorBytes = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        ourBytes += ours[i].size();
        anchorBytes += anchor[i].size();
    }

    std::printf("%zu built-in pictures, median of %d rounds (CPU ms)\n", pictures.size(), rounds);
    std::printf("write: ours %.1f ms, anchor Qt's PNG writer %.1f ms, ratio %.2f\n", ourWrite, anchorWrite,
                ourWrite / anchorWrite);
    std::printf("read back: ours %.1f ms, anchor %.1f ms, ratio %.2f\n", ourRead, anchorRead, ourRead / anchorRead);
    std::printf("size: ours %lld KiB, anchor %lld KiB\n", ourBytes / 1024, anchorBytes / 1024);
    return 0;
}
