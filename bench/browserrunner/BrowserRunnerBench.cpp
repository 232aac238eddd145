// Whole frames of the web page runner against ffmpeg's x11grab of the same
// page window (see CMakeLists.txt). The runner is driven as the main
// program drives it: the link, the heartbeat, and a reader that frees each
// buffer as soon as it holds a new frame (the copy is the main program's
// cost, not the runner's, and is left out). x11grab's CPU leaves out the
// page's drawing, which the runner pays: a second anchor pays for it too,
// the same page in a bare Qt WebEngine window (this program, started with
// --bare-view) grabbed by x11grab, both processes counted.
#include "common/ChildPeak.h"
#include "envelope/OvRecordEnvelope.h"
#include "media/BrowserParams.h"
#include "process/OvXvfbDisplay.h"
#include "runner/BrowserFrameHeader.h"
#include "runner/OvBrowserFrames.h"
#include "runner/OvBrowserRunner.h"
#include "runner/OvSceneGraphChoice.h"
#include "runner/TabWidget.h"
#include "runner/WebView.h"
#include "runner/WebView_VIPMini.h"
#include "browserkit/OvBrowserKit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QThread>
#include <QWebEngineView>
#include <QUuid>

#include <cstdio>
#include <cstring>
#include <vector>
#include <dlfcn.h>
#include <unistd.h>

namespace {

const char *animatedPage =
    "data:text/html,<html><body style='margin:0;background:%23336699;overflow:hidden'>"
    "<div style='position:absolute;width:400px;height:400px;background:%23ffcc00;"
    "animation:m 2s linear infinite alternate'></div>"
    "<style>@keyframes m{from{transform:translate(0,0) rotate(0)}to{transform:translate(1400px,500px) rotate(180deg)}}"
    "</style></body></html>";

constexpr int measureSeconds = 10;

// User and system seconds of the process and every process below it.
double treeCpuSeconds(qint64 root)
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    QHash<qint64, qint64> parents;
    QHash<qint64, double> cpu;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        parents[pid] = fields[1].toLongLong();
        cpu[pid] = (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    double total = 0;
    for (auto it = cpu.constBegin(); it != cpu.constEnd(); ++it) {
        for (qint64 p = it.key(); p > 1; p = parents.value(p, 0)) {
            if (p == root) {
                total += it.value();
                break;
            }
        }
    }
    return total;
}

// The private display's X server: the child of this process named Xvfb.
qint64 displayServer()
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QByteArray name = text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (name == "Xvfb" && fields.size() > 1 && fields[1].toLongLong() == getpid())
            return entry.toLongLong();
    }
    return 0;
}

// User and system seconds of the process's main thread, where the runner
// draws each page into the frame memory.
double mainThreadCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 13 ? 0 : (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct Measure
{
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
    double mainThreadMsPerFrame = 0;
    // The X server's CPU per frame meanwhile (grabs only): it copies each
    // grabbed picture, which x11grab's own figure leaves out.
    double serverMsPerFrame = 0;
};

Measure measureRunner(QLocalSocket *link, QSharedMemory &memory, qint64 runner)
{
    uchar *segment = static_cast<uchar *>(memory.data());
    int frames = 0;
    QElapsedTimer clock, beat;
    // Settle: the page loads and starts animating.
    clock.start();
    while (clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int b = 0; b < 2; ++b)
            segment[b * BrowserFrameHeader::bufferBytes] = 1;
        link->write(OvRecordEnvelope::heartBeat());
        link->flush();
        QThread::msleep(20);
    }
    const double cpuBefore = treeCpuSeconds(runner);
    const double mainBefore = mainThreadCpuSeconds(runner);
    clock.restart();
    beat.start();
    int next = 0;
    while (clock.elapsed() < measureSeconds * 1000) {
        uchar *buffer = segment + next * BrowserFrameHeader::bufferBytes;
        memory.lock();
        const bool fresh = buffer[0] == 0;
        if (fresh)
            buffer[0] = 1;
        memory.unlock();
        if (fresh) {
            ++frames;
            next = 1 - next;
        } else {
            QThread::usleep(500);
        }
        if (beat.elapsed() > 1000) {
            link->write(OvRecordEnvelope::heartBeat());
            link->flush();
            QCoreApplication::processEvents();
            beat.restart();
        }
    }
    const double seconds = clock.elapsed() / 1000.0;
    const double cpu = treeCpuSeconds(runner) - cpuBefore;
    const double main = mainThreadCpuSeconds(runner) - mainBefore;
    return {frames / seconds, frames ? cpu * 1000 / frames : 0, frames ? main * 1000 / frames : 0};
}

