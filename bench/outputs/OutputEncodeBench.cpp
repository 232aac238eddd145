// Encodes 1080p30 composed output to an MP4 file the way the render engine
// feeds an output: each BGRA picture is uploaded, drawn into the output's
// render target and downloaded into a staging texture's memory; the output's
// thread reads it back, converts it to 4:2:0 (its own rows, within one step
// of what sws_scale's point filter gives) and encodes it with x264
// (superfast, zerolatency, Main, no B-frames, GOP 100) into the MP4 muxer. The same frames go through
//   ffmpeg -f rawvideo -pix_fmt bgra -s 1920x1080 -r 30 -i - -sws_flags neighbor
//          -c:v libx264 -preset superfast -tune zerolatency -profile:v main -bf 0 -g 100
//          -crf 25 -pix_fmt yuv420p
// (the 4:2:0 choice must be spelt out: from BGRA ffmpeg would pick 4:4:4, which Main refuses).
// Prints the CPU time per frame of each and their ratio, and the latency
// from a picture's hand-over to its packet reaching the muxer: ours per
// picture, ffmpeg's as the time from writing a frame to its fragment reaching
// the file (fragmented MP4, one fragment per frame).
//
// The pictures come from a pool, as a decoder's do. Differences worth
// knowing: our figure also carries the upload and the draw the engine does
// (ffmpeg reads a pipe instead). Both encode at CRF 25 (ours: quality 1),
// x264 on as many threads as the processors the process may use.
#include "common/BenchStats.h"
#include "common/BenchFrames.h"
#include "engine/OvLargeBufferPolicy.h"
#include "outputs/COutput.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRate = 30;
constexpr int kDistinctFrames = 12;  // cycled; keeps the memory use near 100 MB
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 4;

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A canvas the output holds; the bench draws for it.
class BenchCanvas : public IOrvaneRenderObject {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }
    HRESULT SetName(const wchar_t*) override { return S_OK; }

private:
    std::atomic<int> m_refs{1};
};

// BGRA frames of ffmpeg's testsrc2 pattern.
std::vector<QByteArray> makeFrames()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(kWidth).arg(kHeight).arg(kRate), "-frames:v",
                  QString::number(kDistinctFrames), "-pix_fmt", "bgra", "-f", "rawvideo", "-"});
    ffmpeg.waitForFinished(120000);
    const QByteArray all = ffmpeg.readAllStandardOutput();
    std::vector<QByteArray> frames;
    for (int i = 0; i < kDistinctFrames && size_t(all.size()) >= (i + 1) * kFrameBytes; ++i)
        frames.push_back(all.mid(int(i * kFrameBytes), int(kFrameBytes)));
    return frames;
}

struct Figures {
    double cpuPerFrameMs = 0;
    double drawCpuPerFrameMs = 0;  // ours: the engine's side (upload, draw, download)
    double wallPerFrameMs = 0;
    double medianLatencyMs = 0;
    double worstLatencyMs = 0;
};

class OurPipeline {
public:
    explicit OurPipeline(const QString& path) : m_renderer(std::make_shared<CD3DRenderEx>(1))
    {
        m_ready = m_renderer->Init(0, 0, D3DCurrentThreadId()) == 0
            && m_renderer->CreateTexture(kWidth, kHeight, 0, 0, &m_picture)
            && m_renderer->CreateTexture(kWidth, kHeight, 1, 1, &m_target);
        m_pictures = av_buffer_pool_init(kFrameBytes, nullptr);
        m_output = new COutput(m_renderer, nullptr);
        IOrvaneRenderObject* inputs[] = {&m_canvas};
        PointRect placement{};
        m_output->SetVideoInput(inputs, &placement, &placement, 1);
        m_output->SetVideoEncodeParamEx(0, kWidth, kHeight, kRate, 8000, 1);
        m_output->SetAudioCaptureDeviceIndex(-2);
        m_output->SetOutputUrl(path.toStdWString().c_str());
        m_ready = m_ready && m_output->Start() == S_OK;
    }
    ~OurPipeline()
    {
        m_output->Stop();
        m_output->Release();
        m_renderer.reset();
        av_buffer_pool_uninit(&m_pictures);
    }
    bool ready() const { return m_ready; }

