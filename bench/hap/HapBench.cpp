// CPU per frame of a 1080p25 HAP clip decoded and uploaded by the stream
// player and the video render on GlPaint (Mesa's uploads copy at the call),
// and again with each frame drawn into a 1080p target and the target's
// first pixel read (so the draw is done, not queued): once with the compressed textures handed on as they
// are, once with hardware decoding off (FFmpeg decodes the textures to
// pictures, the render converts them to BGRA and uploads those). The anchor
// is ffmpeg decoding the same clip to nothing (its HAP decoder makes the same
// pictures as our software path, without an upload). Process CPU, all
// threads; each figure is the median of a few turns, with the range of the
// ratios of one turn.
#include "common/BenchStats.h"
#include "common/ChildPeak.h"
#include "engine/CRenderItem.h"
#include "engine/OvThreadId.h"
#include "paint/COpenGlPaint.h"
#include "playback/CVideoRender.h"
#include "sources/FFPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

extern "C" {
#include <libavutil/frame.h>
}

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kWarmUpFrames = 25;  // opening and the first textures, left out

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A 1080p25 HAP clip of testsrc2, made once in the temporary folder.
QString makeClip(const QString& format, int seconds)
{
    const QString path = QDir::temp().filePath(QStringLiteral("orvane-bench-1080p25-%1-%2s.mov").arg(format).arg(seconds));
    if (QFile::exists(path))
        return path;
    std::printf("generating %s\n", qPrintable(path));
    const int rc = QProcess::execute(
        QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
         QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=%1,format=rgba").arg(seconds), "-c:v", "hap",
         "-format", format, path + ".part.mov"});
    return rc == 0 && QFile::rename(path + ".part.mov", path) ? path : QString();
}

// CPU seconds per frame after the warm-up; negative when the clip did not play.
double playClip(const std::shared_ptr<IVideoRender>& renderer, const QString& path, bool handOnTextures, bool draw,
                int* textureFormat)
{
    RenderObjectId target = 0;
    renderer->CreateTexture(kWidth, kHeight, 1, 1, &target);
    CRenderItem* item = new CRenderItem(renderer);
    FFPlayer* player = new FFPlayer();
    player->SetRenderer(renderer);
    player->SetHardwareDecoding(handOnTextures ? 1 : 0);
    const std::wstring name = path.toStdWString();
    int32_t format = -1, width = 0, height = 0;
    float aspect = 0;
    double perFrame = -1;
    if (player->Open(name.c_str()) && player->GetVideoFormat(&format, &width, &height, &aspect)) {
        CVideoRender video;
        video.SetName(name.c_str());
        video.SetSourceKind(player->GetSourceKind());
        video.SetDecodeQueue(player->GetVideoQueue());
        video.SetRenderer(renderer);
        video.SetItem(item);
        video.Open(width, height, format);
        player->Play();
        video.Play();
        const PointRect whole = [] {
            PointRect r{};
            r.pt[1].x = r.pt[3].x = kWidth;
            r.pt[2].y = r.pt[3].y = kHeight;
            return r;
        }();
        DrawRequest request;
        request.technique = "TextureColor_2D_Tech";
        const int32_t firstPixel[4] = {0, 0, 1, 1};
        double cpuStart = 0;
        int frames = 0;
        for (int k = 0;; ++k) {
            CQueue* queue = player->GetVideoQueue();
            queue->WaitForSamples(2, 4000);
            CMediaSample* first = nullptr;
            CMediaSample* second = nullptr;
            if (!queue->Peek(&first, &second) || first->endOfStream)
                break;
            if (k == 0 && textureFormat)
                *textureFormat = first->frame() ? first->frame()->format : -1;
            if (k == kWarmUpFrames)
                cpuStart = processCpuSeconds();
            bool fresh = false;
            video.UpdateFrame(int64_t(k) * 40, ItemTimingRecord{}, 0, false, &fresh, 40);
            if (draw) {
                renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
                renderer->DrawTexture(video.CurrentFrame().texture, nullptr, &whole, &request);
                uint32_t pixel = 0;
                int32_t size = 4;
                renderer->ReadTexture(target, firstPixel, &pixel, COLOR_DATA_BGRA, &size);
            }
            if (k >= kWarmUpFrames)
                ++frames;
        }
        if (frames > 0)
            perFrame = (processCpuSeconds() - cpuStart) / frames;
        video.Close();
    }
    player->Close();
    player->Release();
    item->Release();
    renderer->ReleaseTexture(target);
    return perFrame;
}

// ffmpeg's CPU per frame decoding the clip to nothing.
double ffmpegPerFrame(const QString& path, int frames)
{
    const ChildPeak::Run run = ChildPeak::run(
        {"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path.toStdString(), "-f", "null", "-"}, true);
    return run.ok ? run.cpuSeconds / frames : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 10;
    const int turns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString format = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("hap");
    const QString clip = makeClip(format, seconds);
    if (clip.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the %s clip\n", qPrintable(format));
        return 1;
    }
    auto renderer = std::make_shared<COpenGlPaint>();
    if (renderer->Init(0, 0, OvCurrentThreadId()) != 0) {
        std::fprintf(stderr, "GlPaint: no GL context here (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    if (!renderer->TakesTextureFormat(65734))
        std::printf("this GL context offers no S3TC: both runs decode in software\n");
    // Figures: 0 handed on, 1 software, each without and with the draw; the anchor.
    std::vector<double> figures[4], anchor, ratios[4];
    int handedFormat = -1, decodedFormat = -1;
    for (int turn = 0; turn < turns; ++turn) {
        const double a = ffmpegPerFrame(clip, seconds * 25);
        double f[4];
        for (int i = 0; i < 4; ++i)
            f[i] = playClip(renderer, clip, i % 2 == 0, i >= 2, i % 2 == 0 ? &handedFormat : &decodedFormat);
        if (a <= 0 || *std::min_element(f, f + 4) <= 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        std::printf("turn %d: decode + upload: handed on %.2f ms, software %.2f ms; with the draw %.2f / %.2f ms;"
                    " ffmpeg hap decode %.2f ms per frame\n",
                    turn + 1, f[0] * 1e3, f[1] * 1e3, f[2] * 1e3, f[3] * 1e3, a * 1e3);
        anchor.push_back(a);
        for (int i = 0; i < 4; ++i) {
            figures[i].push_back(f[i]);
            ratios[i].push_back(f[i] / a);
        }
    }
    const double a = BenchStats::median(anchor);
    std::printf("%s 1080p25, %d s, %d turns (frame formats: handed on %d, software %d); ffmpeg's decode %.2f ms\n",
                qPrintable(format), seconds, turns, handedFormat, decodedFormat, a * 1e3);
    const char* names[4] = {"decode + upload, handed on", "decode + upload, software",
                            "decode + upload + draw, handed on", "decode + upload + draw, software"};
    for (int i = 0; i < 4; ++i) {
        const double f = BenchStats::median(figures[i]);
        std::printf("%-34s %6.2f ms  / ffmpeg %.2f (%.2f-%.2f)\n", names[i], f * 1e3, f / a,
                    *std::min_element(ratios[i].begin(), ratios[i].end()),
                    *std::max_element(ratios[i].begin(), ratios[i].end()));
    }
    std::printf("handed on / software: %.2f without the draw, %.2f with it\n",
                BenchStats::median(figures[0]) / BenchStats::median(figures[1]),
                BenchStats::median(figures[2]) / BenchStats::median(figures[3]));
    return 0;
}