// ffmpeg's x11grab of the whole display; `drawing` (when given) is the
// process tree that draws the page meanwhile, whose CPU is added in.
Measure measureGrab(const OvXvfbDisplay &display, qint64 drawing = 0)
{
    const std::string log = QDir::temp().filePath(QStringLiteral("browserrunner_bench_ffmpeg.txt")).toStdString();
    const std::string command = "ffmpeg -hide_banner -nostats -loglevel info -f x11grab -framerate 30 -video_size "
                                "1920x1080 -i " + display.displayName().toStdString() + " -t "
        + std::to_string(measureSeconds) + " -f null - 2> " + log;
    const qint64 server = displayServer();
    const double serverBefore = server ? treeCpuSeconds(server) : 0;
    const double drawingBefore = drawing ? treeCpuSeconds(drawing) : 0;
    const ChildPeak::Run run = ChildPeak::run({"sh", "-c", command}, true);
    const double drawingCpu = drawing ? treeCpuSeconds(drawing) - drawingBefore : 0;
    const double serverCpu = server ? treeCpuSeconds(server) - serverBefore : 0;
    QFile text(QString::fromStdString(log));
    text.open(QIODevice::ReadOnly);
    const QString out = QString::fromUtf8(text.readAll());
    const QRegularExpressionMatch frames = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).match(
        out.mid(out.lastIndexOf(QStringLiteral("frame="))));
    const int count = frames.hasMatch() ? frames.captured(1).toInt() : 0;
    if (!count)
        return {};
    return {count / double(measureSeconds), (run.cpuSeconds + drawingCpu) * 1000 / count, 0, serverCpu * 1000 / count};
}

