// How long a play-status callback of the real player core takes to reach
// the main thread through the player binding: 50 short clips loop on one
// canvas of the software device at 60 fps, each loop a "looped" state that
// the binding hands to the clip's media item as a posted bus message. The
// time runs from the core's call into the binding (a pass-through callback
// notes it) to the message's delivery on the main thread (an application
// event filter notes it).
//
// Anchor, in the same run, under the same load and in the same bursts (the
// clips loop together): beside each such callback, on the same player
// thread at the same moment, a bare QEvent posted to a main-thread object
// with QCoreApplication::postEvent, timed the same way (half of them just
// before the binding's own post, half just after). Prints p50 and p99 of
// both and their ratios. STAGE_CALLBACK_SECONDS sets the measuring time
// (default 10).
//
// Then the output rate: "SyncFPS" is changed in the settings store and
// announced on the bus (message 1102) as the settings command does, and the
// rate of the render loop is read from the core's own frame times (the
// engine clock of the frame being drawn) over 600 frames, for the choice
// 59.94 and, as the anchor, 60. A poller on a thread of its own reads the
// frame times; steps it missed a frame in are left out of the mean step.
// STAGE_RATE_STEPS set prints the steps seen (a histogram in whole
// milliseconds) and the span of the 600 steps.
#include "common/BenchStats.h"
#include "support/OvCoreCanvas.h"
#include "support/OvTestPaths.h"

#include "common/BenchSoftwareCore.h"

#include "media/OvCoreEventRecord.h"
#include "media/OvCoreMediaUser.h"
#include "media/OvFileMediaItem.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <deque>
#include <vector>

namespace {

constexpr int kFiles = 50;
constexpr int kCoreState = 1616;
const QEvent::Type kBarePost = QEvent::Type(QEvent::User + 3001);

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int seconds()
{
    const char *text = std::getenv("STAGE_CALLBACK_SECONDS");
    return std::clamp(text ? std::atoi(text) : 10, 1, 600);
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Latencies matched by what they are about (core and state).
class Stopwatch
{
public:
    void start(const void *core, int state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started[{core, state}].push_back(nowNs());
    }
    void stop(const void *core, int state)
    {
        const qint64 end = nowNs();
        std::lock_guard<std::mutex> lock(m_mutex);
        auto &queue = m_started[{core, state}];
        if (queue.empty())
            return;
        if (m_measuring)
            m_latenciesUs.push_back(double(end - queue.front()) / 1000.0);
        queue.pop_front();
    }
    void setMeasuring(bool on)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_measuring = on;
    }
    std::vector<double> latencies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_latenciesUs;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<const void *, int>, std::deque<qint64>> m_started;
    std::vector<double> m_latenciesUs;
    bool m_measuring = false;
};

// Notes each file event, then hands every callback on to the binding.
class TimedCallback : public IVideoPlayerCallback
{
public:
    TimedCallback(IVideoPlayerCallback *binding, Stopwatch *watch, Stopwatch *bare, QObject *sink)
        : m_binding(binding), m_watch(watch), m_bare(bare), m_sink(sink)
    {
    }
    void OnRenderObjectNotify(IOrvaneRenderItem *item, int32_t reserved, int64_t clock, void *geometry) override
    {
        m_binding->OnRenderObjectNotify(item, reserved, clock, geometry);
    }
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT *event) override
    {
        if (!event || event->kind != STATUS_KIND_FILE || event->code != PS_LOOPED) {
            m_binding->OnPlayStatusEvent(event);
            return;
        }
        IOrvaneRenderObject *core = reinterpret_cast<IOrvaneFile *>(static_cast<intptr_t>(event->value));
        const bool bareFirst = (m_count++ % 2) == 0;
        if (bareFirst)
            postBare();
        m_watch->start(core, event->code);
        m_binding->OnPlayStatusEvent(event);
        if (!bareFirst)
            postBare();
    }
    void OnFileImageRequest(IOrvaneFile *file, void *time, void *sample) override
    {
        m_binding->OnFileImageRequest(file, time, sample);
    }
    void OnLog(int32_t level, const wchar_t *text) override { m_binding->OnLog(level, text); }

private:
    void postBare()
    {
        m_bare->start(nullptr, 0);
        QCoreApplication::postEvent(m_sink, new QEvent(kBarePost));
    }

