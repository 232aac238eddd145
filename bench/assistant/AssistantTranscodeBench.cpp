// A generated 1080p 30 s clip converted to H.264 through the assistant's
// queue (rows, run thread, runner, parser, reports to the main thread), and
// the anchor in the same run, interleaved: the same ffmpeg argument vector
// run directly by QProcess with its output read and dropped. Prints the
// median of the rounds of each, ours over the anchor's against the goal
// (at most 1.05), and what one progress report costs the parser: the
// anchor's whole output read through it, divided by the reports it gives.
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "engine/FFMpegCmdTranscoder.h"
#include "engine/FFMpegOutputParser.h"
#include "engine/OvTransDispatch.h"
#include "engine/OvTransRow.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

class BenchRow : public OvTransRow
{
public:
    explicit BenchRow(const QSharedPointer<TransSingle> &task)
        : record(task)
    {
    }
    QSharedPointer<TransSingle> task() const override { return record; }
    QObject *guard() override { return &lifetime; }
    SourceMediaInfo mediaInfo() const override { return info; }
    void setMediaInfo(const SourceMediaInfo &value) override { info = value; }
    void onTransStarted() override {}
    void setProgress(int) override { ++reports; }
    void onTransFinished(bool ok) override
    {
        ended = true;
        succeeded = ok;
    }
    void appendLog(const QString &) override {}

    QSharedPointer<TransSingle> record;
    QObject lifetime;
    SourceMediaInfo info;
    int reports = 0;
    bool ended = false;
    bool succeeded = false;
};

class BenchWindow : public OvTransWindow
{
public:
    explicit BenchWindow(OvTransDispatch *queue)
        : dispatch(queue)
    {
    }
    OvTransRow *firstUnfinishedRow() override { return row && !row->record->finished ? row : nullptr; }
    void startOrStop() override { dispatch->stop(); }
    void showWarning(const QString &title, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    OvTransDispatch *dispatch;
    BenchRow *row = nullptr;
};

bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                  "testsrc2=size=1920x1080:rate=30:duration=30", "-f", "lavfi", "-i",
                  "sine=frequency=440:sample_rate=48000:duration=30", "-c:v", "libx264", "-preset", "ultrafast",
                  "-pix_fmt", "yuv420p", "-c:a", "aac", path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// Ours: the queue converts the clip into the folder; wall ms, and the row's reports.
double throughQueue(const QString &clip, const QString &folder, int *reports)
{
    OvTransDispatch dispatch;
    BenchWindow window(&dispatch);
    dispatch.setWindow(&window);
    auto task = QSharedPointer<TransSingle>::create();
    task->sourcePath = clip;
    task->outputPath = folder;
    task->codecMode = 1;
    task->duration = 30000;
    BenchRow row(task);
    row.info.width = 1920;
    row.info.height = 1080;
    row.info.frameRate = 30;
    row.info.codec = QStringLiteral("h264");
    window.row = &row;
    QElapsedTimer clock;
    clock.start();
    dispatch.start();
    while (!row.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!row.succeeded)
        std::fprintf(stderr, "the queue's conversion failed\n");
    *reports = row.reports;
    QFile::remove(task->outputPath);
    dispatch.setWindow(nullptr);
    return ms;
}

// The anchor: the same vector, run directly; wall ms, and what it printed.
double direct(const QStringList &arguments, const QString &output, QByteArray *printed)
{
    QElapsedTimer clock;
    clock.start();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("/usr/bin/ffmpeg"), arguments);
    printed->clear();
    while (ffmpeg.state() != QProcess::NotRunning || ffmpeg.bytesAvailable() > 0) {
        ffmpeg.waitForReadyRead(50);
        printed->append(ffmpeg.readAll());
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QFile::remove(output);
    return ms;
}

// Parser time per progress report, over the anchor's output in 1023-byte chunks.
double nsPerReport(const QByteArray &printed, int *reportsSeen)
{
    constexpr int repeats = 200;
    int reports = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeats; ++i) {
        FFMpegOutputParser parser;
        parser.setLogHandler([](const char *, int) {});
        for (int from = 0; from < printed.size(); from += 1023) {
            parser.feed(printed.constData() + from, qMin(1023, printed.size() - from));
            quint64 ms = 0;
            if (parser.position(&ms))
                ++reports;
        }
    }
    *reportsSeen = reports / repeats;
    return double(clock.nsecsElapsed()) / qMax(1, reports);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv); // HOME in a temporary folder: the queue makes ~/Documents/Assistant_output
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("source.mp4"));
    if (!makeClip(clip)) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    // The vector the queue gives ffmpeg for this task.
    MediaCodec::FFMpegCmdTranscoder shape;
    shape.setCodec(1);
    shape.setSize(1920, 1080);
    shape.setFrameRate(30);
    shape.setInput(clip);
    const QString anchorOutput = folder.filePath(QStringLiteral("anchor.mp4"));
    shape.setOutput(anchorOutput);
    const QStringList arguments = shape.arguments();

    std::vector<double> ours, anchor;
    int reports = 0;
    QByteArray printed;
    // Each goes first in every other round, so neither always finds the
    // source in the page cache or the machine quieter.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
            anchor.push_back(direct(arguments, anchorOutput, &printed));
            ours.push_back(throughQueue(clip, folder.path(), &reports));
        } else {
            ours.push_back(throughQueue(clip, folder.path(), &reports));
            anchor.push_back(direct(arguments, anchorOutput, &printed));
        }
    }
    const double queue = BenchStats::median(ours);
    const double bare = BenchStats::median(anchor);
    int parsedReports = 0;
    const double perReport = nsPerReport(printed, &parsedReports);
    std::printf("1080p 30 s to H.264 through the assistant's queue: %.0f ms (%d progress reports); the same ffmpeg "
                "vector run directly: %.0f ms; ratio %.3f (goal <= 1.05); parser cost per progress report %.1f us "
                "(%d reports from %lld bytes of output)\n",
                queue, reports, bare, queue / bare, perReport / 1000.0, parsedReports,
                static_cast<long long>(printed.size()));
    return 0;
}