// Changed rectangles carried from the fake kit's paint notifications through
// a kit view of the runner's window into its frame memory (the reader taking
// each buffer at once), against a bare row-by-row memcpy of the same
// rectangles into the same buffer.
void regionStream()
{
#ifdef OV_FAKE_KIT_WHOLE
    const QSize page(1920, 1080);
    QTemporaryDir folder;
    const QString kitLibrary = folder.filePath(QLatin1String(OvBrowserKit::libraryName));
    QFile::copy(QStringLiteral(OV_FAKE_KIT_WHOLE), kitLibrary);
    QDir(folder.path()).mkdir(QLatin1String(OvBrowserKit::engineFolderName));
    if (!loadBrowserKitFrom(folder.path())) {
        std::printf("region stream: the fake kit did not load\n");
        return;
    }
    using Repaint = void (*)(void *, int, int, int, int);
    using Paint = void (*)(void *, int, int, int, int, unsigned);
    void *kit = dlopen(QFile::encodeName(kitLibrary).constData(), RTLD_NOW | RTLD_NOLOAD);
    const auto repaint = reinterpret_cast<Repaint>(dlsym(kit, "fakeKitRepaint"));
    const auto paint = reinterpret_cast<Paint>(dlsym(kit, "fakeKitPaint"));
    BrowserParams params;
    params.pageSize = page;
    params.viewRect = QRect(0, 0, 960, 570);
    params.addresses = QStringList{QStringLiteral("kit://page?color=336699")};
    params.currentAddress = params.addresses.first();
    params.memoryKey = QUuid::createUuid().toString();
    params.hidden = true;
    params.secondEngine = true;
    OvBrowserRunner runner(params);
    auto *view = qobject_cast<WebView_VIPMini *>(runner.tabs()->currentView());
    OvBrowserFrames &frames = runner.frames();
    if (!view || !frames.isReady()) {
        std::printf("region stream: no kit view or frame memory\n");
        return;
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::vector<QRect> rects;
    for (int i = 0; i < 64; ++i)
        rects.push_back(QRect((i * 397) % 1700, (i * 211) % 960, 160 + (i % 5) * 20, 90 + (i % 3) * 10));
    paint(view->kitView(), 0, 0, page.width(), page.height(), qRgb(200, 80, 160));
    const auto takeAll = [&] {
        for (int b = 0; b < 2; ++b)
            BrowserFrameHeader::setConsumed(frames.buffer(b), true);
    };
    takeAll();
    constexpr int rounds = 400;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds; ++round) {
        for (const QRect &r : rects) {
            repaint(view->kitView(), r.x(), r.y(), r.width(), r.height());
            BrowserFrameHeader::setConsumed(frames.buffer(frames.currentFrameBuffer()), true);
        }
    }
    const double ours = clock.nsecsElapsed() / 1e9;
    // The kit's picture, as the notifications read it; the rectangles go to
    // the two buffers in turn, as the reader frees them above.
    // Filled: untouched memory would be read from the kernel's one zero page.
    QImage source(page, QImage::Format_ARGB32);
    source.fill(qRgb(200, 80, 160));
    uchar *targets[2] = {BrowserFrameHeader::pixels(frames.buffer(0)), BrowserFrameHeader::pixels(frames.buffer(1))};
    int next = 0;
    clock.restart();
    for (int round = 0; round < rounds; ++round) {
        for (const QRect &r : rects) {
            uchar *target = targets[next];
            next = 1 - next;
            for (int y = 0; y < r.height(); ++y)
                std::memcpy(target + (qint64(r.y() + y) * page.width() + r.x()) * 4,
                            source.constScanLine(r.y() + y) + r.x() * 4, size_t(r.width()) * 4);
        }
    }
    const double bare = clock.nsecsElapsed() / 1e9;
    const double count = double(rounds) * rects.size();
    std::printf("kit region stream, %zu rectangles of about 200x100 into the 1920x1080 frame\n", rects.size());
    std::printf("  paint notifications into the frame memory %10.0f rectangles/s\n", count / ours);
    std::printf("  bare row-by-row memcpy, buffers in turn   %10.0f rectangles/s\n", count / bare);
    std::printf("  ratio: %.2f x the memcpy's time (goal <= 2)\n", ours / bare);
    browserKitAvailable() = false;
#else
    std::printf("region stream: built without the fake kit (tests off)\n");
#endif
}