    IVideoPlayerCallback *m_binding;
    Stopwatch *m_watch;
    Stopwatch *m_bare;
    QObject *m_sink;
    std::atomic<unsigned> m_count{0};
};

// Sees every event the main thread delivers: the binding's file states and
// the bare posts.
class Arrivals : public QObject
{
public:
    Arrivals(Stopwatch *core, Stopwatch *bare) : m_core(core), m_bare(bare) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (int(event->type()) == kCoreState) {
            if (auto *message = dynamic_cast<OvAnyDataEvent *>(event))
                if (const auto *payload = message->valueAs<OvCoreStatePayload>())
                    if (payload->second == PS_LOOPED)
                        m_core->stop(payload->first, payload->second);
        } else if (event->type() == kBarePost) {
            m_bare->stop(nullptr, 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Stopwatch *m_core;
    Stopwatch *m_bare;
};

class Sink : public QObject
{
protected:
    void customEvent(QEvent *) override {}
};

class User : public OvCoreMediaUser
{
public:
    void notify(IOrvaneRenderObject *, int &) override {}
    void onInitStateChanged(OvCoreMediaCreator *, int &) override {}
    void onSourceStateChanged(OvCoreMediaCreator *, int &) override {}
};

bool makeClip(const QString &path)
{
    const QStringList arguments{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc2=size=320x180:rate=30:duration=0.5", "-c:v", "libx264", "-pix_fmt",
                                "yuv420p", path};
    return QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0;
}

void report(const char *what, const std::vector<double> &us)
{
    std::printf("%-34s n=%5zu  p50 %8.1f us  p99 %8.1f us\n", what, us.size(), percentile(us, 0.5),
                percentile(us, 0.99));
}

constexpr int kFrames = 600;

struct RateReading
{
    double rate = 0;        // 1000 / the mean step between consecutive frames seen
    double spanRate = 0;    // frames counted over the whole span (gaps counted in steps)
    int frames = 0;         // frames the reading spans
    int missed = 0;         // frame times the poller missed (counted from the gap)
};

// The render loop's rate over kFrames frames after "SyncFPS" took the
// choice, from the core's own frame times (the engine clock of the frame
// being drawn, which the player reports through GetFrameTime), polled from
// a thread of its own.
RateReading measureRate(QApplication &app, IVideoPlayerCOM *player, int choice)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("FPSFixed"), false);
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncFPS"), choice);
    OvMsgEngine::instance()->sendMessage(OvVideoPlayerBinding::MsgSettingsChanged,
                                         QStringList{QStringLiteral("FPSFixed"), QStringLiteral("SyncFPS")}, true);
    // A second for the change to settle on the main thread's loop.
    QTimer::singleShot(1000, &app, &QApplication::quit);
    app.exec();
    std::vector<int64_t> times;
    QThread *poller = QThread::create([&] {
        QElapsedTimer limit;
        limit.start();
        while (times.size() <= size_t(kFrames) && limit.elapsed() < 60000) {
            int64_t now = 0;
            if (SUCCEEDED(player->GetFrameTime(&now)) && (times.empty() || times.back() != now))
                times.push_back(now);
            QThread::usleep(300);
        }
    });
    poller->start();
    poller->setPriority(QThread::TimeCriticalPriority);
    while (!poller->wait(20))
        app.processEvents();
    delete poller;
    RateReading reading;
    if (times.size() <= size_t(kFrames))
        return reading;
    // A frame time the poller did not see leaves a gap of two (or more)
    // frames: the gap is counted in frames of the typical step.
    std::vector<double> steps;
    for (int i = 1; i <= kFrames; ++i)
        steps.push_back(double(times[i] - times[i - 1]));
    const double median = BenchStats::median(steps);
    double sum = 0;
    int plain = 0;
    for (double step : steps)
        if (step <= 1.5 * median)
            sum += step, ++plain;
    const double typical = sum / std::max(plain, 1);
    for (double step : steps) {
        const int frames = std::max(1, int(std::lround(step / typical)));
        reading.frames += frames;
        reading.missed += frames - 1;
    }
    reading.rate = 1000.0 / typical;
    if (qEnvironmentVariableIsSet("STAGE_RATE_STEPS")) {
        std::map<int64_t, int> histogram;
        for (double step : steps)
            ++histogram[int64_t(step)];
        for (const auto &[step, count] : histogram)
            std::printf("  step %lld ms x %d\n", static_cast<long long>(step), count);
        std::printf("  span %lld ms\n", static_cast<long long>(times[kFrames] - times[0]));
    }
    reading.spanRate = reading.frames * 1000.0 / double(times[kFrames] - times[0]);
    return reading;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("loop.mp4"));
    if (!makeClip(clip)) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("FPSFixed"), true);
    settings->setConfigValue(QStringLiteral("FPS"), 60);
    OvVideoPlayerBinding *binding = BenchSoftwareCore::install();
    if (!binding)
        return 1;
    IVideoPlayerCOM *player = binding->player();

    Stopwatch coreWatch, bareWatch;
    Sink sink;
    TimedCallback timed(binding, &coreWatch, &bareWatch, &sink);
    IVideoPlayerEx *extended = nullptr;
    player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void **>(&extended));
    extended->SetCallback(&timed);
    Arrivals arrivals(&coreWatch, &bareWatch);
    app.installEventFilter(&arrivals);

    int result = 0;
    {
        std::vector<std::unique_ptr<OvFileMediaItem>> media;
        User user;
        OvTest::CoreCanvas canvas(player, 640, 360);
        std::vector<IOrvaneRenderItem *> items;
        for (int i = 0; i < kFiles; ++i) {
            media.push_back(std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip));
            IOrvaneRenderObject *core = user.createCore(media.back().get(), 0);
            IOrvaneRenderItem *item = nullptr;
            if (!core || FAILED(player->CreateRenderItem(&item)) || !item) {
                std::fprintf(stderr, "no core for file %d\n", i);
                return 1;
            }
            const PointRect source = OvTest::canvasRect(0, 0, 320, 180);
            const PointRect place = OvTest::canvasRect((i % 10) * 64, (i / 10) * 72, 64, 72);
            PLAY_PROPERTY play{};
            play.loop = 1;
            play.playtime = -1;
            play.fSpeed = 1.0f;
            item->SetSource(core, &source, canvas.target(), &place);
            item->SetPlayProperty(&play);
            canvas.program()->AddRenderItem(item);
            items.push_back(item);
        }
        canvas.program()->Play(0);

        // Two seconds of warming up (every file opened and looping), then
        // the measuring time, in the main thread's own event loop.
        QTimer::singleShot(2000, [&] {
            coreWatch.setMeasuring(true);
            bareWatch.setMeasuring(true);
        });
        QTimer::singleShot(2000 + seconds() * 1000, [&] {
            coreWatch.setMeasuring(false);
            bareWatch.setMeasuring(false);
            app.quit();
        });
        app.exec();

        const std::vector<double> core = coreWatch.latencies();
        const std::vector<double> bare = bareWatch.latencies();
        report("core callback -> main thread", core);
        report("bare postEvent -> main thread", bare);
        if (core.empty() || bare.empty()) {
            std::fprintf(stderr, "no samples\n");
            result = 1;
        } else {
            std::printf("ratio p50 %.2f  p99 %.2f (goal p99 <= 1.5)\n", percentile(core, 0.5) / percentile(bare, 0.5),
                        percentile(core, 0.99) / percentile(bare, 0.99));
        }

        for (const auto &[choice, nominal] :
             {std::pair<int, double>{2, 59.94}, std::pair<int, double>{3, 60.0}, std::pair<int, double>{1, 30.0}}) {
            const RateReading reading = measureRate(app, player, choice);
            std::printf("SyncFPS %d: render loop %.3f fps from %d consecutive core frame steps (nominal %.2f, "
                        "error %+.3f %%); %.3f fps over the whole span, %d frame times unseen by the poller\n",
                        choice, reading.rate, kFrames - reading.missed, nominal,
                        (reading.rate / nominal - 1.0) * 100.0, reading.spanRate, reading.missed);
        }
        canvas.program()->Pause(0);
        for (IOrvaneRenderItem *item : items) {
            canvas.program()->DeleteRenderItem(item);
            player->RemoveRenderItem(item);
            item->Release();
        }
        user.releaseAll();
    }
    app.removeEventFilter(&arrivals);
    extended->SetCallback(binding);
    extended->Release();
    OvVideoPlayerLoader::install(nullptr);
    delete binding;
    return result;
}
