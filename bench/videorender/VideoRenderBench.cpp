// N layers, each a stream player feeding a video render, drawn into a grid on
// one 1080p render target of the software device at 60 output frames per
// second (and two heavier rows: one 4K layer on a 4K target, one 1080p layer
// with a colour adjustment and a soft edge) (the output clock is stepped, not waited for: the loop runs as fast
// as decoding allows, and every output frame has its picture). Prints the
// process CPU per output frame, CPU per layer, peak and start/end resident
// memory (and its growth after the first second: flat is 0), beside mpv --vo=null playing the clip (its CPU for the same media
// time, times N; its peak resident memory, times N) and the ratios. Each
// row's peak is its own: the high-water mark starts again before each run.
// The last columns are the share of output frames the device composed (the
// others repeat the frame before, the same pictures drawn the same way, and
// are kept whole, so a picture is converted once however often it shows) and
// the wall time of composing one of them, the latency that the device's
// threads (OV_D3D9_THREADS) buy with their CPU.
// mpv's CPU for the same clip moves by a third
// between runs, so each layer count runs mpv and ours in turn a few times
// and prints the medians, with the lowest and highest ratio of one turn.
// Both figures are of the steady state, after a second of warm-up: ours
// counts from the 60th output frame on, after opening and after the
// decoder's first frames (its frame threads' tables and pictures are made
// and first touched then, about half a second of CPU that a 10 s run
// would count as a fifth of its figure); mpv's is its CPU for the run's
// media time plus that second less its CPU for the second alone, which
// takes its process start, opening and first frames off alike. mpv's peak
// memory is its own process's high-water mark (see ChildPeak), not the
// kernel's figure for a forked child, which would carry the bench's.
// Under `perf record -D -1 --control fifo:CTL,ACK` with OV_BENCH_PERF_CONTROL
// (and OV_BENCH_PERF_ACK) naming the fifos, only our measured frames are
// sampled (BenchPerfWindow.h).
// "realtime <seconds> [clip] [decoder threads]" plays one layer with the
// output clock in real time instead and counts the pictures that came late
// (see realTimeMain), to weigh a decoder's threads under a load put beside it.
// mpv --vo=null hands its pictures to no one and so never converts them,
// where ours end as BGRA in the target: a second anchor adds to mpv's CPU
// what sws_scale spends converting each of its pictures to BGRA (on one
// thread, into one kept destination, measured in the same run), and its
// ratio compares the same work.
#include "common/BenchCpu.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchStats.h"
#include "common/BenchSwsConversion.h"
#include "clock/OvThreadCpuTime.h"
#include "common/ChildPeak.h"
#include "engine/CBaseObject.h"
#include "engine/CProgramListRender.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/OvLargeBufferPolicy.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvThreadId.h"
#include "playback/CFileRender.h"
#include "playback/CPlaylist.h"
#include "playback/PlaybackRegistration.h"
#include "playback/CVideoRender.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9ThreadPool.h"
#include "sources/FFPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kTargetWidth = 1920;
constexpr int kTargetHeight = 1080;
constexpr int kClipSeconds = 70;
constexpr int kClipRate = 25;  // pictures a second of every clip
constexpr double kWarmUpSeconds = 1.0;  // of output and media time, left out of both figures
constexpr int kWarmUpFrames = int(kWarmUpSeconds * 60);
constexpr int kFrameWaitMs = 4000;  // a decoder that gives no frame for this long has failed

// Resident memory of a process ("self" or a process id), in MB.
double residentMb(const std::string& process = "self")
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen(("/proc/" + process + "/statm").c_str(), "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 25 fps H.264 clip (1080p unless told) of the lavfi source given, made once in the temporary folder.
QString makeClip(const QString& name, int clipSeconds, const QString& source, int height = 1080)
{
    const int width = height * 16 / 9;
    const QString path = QDir::temp().filePath(
        QStringLiteral("orvane-bench-%1p25-h264-%2-%3s.mp4").arg(height).arg(name).arg(clipSeconds));
    if (QFile::exists(path))
        return path;
    std::printf("generating %s\n", qPrintable(path));
    const int rc = QProcess::execute(
        QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
         QStringLiteral("%1=size=%2x%3:rate=%4:duration=%5")
             .arg(source)
             .arg(width)
             .arg(height)
             .arg(kClipRate)
             .arg(clipSeconds),
         "-c:v", "libx264",
         "-preset", "veryfast", "-crf", "20", "-g", "50", "-pix_fmt", "yuv420p", path + ".part.mp4"});
    return rc == 0 && QFile::rename(path + ".part.mp4", path) ? path : QString();
}

