// A click-to-play page of 9 x 9 cells with 9 covers a cell (729 JPEG
// pictures of 640 x 360): the time from building the page until every cell
// shows its first cover, beside a bare grid of 81 QLabels that loads the
// same 729 pictures with QImageReader on the global pool and shows each
// label's first, in the same run. Each of the three rounds uses pictures of
// its own, so neither side finds them cached. Goal: at most 1.5 x.
#include "common/BenchStats.h"

#include "features/clickplay/OvClickPlayItemWidget.h"
#include "features/clickplay/OvDemandStore.h"
#include "features/clickplay/OvMediaClickPlayPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <vector>

namespace ClickPlayBench {

constexpr int kSide = 9;
constexpr int kCovers = 9;
constexpr int kRounds = 3;

QColor colourOf(int cell)
{
    return QColor::fromHsv((cell * 37) % 360, 200, 220);
}

// The covers of one round; the first cover of each cell has the cell's own
// colour.
QStringList makeCovers(const QTemporaryDir &dir, int round)
{
    QStringList paths;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        for (int i = 0; i < kCovers; ++i) {
            QImage image(640, 360, QImage::Format_RGB32);
            image.fill(i == 0 ? colourOf(cell) : QColor(Qt::gray));
            const QString path = dir.filePath(QStringLiteral("r%1-c%2-%3.jpg").arg(round).arg(cell).arg(i));
            image.save(path, "JPG", 90);
            paths.append(path);
        }
    }
    return paths;
}

bool showsColour(const QLabel *label, const QColor &colour)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    if (shown.isNull())
        return false;
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    return qAbs(centre.red() - colour.red()) < 12 && qAbs(centre.green() - colour.green()) < 12
        && qAbs(centre.blue() - colour.blue()) < 12;
}

void waitUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double pageMs(const QStringList &covers)
{
    OvDemandData data;
    data.layoutRow = kSide;
    data.layoutCol = kSide;
    data.stayTime = 0;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        OvDemandFiles files;
        files.row = cell / kSide;
        files.col = cell % kSide;
        for (int i = 0; i < kCovers; ++i)
            files.files.append({i + 1, covers[cell * kCovers + i], QStringLiteral("/m/%1.mp4").arg(i)});
        data.layoutCellData.insert(files.key(), files);
    }
    OvDemandStore::save(data);
    QElapsedTimer clock;
    clock.start();
    OvMediaClickPlayPage page;
    page.resize(1920, 1080);
    page.show();
    waitUntil([&] {
        for (int cell = 0; cell < kSide * kSide; ++cell)
            if (!showsColour(page.cellAt(cell / kSide, cell % kSide), colourOf(cell)))
                return false;
        return true;
    });
    return clock.nsecsElapsed() / 1e6;
}

double bareMs(const QStringList &covers)
{
    QElapsedTimer clock;
    clock.start();
    QWidget window;
    auto *grid = new QGridLayout(&window);
    grid->setSpacing(0);
    std::vector<QLabel *> labels;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        auto *label = new QLabel(&window);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        grid->addWidget(label, cell / kSide, cell % kSide);
        labels.push_back(label);
    }
    window.resize(1920, 1080);
    window.show();
    for (int i = 0; i < covers.size(); ++i) {
        const QString path = covers[i];
        QPointer<QLabel> label = labels[size_t(i / kCovers)];
        const bool first = i % kCovers == 0;
        QThreadPool::globalInstance()->start([path, label, first] {
            QImageReader reader(path);
            const QImage image = reader.read();
            if (!first)
                return;
            QMetaObject::invokeMethod(qApp, [label, image] {
                if (label)
                    label->setPixmap(QPixmap::fromImage(image.scaled(label->size(), Qt::IgnoreAspectRatio)));
            }, Qt::QueuedConnection);
        });
    }
    waitUntil([&] {
        for (int cell = 0; cell < kSide * kSide; ++cell)
            if (!showsColour(labels[size_t(cell)], colourOf(cell)))
                return false;
        return true;
    });
    const double ms = clock.nsecsElapsed() / 1e6;
    QThreadPool::globalInstance()->waitForDone();
    return ms;
}

} // namespace ClickPlayBench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the page reads are written to a home of the run's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QApplication app(argc, argv);
    OvMpvPlayer::Options options;
    options.videoOutput = QStringLiteral("null");
    options.audioOutput = QStringLiteral("null");
    OvMediaClickPlayPage::usePlayer(options, [] { return new QWidget; });
    QTemporaryDir dir;
    std::vector<double> page;
    std::vector<double> bare;
    for (int round = 0; round < ClickPlayBench::kRounds; ++round) {
        // Each side gets pictures of its own, written before the clock runs.
        const QStringList pageCovers = ClickPlayBench::makeCovers(dir, round * 2);
        const QStringList bareCovers = ClickPlayBench::makeCovers(dir, round * 2 + 1);
        bare.push_back(ClickPlayBench::bareMs(bareCovers));
        page.push_back(ClickPlayBench::pageMs(pageCovers));
    }
    const double ours = BenchStats::median(page);
    const double anchor = BenchStats::median(bare);
    std::printf("9 x 9 page with 9 covers a cell, every first cover shown: %.1f ms, bare QLabel grid %.1f ms, "
                "ratio %.2f (goal <= 1.5)\n",
                ours, anchor, ours / anchor);
    return 0;
}
