// Decodes a 1080p H.264 file through the stream player (reader and video
// decoder threads, a consumer draining the picture queue) with N decoder
// threads, and runs `ffmpeg -threads N -i f -f null -` on the same file.
// Prints the CPU time per frame of each and their ratio. Without a file
// argument the 1080p fixture is generated once with the ffmpeg program.
// Then the file render's seek-to-first-frame latency (SeekLandingBench).
#include "SeekLandingBench.h"
#include "sources/FFPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
    int frames = 0;
    double cpu = 0;
    double wall = 0;
};

QString fixture()
{
    const QString path = QDir::temp().filePath(QStringLiteral("orvane-bench-1080p-h264.mp4"));
    if (QFile::exists(path))
        return path;
    std::printf("generating %s\n", qPrintable(path));
    const int rc = QProcess::execute(
        QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=12",
         "-c:v", "libx264", "-preset", "medium", "-crf", "20", "-g", "50", "-pix_fmt", "yuv420p", path});
    return rc == 0 ? path : QString();
}

Run decodeWithStreamPlayer(const QString& path, int threads)
{
    Run run;
    auto* player = new FFPlayer();
    player->SetHardwareDecoding(0);
    player->SetVideoDecoderThreads(threads);
    const std::wstring name = path.toStdWString();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    if (player->Open(name.c_str()) && player->GetVideoQueue()) {
        for (const std::string& line : player->VideoDecoderLog())
            if (line.find("threads") != std::string::npos)
                std::printf("  %s\n", line.c_str() + line.find("CVideoDecoder"));
        CQueue* queue = player->GetVideoQueue();
        player->Play();
        while (SamplePtr sample = queue->Pop()) {
            if (sample->endOfStream)
                break;
            run.frames += sample->isFrame();
        }
    }
    player->Close();
    run.cpu = processCpuSeconds() - cpuStart;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    player->Release();
    return run;
}

Run decodeWithFfmpeg(const QString& path, int threads, int frames)
{
    Run run;
    run.frames = frames;
    const std::string file = path.toStdString();
    const std::string count = std::to_string(threads);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("ffmpeg", "ffmpeg", "-nostdin", "-loglevel", "error", "-threads", count.c_str(), "-i", file.c_str(),
               "-f", "null", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.frames = 0;
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString path = argc > 1 && QFile::exists(QString::fromLocal8Bit(argv[1])) ? QString::fromLocal8Bit(argv[1])
                                                                               : fixture();
    if (path.isEmpty()) {
        std::fprintf(stderr, "no 1080p fixture (is the ffmpeg program installed?)\n");
        return 1;
    }
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {1, 2, 4};
    std::printf("file: %s\n", qPrintable(path));
    std::printf("%-8s %10s %14s %12s %14s %12s %8s\n", "threads", "frames", "ours ms/frame", "ours wall s",
                "ffmpeg ms/frm", "ffmpeg wall", "ratio");
    for (int threads : counts) {
        decodeWithStreamPlayer(path, threads);  // warm the caches once
        const Run ours = decodeWithStreamPlayer(path, threads);
        const Run ffmpeg = decodeWithFfmpeg(path, threads, ours.frames);
        if (ours.frames == 0 || ffmpeg.frames == 0) {
            std::fprintf(stderr, "decoding failed (ours %d frames)\n", ours.frames);
            return 1;
        }
        const double oursPerFrame = ours.cpu * 1000 / ours.frames;
        const double ffmpegPerFrame = ffmpeg.cpu * 1000 / ffmpeg.frames;
        std::printf("%-8d %10d %14.3f %12.2f %14.3f %12.2f %8.3f\n", threads, ours.frames, oursPerFrame, ours.wall,
                    ffmpegPerFrame, ffmpeg.wall, oursPerFrame / ffmpegPerFrame);
    }
    RunSeekLandingBench(path);
    return 0;
}