QString fixture()
{
    return makeClip(QStringLiteral("testsrc2"), kClipSeconds, QStringLiteral("testsrc2"));
}

// The 4K row's clip: the same source at 3840 x 2160.
QString fixture4K()
{
    return makeClip(QStringLiteral("testsrc2"), kClipSeconds, QStringLiteral("testsrc2"), 2160);
}

// How the directly drawn layers look: the target's size (the clip's), and
// whether each layer has a colour adjustment and a soft edge.
struct Look {
    int width = kTargetWidth;
    int height = kTargetHeight;
    bool effect = false;
};

PointRect cell(int index, int columns, const Look& look = {})
{
    const double w = double(look.width) / columns, h = double(look.height) / columns;
    const double x = (index % columns) * w, y = (index / columns) * h;
    return OvPointRectMath::Rectangle(x, y, x + w, y + h);
}

struct Layer {
    FFPlayer* player = nullptr;
    std::unique_ptr<CVideoRender> video;
    VideoPassState passes;
    VideoDrawRecord record;
};

// Waits until the layer's next frame is decoded (or its input ended). It
// blocks on the queue: a paced output loop finds its frames decoded ahead,
// and polling here would count the loop's own wake-ups as drawing cost.
void waitForFrames(Layer& layer)
{
    layer.player->GetVideoQueue()->WaitForSamples(2, kFrameWaitMs);
}

// The software device with one target texture (1080p unless told); null when it cannot start.
std::shared_ptr<CD3DRenderEx> makeTarget(RenderObjectId* target, const Look& look = {})
{
    auto renderer = std::make_shared<CD3DRenderEx>(1);
    if (renderer->Init(0, 0, D3DCurrentThreadId()) != 0)
        return nullptr;
    renderer->CreateTexture(look.width, look.height, 1, 1, target);
    return renderer;
}

// With OV_CHANGING_OVERLAY set, a small corner of the target takes another
// colour every output frame after the layers are drawn (a running clock
// over the video, say): no output frame repeats the one before, so every
// one is composed and each picture is drawn about 2.4 times.
bool changingOverlay()
{
    static const bool on = std::getenv("OV_CHANGING_OVERLAY") != nullptr;
    return on;
}

void drawOverlay(CD3DRenderEx& renderer, int outputFrame, const Look& look)
{
    const RenderViewport corner{0, 0, 64, 32}, all{0, 0, look.width, look.height};
    renderer.SetViewport(&corner);
    renderer.Clear(0xFF000000u | uint32_t(outputFrame * 2654435761u >> 8));
    renderer.SetViewport(&all);
}

// The frame's draws made into the target, as a display's present makes
// them before it reads the pixels: the device otherwise keeps them waiting
// until something reads the target, and a frame nobody shows is never drawn.
void showFrame()
{
    D3D9Compositor::instance().flush();
}

struct Run {
    int outputFrames = 0;  // after the warm-up
    double cpu = 0;
    double wall = 0;
    double startMb = 0;
    double endMb = 0;
    double highestMb = 0;  // resident memory sampled every 5 s after the first second
    // Output frames the device kept whole (the same pictures drawn the same
    // way again) instead of composing them: at 60 output frames per second
    // of 25 fps video, most frames repeat the one before.
    uint64_t keptFrames = 0;
    double composeSeconds = 0;  // wall time of the measured frames' composition (showFrame)
    int decoderThreads = 0;     // the first layer's decoder's at the end

    // Memory is flat when what is resident late in the run is what was
    // resident after the first second (queues and textures are all made by then).
    void sampleMemory(int outputFrame)
    {
        if (outputFrame == 60)
            startMb = highestMb = residentMb();
        else if (outputFrame > 60 && outputFrame % 300 == 0)
            highestMb = std::max(highestMb, residentMb());
    }