    // One picture as the engine hands it over.
    void push(const QByteArray& bgra, int64_t timeMs)
    {
        // A picture from a pool, as a decoder hands them over: the upload may
        // keep a reference, and the buffer comes back once it lets it go.
        AVFrame* upload = av_frame_alloc();
        upload->buf[0] = av_buffer_pool_get(m_pictures);
        upload->data[0] = upload->buf[0]->data;
        upload->linesize[0] = kWidth * 4;
        upload->format = AV_PIX_FMT_BGRA;
        upload->width = kWidth;
        upload->height = kHeight;
        std::memcpy(upload->data[0], bgra.constData(), kFrameBytes);
        m_renderer->UpdateTexture(upload, 0, nullptr, m_picture);
        av_frame_free(&upload);
        m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, m_target);
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        const DrawProperties properties = BenchFrames::compositionProperties(false);
        DrawRequest request;
        request.properties = &properties;
        const PointRect quad = BenchFrames::fullFrame();
        m_renderer->DrawTexture(m_picture, nullptr, &quad, &request);
        RenderObjectId staging = m_output->TakeRecycledTexture();
        if (!staging)
            m_renderer->CreateTexture(kWidth, kHeight, 1, 0, &staging);
        m_renderer->DownloadTextureInto(m_target, staging);
        m_output->PushPicture(staging, timeMs);
        ++m_pushed;
    }
    void waitWhileMoreThan(int64_t queued)
    {
        while (m_pushed - m_output->PicturesHandled() > queued)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

private:
    std::shared_ptr<CD3DRenderEx> m_renderer;
    BenchCanvas m_canvas;
    COutput* m_output = nullptr;
    AVBufferPool* m_pictures = nullptr;
    RenderObjectId m_picture = 0;
    RenderObjectId m_target = 0;
    int64_t m_pushed = 0;
    bool m_ready = false;
};