// A runner started on the page as the main program starts it: its link,
// and its frame memory once it made it.
class RunnerUnderTest
{
public:
    RunnerUnderTest(const OvXvfbDisplay &display, const QString &home, bool parked)
    {
        server.listen(QUuid::createUuid().toString(QUuid::WithoutBraces));
        BrowserParams params;
        params.pageSize = QSize(1920, 1080);
        params.viewRect = QRect(0, 0, 1920, 1080);
        params.addresses = QStringList{QString::fromLatin1(animatedPage)};
        params.currentAddress = params.addresses.first();
        params.memoryKey = QUuid::createUuid().toString();
        params.hidden = parked;
        memory.setKey(params.memoryKey);
        runner.setProcessEnvironment(programEnvironment(display, home));
        runner.start(QStringLiteral(OV_RUNNER_PATH), {server.serverName(), params.toBase64Text(), QStringLiteral("bench")});
    }
    ~RunnerUnderTest()
    {
        if (link) {
            link->write(OvRecordEnvelope::message(5));
            link->flush();
        }
        if (!runner.waitForFinished(10000))
            runner.kill();
        runner.waitForFinished(5000);
    }
    bool connect()
    {
        if (!server.waitForNewConnection(30000))
            return false;
        link = server.nextPendingConnection();
        QElapsedTimer wait;
        wait.start();
        while (!memory.attach() && wait.elapsed() < 30000)
            QThread::msleep(50);
        return memory.isAttached();
    }
    Measure measure() { return measureRunner(link, memory, runner.processId()); }
    // The next frame the runner writes, as the main program takes it: read
    // while its buffer is new, which the runner leaves alone.
    QImage nextFrame()
    {
        uchar *segment = static_cast<uchar *>(memory.data());
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000) {
            for (int b = 0; b < 2; ++b) {
                uchar *buffer = segment + b * BrowserFrameHeader::bufferBytes;
                memory.lock();
                const BrowserFrameHeader header = BrowserFrameHeader::read(buffer);
                memory.unlock();
                if (header.consumed != 0 || header.width <= 0 || header.height <= 0)
                    continue;
                const QImage frame = QImage(BrowserFrameHeader::pixels(buffer), header.width, header.height,
                                            header.width * 4, QImage::Format_ARGB32).copy();
                buffer[0] = 1;
                return frame;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
        return QImage();
    }
    // Runner and engine CPU per second while no one takes its frames (the
    // item on no output): the heartbeat goes on, the buffers stay full.
    double unreadCpuMsPerSecond()
    {
        QElapsedTimer clock;
        clock.start();
        const auto beatFor = [&](qint64 until) {
            while (clock.elapsed() < until) {
                link->write(OvRecordEnvelope::heartBeat());
                link->flush();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(200);
            }
        };
        beatFor(2000);   // the last frames taken go in, then both buffers wait
        const double before = treeCpuSeconds(runner.processId());
        const qint64 from = clock.elapsed();
        beatFor(from + measureSeconds * 1000 / 2);
        return (treeCpuSeconds(runner.processId()) - before) * 1000 / ((clock.elapsed() - from) / 1000.0);
    }
    qint64 processId() const { return runner.processId(); }

    static QProcessEnvironment programEnvironment(const OvXvfbDisplay &display, const QString &home)
    {
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

private:
    QLocalServer server;
    QLocalSocket *link = nullptr;
    QSharedMemory memory;
    QProcess runner;
};

// The second anchor's page window: the page in a bare Qt WebEngine view
// filling the screen, drawn by the scene graph the runner picks (under
// Xvfb the software one; Qt's default would rasterise through llvmpipe,
// many times dearer), sandbox off as root as the runner has it.
int runBareView(int argc, char **argv, const QString &address)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    OvSceneGraphChoice::choose();
    QWebEngineView view;
    view.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    view.setGeometry(0, 0, 1920, 1080);
    view.load(QUrl(address));
    view.show();
    return app.exec();
}

// The bare view and x11grab of it, after the page settled.
Measure measureBareView(const OvXvfbDisplay &display, const QString &home)
{
    QProcess bare;
    bare.setProcessEnvironment(RunnerUnderTest::programEnvironment(display, home));
    bare.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-view"), QString::fromLatin1(animatedPage)});
    if (!bare.waitForStarted(10000))
        return {};
    QThread::sleep(4);
    const Measure grab = measureGrab(display, bare.processId());
    bare.terminate();
    if (!bare.waitForFinished(10000))
        bare.kill();
    bare.waitForFinished(5000);
    return grab;
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bare-view") == 0)
        return runBareView(argc, argv, QString::fromLocal8Bit(argv[2]));
    // The kit's views live in widgets of this process, off any screen; the
    // runners started below get their display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    regionStream();
    OvXvfbDisplay display;
    if (!display.start(1920, 1080, 24)) {
        std::printf("no display: %s\n", qPrintable(display.lastError()));
        return 1;
    }
    qputenv("DISPLAY", display.displayName().toLocal8Bit());
    qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
    QTemporaryDir home;

    Measure shown, grab, parked, bare;
    double pageMs = 0;
    double unreadMs = 0;
    QImage parkedFrame;
    {
        // On the screen, where x11grab sees its page.
        RunnerUnderTest runner(display, home.path(), false);
        if (!runner.connect()) {
            std::printf("the runner did not connect or make its frame memory\n");
            return 1;
        }
        shown = runner.measure();
        // While ffmpeg grabs, no one takes the runner's frames: it draws the
        // page on the screen only, which is what the page costs either way.
        const double pageBefore = treeCpuSeconds(runner.processId());
        grab = measureGrab(display);
        pageMs = (treeCpuSeconds(runner.processId()) - pageBefore) * 1000 / measureSeconds;
    }
    {
        // Parked off the screen, as the main program runs it.
        RunnerUnderTest runner(display, home.path(), true);
        if (!runner.connect()) {
            std::printf("the parked runner did not connect or make its frame memory\n");
            return 1;
        }
        parked = runner.measure();
        parkedFrame = runner.nextFrame();
        unreadMs = runner.unreadCpuMsPerSecond();
    }
    bare = measureBareView(display, home.path());

    std::printf("web page runner, 1920x1080 animated page, %d s on Xvfb\n", measureSeconds);
    std::printf("  runner on the screen  %6.1f /s   CPU %6.2f ms/frame (runner and its engine processes; main thread %.2f)\n",
                shown.framesPerSecond, shown.cpuMsPerFrame, shown.mainThreadMsPerFrame);
    std::printf("  runner parked         %6.1f /s   CPU %6.2f ms/frame (main thread %.2f)\n", parked.framesPerSecond,
                parked.cpuMsPerFrame, parked.mainThreadMsPerFrame);
    std::printf("  ffmpeg x11grab 30 fps %6.1f /s   CPU %6.2f ms/frame (the X server meanwhile %.2f, the runner's"
                " window on it)\n",
                grab.framesPerSecond, grab.cpuMsPerFrame, grab.serverMsPerFrame);
    std::printf("  bare Qt WebEngine window + x11grab %6.1f /s   CPU %6.2f ms/frame (both processes; the X server"
                " meanwhile %.2f)\n",
                bare.framesPerSecond, bare.cpuMsPerFrame, bare.serverMsPerFrame);
    std::printf("  the page on the screen alone: runner and engine CPU %.1f ms per second\n", pageMs);
    // A frame to look at: the page's blue with its yellow square.
    const QString framePath = QDir::temp().filePath(QStringLiteral("browserrunner_bench_parked_frame.png"));
    if (parkedFrame.isNull() || !parkedFrame.save(framePath))
        std::printf("  no parked frame was taken\n");
    else
        std::printf("  a parked frame taken after the measure: %s\n", qPrintable(framePath));
    std::printf("  parked with no one taking its frames: runner and engine CPU %.1f ms per second (taken: %.1f)\n",
                unreadMs, parked.cpuMsPerFrame * parked.framesPerSecond);
    // What taking the frames costs beyond drawing the page, which x11grab
    // needs drawn as well (and whose copy into its memory the X server pays).
    const double beyondPageMs = shown.framesPerSecond > 0 ? shown.cpuMsPerFrame - pageMs / shown.framesPerSecond : 0.0;
    std::printf("  frames beyond the page on the screen: runner and engine CPU %6.2f ms/frame, %.2f x x11grab\n",
                beyondPageMs, ratio(beyondPageMs, grab.cpuMsPerFrame));
    // The goal's figure. x11grab takes pictures of a window whose page
    // someone draws; like for like, its side pays for drawing the same page
    // in the same window: the runner's own drawing of it with no frames
    // taken, per grabbed frame, beside x11grab's CPU per frame.
    const double grabWithPageMs =
        grab.framesPerSecond > 0 ? grab.cpuMsPerFrame + pageMs / grab.framesPerSecond : 0.0;
    std::printf("  the goal's figure: runner taking frames against the same page window drawn and grabbed by x11grab:"
                " frame rate %.2f x (goal >= 0.8), CPU per frame %.2f ms against %.2f ms, %.2f x (goal <= 1.5)\n",
                ratio(shown.framesPerSecond, grab.framesPerSecond), shown.cpuMsPerFrame, grabWithPageMs,
                ratio(shown.cpuMsPerFrame, grabWithPageMs));
    std::printf("  ratio to x11grab alone (the page's drawing on the runner's side only): frame rate %.2f x, CPU per"
                " frame %.2f x on the screen, %.2f x parked\n",
                ratio(shown.framesPerSecond, grab.framesPerSecond), ratio(shown.cpuMsPerFrame, grab.cpuMsPerFrame),
                ratio(parked.cpuMsPerFrame, grab.cpuMsPerFrame));
    std::printf("  ratio to the bare window + x11grab: frame rate %.2f x, CPU per frame %.2f x on the screen, %.2f x parked\n",
                ratio(shown.framesPerSecond, bare.framesPerSecond), ratio(shown.cpuMsPerFrame, bare.cpuMsPerFrame),
                ratio(parked.cpuMsPerFrame, bare.cpuMsPerFrame));
    return 0;
}