    // The output frames to play for `runSeconds` measured after the warm-up.
    static int framesFor(double runSeconds) { return kWarmUpFrames + int(runSeconds * 60); }
    // Called before each output frame: the measure starts after the warm-up.
    void beginFrame(int outputFrame)
    {
        sampleMemory(outputFrame);
        if (outputFrame == kWarmUpFrames) {
            m_profiled = std::make_unique<BenchPerfWindow>();
            m_start = std::chrono::steady_clock::now();
            m_cpuStart = BenchCpu::processSeconds();
            m_keptStart = D3D9Compositor::instance().keptFrames();
        }
    }
    void endFrame(int outputFrame)
    {
        if (outputFrame >= kWarmUpFrames)
            ++outputFrames;
    }
    void finish()
    {
        m_profiled.reset();
        if (outputFrames == 0)
            return;
        cpu = BenchCpu::processSeconds() - m_cpuStart;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        keptFrames = D3D9Compositor::instance().keptFrames() - m_keptStart;
    }
    // Composes the frame (showFrame), timing it once the measure runs.
    void show(int outputFrame)
    {
        const auto start = std::chrono::steady_clock::now();
        showFrame();
        if (outputFrame >= kWarmUpFrames)
            composeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Wall milliseconds per composed frame: what the threads drawing buy.
    double composeMs() const
    {
        const int composed = outputFrames - int(keptFrames);
        return composed > 0 ? composeSeconds * 1000 / composed : 0.0;
    }
    // The share of the measured output frames that were composed, in percent.
    double composedPercent() const
    {
        return outputFrames ? 100.0 * double(outputFrames - int(keptFrames)) / outputFrames : 0.0;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_cpuStart = 0;
    uint64_t m_keptStart = 0;
    std::unique_ptr<BenchPerfWindow> m_profiled;  // the measured frames alone, for perf (BenchPerfWindow.h)
};

// A soak prints resident memory every few seconds of wall time and compares
// the growth of the first minute with the growth of the rest. The memory is
// this process's, or another's (the anchor's) when a process id is given.
class SoakLog {
public:
    explicit SoakLog(double seconds, pid_t process = 0)
        : m_seconds(seconds), m_process(process ? std::to_string(process) : std::string("self"))
    {
    }

    // The clock starts at the first output frame: opening is not soaking.
    double elapsed() const
    {
        return m_started ? std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count() : 0.0;
    }
    bool running() const { return elapsed() < m_seconds; }

    // Called once per output frame; prints a sample every kEvery seconds.
    void frame(int outputFrame)
    {
        if (!m_started) {
            m_started = true;
            m_start = std::chrono::steady_clock::now();
        }
        const double t = elapsed();
        if (t < m_next)
            return;
        m_next = (std::floor(t / kEvery) + 1) * kEvery;
        const double mb = residentMb(m_process);
        if (m_process == "self")
            std::printf("%8.0f %10d %10.1f %8d\n", t, outputFrame, mb, CBaseObject::LiveObjectCount());
        else
            std::printf("%8.0f %10s %10.1f %8s\n", t, "-", mb, "-");
        std::fflush(stdout);
        if (t < kEvery)
            m_firstMb = mb;
        if (t < 60.0)
            m_minuteMb = mb;
        m_lastMb = mb;
        m_lastT = t;
    }
    void summary() const
    {
        const double rest = std::max(1.0, m_lastT - 60.0) / 60.0;
        std::printf("first minute: %+.1f MB; after it: %+.1f MB over %.1f min (%+.2f MB/min)\n", m_minuteMb - m_firstMb,
                    m_lastMb - m_minuteMb, rest, (m_lastMb - m_minuteMb) / rest);
    }

private:
    static constexpr double kEvery = 5.0;
    double m_seconds;
    std::string m_process;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_start;
    double m_next = 0;
    double m_firstMb = 0, m_minuteMb = 0, m_lastMb = 0, m_lastT = 0;
};

void printSoakHeader()
{
    std::printf("%8s %10s %10s %8s\n", "wall s", "out frames", "RSS MB", "objects");
}

// With `late` given, the output clock runs in real time instead (each output
// frame waits for its time, not for the decoders) and counts the measured
// output frames whose picture was not decoded by then: the one on screen
// ended before the frame's time.
Run playLayers(const QString& path, int count, double runSeconds, const Look& look = {}, int* late = nullptr,
               int decoderThreads = 0)
{
    Run run;
    RenderObjectId target = 0;
    auto renderer = makeTarget(&target, look);
    if (!renderer)
        return run;
    CRenderItem* item = new CRenderItem(renderer);
    const int columns = int(std::ceil(std::sqrt(double(count))));
    std::vector<Layer> layers(static_cast<size_t>(count));
    const std::wstring name = path.toStdWString();
    for (int i = 0; i < count; ++i) {
        Layer& layer = layers[size_t(i)];
        layer.player = new FFPlayer();
        layer.player->SetHardwareDecoding(0);
        layer.player->SetVideoDecoderThreads(decoderThreads);
        int32_t format = -1, width = 0, height = 0;
        float aspect = 0;
        if (!layer.player->Open(name.c_str()) || !layer.player->GetVideoFormat(&format, &width, &height, &aspect))
            return run;
        layer.video = std::make_unique<CVideoRender>();
        layer.video->SetName(name.c_str());
        layer.video->SetSourceKind(layer.player->GetSourceKind());
        layer.video->SetDecodeQueue(layer.player->GetVideoQueue());
        layer.video->SetRenderer(renderer);
        layer.video->SetItem(item);
        layer.video->Open(width, height, format);
        layer.record.properties.videoProperty.alpha = 1.0f;
        layer.record.properties.alphaChannel = 1;
        layer.record.properties.destRect = cell(i, columns, look);
        if (look.effect) {
            layer.record.properties.videoProperty.brightness = 0.1f;
            layer.record.properties.videoProperty.feather = 0.05f;
        }
        layer.player->Play();
        layer.video->Play();
    }
    const int frames = Run::framesFor(runSeconds);
    // Real time starts once every decoder has its first pictures.
    if (late) {
        for (Layer& layer : layers)
            waitForFrames(layer);
        *late = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) {
        run.beginFrame(k);
        const int64_t now = int64_t(k) * 1000 / 60;
        if (late)
            std::this_thread::sleep_until(start + std::chrono::milliseconds(now));
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
        renderer->Clear(0xFF000000u);
        for (Layer& layer : layers) {
            if (!late)
                waitForFrames(layer);
            bool fresh = false;
            layer.video->UpdateFrame(now, ItemTimingRecord{}, 0, false, &fresh, 16);
            const VideoFrameSlot shown = layer.video->CurrentFrame();
            if (late && k >= kWarmUpFrames && shown.pts + shown.duration < now)
                ++*late;
            layer.passes.redo = layer.passes.redo || fresh;
            VideoDrawInputs in;
            in.position = now;
            in.passes = &layer.passes;
            in.offscreenComposing = true;
            layer.record.properties.sourceRect = PointRect{};
            layer.video->Draw(in, &layer.record);
        }
        if (changingOverlay())
            drawOverlay(*renderer, k, look);
        run.show(k);
        run.endFrame(k);
    }
    run.finish();
    run.endMb = residentMb();
    run.decoderThreads = layers.front().player->VideoDecoderThreadCount();
    for (Layer& layer : layers) {
        layer.video->ReleasePasses(&layer.passes);
        layer.video->Close();
        layer.player->Close();
        layer.player->Release();
    }
    item->Release();
    return run;
}

// The same through the media file object: each layer is a file opened on its
// own thread, timed against the engine clock and drawn by its item.
Run playFiles(const QString& path, int count, double runSeconds, SoakLog* soak = nullptr)
{
    Run run;
    RenderObjectId target = 0;
    auto renderer = makeTarget(&target);
    if (!renderer)
        return run;
    OvMediaRenderConfig config;
    config.renderThreadId = OvCurrentThreadId();
    config.renderer = renderer;
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const std::wstring name = path.toStdWString();
    std::vector<CFileRender*> files;
    std::vector<CRenderItem*> items;
    int64_t now = 1000000;
    SetEngineClock(now);
    for (int i = 0; i < count; ++i) {
        auto* file = new CFileRender(config);
        auto* item = new CRenderItem(renderer);
        const PointRect whole = OvPointRectMath::Rectangle(0, 0, kTargetWidth, kTargetHeight);
        const PointRect dest = cell(i, columns);
        item->SetSource(static_cast<IOrvaneFile*>(file), &whole, nullptr, &dest);
        item->Update();
        file->SetHardwareDecoding(0);
        if (file->OpenFile(name.c_str()) != S_OK || file->Open(1) != S_OK)
            return run;
        files.push_back(file);
        items.push_back(item);
    }
    auto step = [&](int outputFrame) {
        SetEngineClock(now);
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
        renderer->Clear(0xFF000000u);
        const RenderCamera camera =
            OvPointRectMath::CameraForPointRect(OvPointRectMath::Rectangle(0, 0, kTargetWidth, kTargetHeight));
        const RenderViewport viewport{0, 0, kTargetWidth, kTargetHeight};
        renderer->SetCamera(&camera);
        renderer->SetViewport(&viewport);
        renderer->SetDrawMode(DRAW_MODE_3D);
        for (size_t i = 0; i < files.size(); ++i) {
            files[i]->WaitForVideoQueue(kFrameWaitMs);
            files[i]->ProcessCalls(nullptr);
            bool redraw = false;
            files[i]->Update(items[i], -1, 0, 1, &items[i]->Committed(), &redraw, now, 16);
            files[i]->Draw(items[i], -1, nullptr, nullptr);
            files[i]->EndFrame();
        }
        run.show(outputFrame);
    };
    for (int w = 0; w < 20000; ++w) {
        bool ready = true;
        for (CFileRender* file : files)
            ready = ready && file->CheckReady() == S_OK;
        if (ready)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    step(-1);  // starts the sources
    for (CFileRender* file : files)
        file->Play(now);
    const int frames = Run::framesFor(runSeconds);
    for (int k = 0; soak ? soak->running() : k < frames; ++k) {
        run.beginFrame(k);
        if (soak)
            soak->frame(k);
        now = 1000000 + int64_t(k) * 1000 / 60;
        step(k);
        run.endFrame(k);
    }
    run.finish();
    run.endMb = residentMb();
    for (size_t i = 0; i < files.size(); ++i) {
        files[i]->Close();
        for (int w = 0; w < 5000 && files[i]->LoadState() != FILE_LOAD_CLOSED; ++w)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        items[i]->Release();
        files[i]->Release();
    }
    return run;
}

// A looping play list of three files switching into each other, drawn by
// one item onto the 1080p target, for the soak's wall time.
bool playList(const std::vector<QString>& paths, SoakLog* soak)
{
    RegisterPlaybackParts();
    RenderObjectId target = 0;
    auto renderer = makeTarget(&target);
    if (!renderer)
        return false;
    auto engineRoot = std::make_unique<CProgramListRender>();
    if (!engineRoot->AttachRenderThread(renderer))
        return false;
    IOrvanePlaylist* made = nullptr;
    if (engineRoot->CreatePlayList(&made) != S_OK)
        return false;
    auto* list = dynamic_cast<CPlaylist*>(made);
    int64_t now = 1000000;
    SetEngineClock(now);
    list->SetEffectClock([&now] { return static_cast<uint32_t>(now); });
    auto* item = new CRenderItem(renderer);
    const PointRect whole = OvPointRectMath::Rectangle(0, 0, kTargetWidth, kTargetHeight);
    item->SetSource(static_cast<IOrvanePlaylist*>(list), &whole, nullptr, &whole);
    PLAY_PROPERTY looping{};
    looping.loop = 1;
    looping.fSpeed = 1.0f;
    item->SetPlayProperty(&looping);
    item->Update();
    bool ok = true;
    for (size_t i = 0; i < paths.size() && ok; ++i) {
        PLAY_PROPERTY once{};
        once.playtime = -1;
        once.playMode = 2;
        once.playCount = 1;
        once.fSpeed = 1.0f;
        IOrvaneFile* file = nullptr;
        int32_t index = int32_t(i);
        ok = list->AddFilePath(paths[i].toStdWString().c_str(), &once, &index, &file) == S_OK;
    }
    auto frame = [&] {
        SetEngineClock(now);
        list->ProcessCalls(nullptr);
        bool redraw = false;
        list->Update(item, -1, 0, 1, &item->Committed(), &redraw, now, 16);
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
        renderer->Clear(0xFF000000u);
        const RenderCamera camera = OvPointRectMath::CameraForPointRect(whole);
        const RenderViewport viewport{0, 0, kTargetWidth, kTargetHeight};
        renderer->SetCamera(&camera);
        renderer->SetViewport(&viewport);
        renderer->SetDrawMode(DRAW_MODE_3D);
        list->Draw(item, -1, nullptr, nullptr);
        list->EndFrame();
        showFrame();
    };
    // The decoders of the file drawn and of the one prepared next have their frames.
    auto decoded = [&] {
        CFileRender* current = list->FileAt(list->CurrentPosition());
        CFileRender* next = list->FileAt(list->NextPosition());
        return (!current || current->VideoQueueReady())
            && (!next || next == current || next->LoadState() == FILE_LOAD_FAILED
                || (next->LoadState() == FILE_LOAD_OPENED && next->VideoQueueReady()));
    };
    int32_t state = -1;
    for (int w = 0; ok && w < 20000 && state != PS_PAUSED; ++w) {
        frame();
        list->GetPlayStatus(&state);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ok = ok && state == PS_PAUSED && list->Play(0) == S_OK;
    for (int k = 0; ok && soak->running(); ++k) {
        soak->frame(k);
        for (int w = 0; w < 5000 && !decoded(); ++w) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        now += 1000 / 60;
        frame();
    }
    if (ok)
        std::printf("loops: %d\n", list->LoopCount());
    list->Close();
    engineRoot->RemovePlayList(list);
    list->Release();
    item->Release();
    engineRoot->DetachRenderThread();
    return ok;
}

// The anchor of a soak: mpv decoding the same files, looping, for the same
// wall time (--untimed, as the soak's output clock is stepped, not waited
// for), its resident memory logged like ours; its peak resident MB, or -1.
double mpvSoakPeakMb(const std::vector<QString>& paths, double seconds)
{
    std::vector<std::string> args = {"mpv", "--no-config", "--really-quiet", "--vo=null", "--no-audio", "--untimed",
                                      "--hwdec=no", paths.size() > 1 ? "--loop-playlist=inf" : "--loop-file=inf"};
    for (const QString& path : paths)
        args.push_back(path.toStdString());
    const pid_t child = ChildPeak::start(args);
    if (child < 0)
        return -1;
    // Opening is not soaking: the log starts once mpv had a second to open the first file.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    SoakLog anchor(seconds, child);
    int status = 0;
    bool exited = false;
    while (anchor.running() && !exited) {
        anchor.frame(0);
        exited = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    anchor.summary();
    // Its own high-water mark, read before it ends (see ChildPeak).
    const double peakMb = exited ? -1 : ChildPeak::residentPeakMb(child);
    if (!exited) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    // mpv ending by itself within the soak is a failure: it was to loop.
    return peakMb;
}

// The process's peak resident memory since it started or since the last
// resetPeakResident() (the kernel's high-water mark, VmHWM).
double peakResidentMb()
{
    return std::max(0.0, ChildPeak::residentPeakMb(getpid()));
}

// Starts the high-water mark again from the memory resident now, so each
// row's peak is its own and not the largest run's before it.
void resetPeakResident()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Soak modes: "soak <seconds> <layers>" plays the media file object,
// "soaklist <seconds>" a looping play list of three 10 s clips.
int soakMain(int argc, char** argv)
{
    const bool asList = std::strcmp(argv[1], "soaklist") == 0;
    const double seconds = argc > 2 ? std::max(10.0, std::atof(argv[2])) : 600.0;
    const int layers = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    std::vector<QString> paths;
    if (asList) {
        for (const char* source : {"testsrc2", "smptehdbars", "rgbtestsrc"})
            paths.push_back(makeClip(QString::fromLatin1(source), 10, QString::fromLatin1(source)));
    } else {
        paths.push_back(fixture());
    }
    for (const QString& path : paths)
        if (path.isEmpty())
            return 1;
    if (asList)
        std::printf("soak: a looping play list of three 10 s clips for %.0f s\n", seconds);
    else
        std::printf("soak: %d layers of %s for %.0f s\n", layers, qPrintable(paths.front()), seconds);
    printSoakHeader();
    SoakLog soak(seconds);
    bool ok = true;
    if (asList)
        ok = playList(paths, &soak);
    else
        ok = playFiles(paths.front(), layers, seconds, &soak).outputFrames > 0;
    soak.summary();
    // Files finish closing on their own threads; give them a few seconds.
    for (int w = 0; w < 10000 && CBaseObject::LiveObjectCount() > 0; ++w)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("engine objects alive after close: %d (0 expected)\n", CBaseObject::LiveObjectCount());
    const double ours = peakResidentMb();
    const int players = asList ? 1 : layers;
    std::printf("anchor: mpv --vo=null --untimed looping the same %s for %.0f s\n", asList ? "list" : "file", seconds);
    printSoakHeader();
    const double mpv = mpvSoakPeakMb(paths, seconds);
    if (mpv <= 0) {
        std::fprintf(stderr, "the mpv anchor did not run\n");
        return 1;
    }
    std::printf("peak RSS: ours %.1f MB, mpv %.1f MB x %d = %.1f MB, ratio %.2f\n", ours, mpv, players,
                mpv * players, ours / (mpv * players));
    return ok ? 0 : 1;
}

// "realtime <seconds> [clip] [decoder threads]" plays one layer of the clip
// (the 4K one unless told) on a target of its size with the output clock in
// real time, and prints its CPU and the output frames whose picture came
// late: how a decoder's thread count holds up under the load the caller
// puts beside it. 0 threads (the default) leaves the count to the decoder.
int realTimeMain(int argc, char** argv)
{
    const double seconds = argc > 2 ? std::max(2.0, std::atof(argv[2])) : 20.0;
    const QString clip = argc > 3 && *argv[3] ? QString::fromLocal8Bit(argv[3]) : fixture4K();
    const int threads = argc > 4 ? std::max(0, std::atoi(argv[4])) : 0;
    // The target takes the clip's size.
    auto* probe = new FFPlayer();
    int32_t format = -1, width = 0, height = 0;
    float aspect = 0;
    const bool known = !clip.isEmpty() && probe->Open(clip.toStdWString().c_str())
        && probe->GetVideoFormat(&format, &width, &height, &aspect);
    probe->Close();
    probe->Release();
    if (!known || seconds > kClipSeconds - 2) {
        std::fprintf(stderr, "no clip, or a run longer than the clip (%d s)\n", kClipSeconds);
        return 1;
    }
    int late = 0;
    const Run run = playLayers(clip, 1, seconds, {width, height, false}, &late, threads);
    if (run.outputFrames == 0)
        return 1;
    std::printf("real time: %s, %.0f s at 60 output frames/s, decoder threads %d (%s)\n", qPrintable(clip), seconds,
                run.decoderThreads, threads ? "asked" : "its own choice");
    std::printf("ms CPU/frame %.3f, wall s %.1f, late output frames %d of %d\n", run.cpu * 1000 / run.outputFrames,
                run.wall, late, run.outputFrames);
    return 0;
}

// mpv decoding the clip for the given media time; its CPU seconds.
struct MpvRun {
    double cpu = -1;  // seconds; negative when mpv failed
    double peakMb = 0;
};

// Processor milliseconds sws_scale takes to convert one picture of the
// size to BGRA on one thread: the median of a few batches, once warm.
double swsMsPerPicture(int width, int height)
{
    BenchSwsConversion sws(1, width, height);
    constexpr int kBatches = 7, kPerBatch = 10;
    for (int i = 0; i < 3; ++i)
        sws.run();
    std::vector<double> perPicture;
    for (int b = 0; b < kBatches; ++b) {
        const double start = OvThreadCpuTime::seconds();
        for (int i = 0; i < kPerBatch; ++i)
            sws.run();
        perPicture.push_back((OvThreadCpuTime::seconds() - start) * 1000 / kPerBatch);
    }
    return BenchStats::median(perPicture);
}

MpvRun mpvRun(const QString& path, double mediaSeconds)
{
    const ChildPeak::Run run = ChildPeak::run({"mpv", "--no-config", "--really-quiet", "--vo=null", "--no-audio",
                                               "--untimed", "--hwdec=no", "--length=" + std::to_string(mediaSeconds),
                                               path.toStdString()});
    if (!run.ok)
        return {};
    return {run.cpuSeconds, run.peakMb};
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The bench drives the engine's parts without the player object: it sets
    // the allocator as the player's start-up does.
    OvLargeBufferPolicy::apply();
    // The process-wide upload option (off unless the player object sets it).
    D3DRenderModule::setThreePlaneUpload(std::getenv("OV_THREE_PLANES") != nullptr);
    if (argc > 1 && (std::strcmp(argv[1], "soak") == 0 || std::strcmp(argv[1], "soaklist") == 0))
        return soakMain(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "realtime") == 0)
        return realTimeMain(argc, argv);
    const double runSeconds = argc > 1 ? std::max(2.0, std::atof(argv[1])) : 10.0;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : fixture();
    if (path.isEmpty() || !QFile::exists(path) || runSeconds > kClipSeconds - 2) {
        std::fprintf(stderr, "no clip, or a run longer than the clip (%d s)\n", kClipSeconds);
        return 1;
    }
    // "files" as the third argument runs only the media file object, "direct"
    // only the directly drawn layers, "heavy" only the 4K and effect rows; a
    // fourth and fifth bound the layer counts (a long soak of 9 layers takes
    // a while), a sixth is the number of turns.
    const bool filesOnly = argc > 3 && std::strcmp(argv[3], "files") == 0;
    const bool heavyOnly = argc > 3 && std::strcmp(argv[3], "heavy") == 0;
    const bool directOnly = heavyOnly || (argc > 3 && std::strcmp(argv[3], "direct") == 0);
    const int maxLayers = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
    const int minLayers = argc > 5 ? std::atoi(argv[5]) : 1;
    const int turns = argc > 6 ? std::max(1, std::atoi(argv[6])) : 3;
    // Composition CPU grows with the threads drawing (OV_D3D9_THREADS):
    // runs are comparable at the same count.
    std::printf("device threads: %d\n", D3D9ThreadPool::instance().threadCount());
    std::printf("clip: %s, %.0f s at 60 output frames/s, medians of %d turns of mpv --vo=null then ours;\n"
                "both after %.0f s of warm-up (mpv's: its CPU for the run and the warm-up less that for the warm-up);\n"
                "+BGRA: mpv's CPU and sws_scale's for converting each of its pictures to BGRA, as ours are\n",
                qPrintable(path), runSeconds, turns, kWarmUpSeconds);
    std::printf("%-7s %12s %12s %12s %12s %7s %11s %12s %7s %11s %8s %10s %7s %9s %9s %9s %10s %10s\n", "layers",
                "ms CPU/frame", "ms/frm/layer", "mpv ms/frame", "mpv x N ms", "ratio", "ratio range", "+BGRA x N ms",
                "ratio", "ratio range", "peak MB", "mpv x N MB", "ratio", "MB at 1 s", "MB at end", "growth MB",
                "composed %", "compose ms");
    // The heavy rows weigh how many threads a composition takes: one 4K
    // layer (its 4K clip on a 4K target, beside mpv decoding that clip) and
    // one 1080p layer with a colour adjustment and a soft edge.
    struct Row {
        const char* label;
        int layers;
        bool files;
        bool heavy;
        Look look;
    };
    const Row rows[] = {
        {"1", 1, false, false, {}},
        {"4", 4, false, false, {}},
        {"9", 9, false, false, {}},
        {"1 4K", 1, false, true, {3840, 2160, false}},
        {"1 fx", 1, false, true, {kTargetWidth, kTargetHeight, true}},
        {"1", 1, true, false, {}},
        {"4", 4, true, false, {}},
        {"9", 9, true, false, {}},
    };
    bool filesTitled = false;
    for (const Row& row : rows) {
        if ((filesOnly && !row.files) || (directOnly && row.files) || (heavyOnly && !row.heavy)
            || row.layers > maxLayers || row.layers < minLayers)
            continue;
        if (row.files && !filesTitled) {
            std::printf("through the media file object:\n");
            filesTitled = true;
        }
        const int count = row.layers;
        const QString clip = row.look.height == 2160 ? fixture4K() : path;
        if (clip.isEmpty()) {
            std::fprintf(stderr, "no clip for the %s row\n", row.label);
            return 1;
        }
        std::vector<double> oursMs, mpvMs, ratios, convertingMs, convertingRatios, oursPeakMb, mpvPeakMb;
        Run ours;
        for (int turn = 0; turn < turns; ++turn) {
            const MpvRun opening = mpvRun(clip, kWarmUpSeconds);
            const MpvRun whole = mpvRun(clip, runSeconds + kWarmUpSeconds);
            const double mpv = whole.cpu - opening.cpu;
            resetPeakResident();
            ours = row.files ? playFiles(clip, count, runSeconds) : playLayers(clip, count, runSeconds, row.look);
            oursPeakMb.push_back(peakResidentMb());
            mpvPeakMb.push_back(whole.peakMb);
            if (ours.outputFrames == 0 || opening.cpu <= 0 || mpv <= 0) {
                std::fprintf(stderr, "playing %d layers failed\n", count);
                return 1;
            }
            oursMs.push_back(ours.cpu * 1000 / ours.outputFrames);
            mpvMs.push_back(mpv * 1000 / ours.outputFrames);
            ratios.push_back(oursMs.back() / (mpvMs.back() * count));
            // The pictures of the measured media time, every layer's, each
            // as large as the row's target (its clip's size).
            const double pictures = runSeconds * kClipRate * count;
            const double swsMs = swsMsPerPicture(row.look.width, row.look.height);
            convertingMs.push_back(mpvMs.back() * count + swsMs * pictures / ours.outputFrames);
            convertingRatios.push_back(oursMs.back() / convertingMs.back());
        }
        const double oursPerFrame = BenchStats::median(oursMs);
        const double mpvPerFrame = BenchStats::median(mpvMs);
        const double convertingPerFrame = BenchStats::median(convertingMs);
        auto rangeOf = [](const std::vector<double>& values) {
            const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
            char text[32];
            std::snprintf(text, sizeof text, "%.2f-%.2f", *lowest, *highest);
            return std::string(text);
        };
        // Peaks are medians of the turns; the memory at 1 s and at the end,
        // the share of output frames composed and its time are the last turn's.
        const double peakMb = BenchStats::median(oursPeakMb), mpvTimesNPeakMb = BenchStats::median(mpvPeakMb) * count;
        std::printf("%-7s %12.3f %12.3f %12.3f %12.3f %7.3f %11s %12.3f %7.3f %11s %8.1f %10.1f %7.2f %9.1f %9.1f "
                    "%9.1f %10.1f %10.2f\n",
                    row.label, oursPerFrame, oursPerFrame / count, mpvPerFrame, mpvPerFrame * count,
                    oursPerFrame / (mpvPerFrame * count), rangeOf(ratios).c_str(), convertingPerFrame,
                    oursPerFrame / convertingPerFrame, rangeOf(convertingRatios).c_str(), peakMb, mpvTimesNPeakMb,
                    peakMb / mpvTimesNPeakMb,
                    ours.startMb, ours.endMb, std::max(ours.highestMb, ours.endMb) - ours.startMb,
                    ours.composedPercent(), ours.composeMs());
        std::fflush(stdout);
    }
    return 0;
}