Figures runOurs(const std::vector<QByteArray>& frames, int count, const QString& folder)
{
    Figures figures;
    {
        OurPipeline pipeline(folder + QStringLiteral("/ours.mp4"));
        if (!pipeline.ready())
            return figures;
        const double cpuStart = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer wall;
        wall.start();
        double drawCpu = 0;
        for (int i = 0; i < count; ++i) {
            pipeline.waitWhileMoreThan(COutput::kQueueLimit);
            const double before = cpuSeconds(RUSAGE_THREAD);
            pipeline.push(frames[size_t(i) % frames.size()], int64_t(i) * 1000 / kRate);
            drawCpu += cpuSeconds(RUSAGE_THREAD) - before;
        }
        figures.drawCpuPerFrameMs = drawCpu * 1000.0 / count;
        pipeline.waitWhileMoreThan(0);
        figures.cpuPerFrameMs = (cpuSeconds(RUSAGE_SELF) - cpuStart) * 1000.0 / count;
        figures.wallPerFrameMs = double(wall.nsecsElapsed()) / 1e6 / count;
    }
    std::fprintf(stderr, "measuring our latency...\n");
    // Latency: one picture at a time, from hand-over to its packet at the muxer.
    OurPipeline pipeline(folder + QStringLiteral("/latency.mp4"));
    std::vector<double> latencies;
    for (int i = 0; i < std::min(count, 60); ++i) {
        QElapsedTimer clock;
        clock.start();
        pipeline.push(frames[size_t(i) % frames.size()], int64_t(i) * 1000 / kRate);
        pipeline.waitWhileMoreThan(0);
        latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    figures.medianLatencyMs = BenchStats::median(latencies);
    figures.worstLatencyMs = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    return figures;
}

// The anchor's command; its input comes on a pipe from this process.
std::string ffmpegCommand(const QString& outputOptions)
{
    return QStringLiteral("ffmpeg -nostdin -loglevel error -y -f rawvideo -pix_fmt bgra -s %1x%2 -r %3 -i - "
                          "-sws_flags neighbor -c:v libx264 -preset superfast -tune zerolatency -profile:v main "
                          "-bf 0 -g 100 -crf 25 -pix_fmt yuv420p %4")
        .arg(kWidth)
        .arg(kHeight)
        .arg(kRate)
        .arg(outputOptions)
        .toStdString();
}

int64_t fileSize(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? int64_t(info.st_size) : -1;
}

Figures runFfmpeg(const std::vector<QByteArray>& frames, int count, const QString& folder)
{
    Figures figures;
    {
        const double childStart = cpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer wall;
        wall.start();
        FILE* pipe = ::popen(ffmpegCommand(QStringLiteral("-f mp4 '%1/ffmpeg.mp4'").arg(folder)).c_str(), "w");
        if (!pipe)
            return figures;
        for (int i = 0; i < count; ++i) {
            const QByteArray& frame = frames[size_t(i) % frames.size()];
            if (std::fwrite(frame.constData(), 1, size_t(frame.size()), pipe) != size_t(frame.size()))
                break;
        }
        if (::pclose(pipe) != 0)
            return figures;
        figures.cpuPerFrameMs = (cpuSeconds(RUSAGE_CHILDREN) - childStart) * 1000.0 / count;
        figures.wallPerFrameMs = double(wall.nsecsElapsed()) / 1e6 / count;
    }
    // Latency: one frame at a time into a fragmented MP4 file, one fragment
    // per frame, written out at once; the time until the file grows. The
    // fragment of frame i leaves when frame i + 1 opens the next one, so the
    // clock of frame i runs from the hand-over of frame i + 1.
    const QString path = folder + QStringLiteral("/fragments.mp4");
    FILE* pipe = ::popen(ffmpegCommand(QStringLiteral("-flush_packets 1 -f mp4 -movflags "
                                                      "frag_every_frame+empty_moov+default_base_moof '%1'")
                                           .arg(path))
                             .c_str(),
                         "w");
    if (!pipe)
        return figures;
    std::vector<double> latencies;
    for (int i = 0; i < std::min(count, 60); ++i) {
        const int64_t before = fileSize(path);
        QElapsedTimer clock;
        clock.start();
        const QByteArray& frame = frames[size_t(i) % frames.size()];
        std::fwrite(frame.constData(), 1, size_t(frame.size()), pipe);
        std::fflush(pipe);
        if (i == 0)
            continue;
        while (fileSize(path) == before && clock.elapsed() < 2000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (fileSize(path) != before)
            latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    ::pclose(pipe);
    figures.medianLatencyMs = BenchStats::median(latencies);
    figures.worstLatencyMs = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The bench drives the output without the player object: it sets the
    // allocator as the player's start-up does.
    OvLargeBufferPolicy::apply();
    std::signal(SIGPIPE, SIG_IGN);  // a failing ffmpeg is reported, not fatal
    const int count = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    QTemporaryDir folder;
    const std::vector<QByteArray> frames = makeFrames();
    if (frames.size() != size_t(kDistinctFrames) || !folder.isValid()) {
        std::fprintf(stderr, "could not make the test frames with ffmpeg\n");
        return 1;
    }
    std::fprintf(stderr, "encoding with our output...\n");
    const Figures ours = runOurs(frames, count, folder.path());
    std::fprintf(stderr, "encoding with ffmpeg...\n");
    const Figures theirs = runFfmpeg(frames, count, folder.path());
    if (ours.cpuPerFrameMs <= 0 || theirs.cpuPerFrameMs <= 0) {
        std::fprintf(stderr, "a run failed (ours %.2f ms, ffmpeg %.2f ms)\n", ours.cpuPerFrameMs, theirs.cpuPerFrameMs);
        return 1;
    }
    std::printf("1080p30 BGRA -> H.264 Main MP4, %d frames\n", count);
    std::printf("%-8s %14s %14s %18s %18s\n", "", "CPU/frame ms", "wall/frame ms", "latency median ms",
                "latency worst ms");
    std::printf("%-8s %14.2f %14.2f %18.2f %18.2f\n", "ours", ours.cpuPerFrameMs, ours.wallPerFrameMs,
                ours.medianLatencyMs, ours.worstLatencyMs);
    std::printf("%-8s %14.2f %14.2f %18.2f %18.2f\n", "ffmpeg", theirs.cpuPerFrameMs, theirs.wallPerFrameMs,
                theirs.medianLatencyMs, theirs.worstLatencyMs);
    std::printf("of ours, the engine's side (upload, draw, download): %.2f ms CPU per frame\n",
                ours.drawCpuPerFrameMs);
    std::printf("ratio ours/ffmpeg: CPU per frame %.2f, latency %.2f\n", ours.cpuPerFrameMs / theirs.cpuPerFrameMs,
                theirs.medianLatencyMs > 0 ? ours.medianLatencyMs / theirs.medianLatencyMs : 0.0);
    return 0;
}
