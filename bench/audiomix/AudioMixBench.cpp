// Mixes N stereo 48 kHz float inputs into one stereo 16-bit output stream the
// way a sound device's pull does: every input's render takes its decoded
// frames from its queue and converts them, then the pass mixes them through
// their channel weights and the limiter, one 2,048-frame device block at a
// time. The same raw inputs go through `ffmpeg -filter_complex amix=inputs=N`
// to the null muxer (float mixing, then 16-bit output). Prints the CPU time
// per second of mixed sound for each and their ratio.
//
// Differences worth knowing when reading the figures: the ffmpeg run also
// starts a process and reads N files, ours takes the sound from memory but
// copies it into frames and queues per block; amix scales each input by 1/N
// (its normalisation), ours gives each input the weight 1/N, and ours also
// runs its per-channel limiter.
#include "playback/AudioMixPass.h"
#include "playback/AudioOutputStream.h"
#include "playback/CAudioRender.h"
#include "sources/CMediaSample.h"
#include "sources/CQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kFrameSamples = 1024;  // a decoder's typical frame
constexpr int kDeviceBlock = 2048;   // the sink's block at 48 kHz
constexpr int kDistinctFiles = 8;    // inputs beyond these reuse them in turn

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

// Raw interleaved float stereo 48 kHz files of sine tones, one per frequency.
std::vector<QString> makeInputs(const QString& folder, int seconds)
{
    std::vector<QString> files;
    for (int k = 0; k < kDistinctFiles; ++k) {
        const QString path = QDir(folder).filePath(QStringLiteral("in%1.f32").arg(k));
        const QString source = QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(220 + 110 * k).arg(seconds);
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
                                         {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", source, "-ac",
                                          "2", "-f", "f32le", path});
        if (rc != 0)
            return {};
        files.push_back(path);
    }
    return files;
}

std::vector<float> readPcm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

// One input of the stream: its queue, its render and its binding.
struct Input {
    explicit Input(const std::vector<float>* pcm, AudioOutputStream* stream, float weight) : pcm(pcm)
    {
        queue.Init("AudioRenderInput", CQueue::kUnbounded);
        queue.Start();
        render.SetQueue(&queue);
        render.Open(AV_SAMPLE_FMT_FLT, 0, kChannels, kRate);
        render.SetTargetFormat(AV_SAMPLE_FMT_S16, 0, kChannels, kRate);
        render.Play();
        binding.render = &render;
        binding.channels = kChannels;
        binding.sampleRate = kRate;
        binding.onIdle = false;
        binding.fadeInPending = false;
        binding.stream = stream;
        binding.weights[0][0] = weight;
        binding.weights[1][1] = weight;
    }

    // Queues the next decoded frame, as a decoder would; false at the end of the sound.
    bool pushFrame()
    {
        const int64_t total = static_cast<int64_t>(pcm->size() / kChannels);
        if (next >= total)
            return false;
        const int samples = static_cast<int>(std::min<int64_t>(kFrameSamples, total - next));
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_SAMPLE_FMT_FLT;
        frame->sample_rate = kRate;
        frame->nb_samples = samples;
        av_channel_layout_default(&frame->ch_layout, kChannels);
        av_frame_get_buffer(frame, 0);
        std::memcpy(frame->data[0], pcm->data() + next * kChannels,
                    static_cast<size_t>(samples) * kChannels * sizeof(float));
        frame->pts = next;
        auto sample = CMediaSample::fromFrame(frame, SAMPLE_AUDIO);
        sample->position = next * 1000 / kRate;
        sample->duration = static_cast<int64_t>(samples) * 1000 / kRate;
        av_frame_free(&frame);
        queue.Push(std::move(sample));
        next += samples;
        return true;
    }

    const std::vector<float>* pcm;
    int64_t next = 0;
    CQueue queue;
    CAudioRender render;
    AudioInputBinding binding;
};

struct Run {
    double cpu = 0;
    double audioSeconds = 0;
    int16_t peak = 0;
};

Run mixWithOurPass(const std::vector<std::vector<float>>& pcm, int inputs)
{
    AudioOutputStream stream(nullptr, 0);
    AudioDeviceRecord descriptor;
    descriptor.channels = kChannels;
    descriptor.samplesPerSecond = kRate;
    stream.SetDescriptor(descriptor);
    std::vector<std::unique_ptr<Input>> all;
    for (int k = 0; k < inputs; ++k) {
        all.push_back(std::make_unique<Input>(&pcm[static_cast<size_t>(k % kDistinctFiles)], &stream,
                                              1.0f / static_cast<float>(inputs)));
        stream.inputs.push_back(&all.back()->binding);
    }

    Run run;
    std::vector<int16_t> block(static_cast<size_t>(kDeviceBlock) * kChannels);
    const int64_t frames = static_cast<int64_t>(pcm[0].size() / kChannels);
    const double cpuStart = processCpuSeconds();
    for (int64_t done = 0; done < frames; done += kDeviceBlock) {
        for (auto& input : all)
            for (int f = 0; f < kDeviceBlock / kFrameSamples; ++f)
                input->pushFrame();
        AudioMixPass::PullAndMix(stream, reinterpret_cast<uint8_t*>(block.data()),
                                 static_cast<uint32_t>(block.size() * sizeof(int16_t)), {});
        for (int16_t s : block)
            run.peak = std::max<int16_t>(run.peak, static_cast<int16_t>(std::abs(static_cast<int32_t>(s))));
    }
    run.cpu = processCpuSeconds() - cpuStart;
    run.audioSeconds = static_cast<double>(frames) / kRate;
    return run;
}

Run mixWithFfmpeg(const std::vector<QString>& files, int inputs, double audioSeconds)
{
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-loglevel", "error"};
    for (int k = 0; k < inputs; ++k) {
        args.insert(args.end(), {"-f", "f32le", "-ar", "48000", "-ac", "2", "-i",
                                 files[static_cast<size_t>(k % kDistinctFiles)].toStdString()});
    }
    args.insert(args.end(), {"-filter_complex", "amix=inputs=" + std::to_string(inputs), "-c:a", "pcm_s16le", "-f",
                             "null", "-"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    Run run;
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.audioSeconds = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? audioSeconds : 0;
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int length = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::clamp(std::atoi(argv[i]), 1, AudioMixPass::kMaxInputsPerPass));
    if (counts.empty())
        counts = {8, 32, 63};

    QTemporaryDir folder;
    const std::vector<QString> files = folder.isValid() ? makeInputs(folder.path(), length) : std::vector<QString>{};
    if (files.empty()) {
        std::fprintf(stderr, "no input files (is the ffmpeg program installed?)\n");
        return 1;
    }
    std::vector<std::vector<float>> pcm;
    for (const QString& file : files)
        pcm.push_back(readPcm(file));

    std::printf("%d s of stereo 48 kHz per input, %d-frame device blocks\n", length, kDeviceBlock);
    std::printf("%-7s %15s %15s %15s %8s %6s\n", "inputs", "ours ms CPU/s", "ours us/block", "amix ms CPU/s",
                "ratio", "peak");
    for (int inputs : counts) {
        mixWithOurPass(pcm, inputs);  // warm the caches once
        const Run ours = mixWithOurPass(pcm, inputs);
        const Run ffmpeg = mixWithFfmpeg(files, inputs, ours.audioSeconds);
        if (ffmpeg.audioSeconds <= 0) {
            std::fprintf(stderr, "the ffmpeg program failed to mix %d inputs\n", inputs);
            return 1;
        }
        const double oursPerSecond = ours.cpu * 1000 / ours.audioSeconds;
        const double ffmpegPerSecond = ffmpeg.cpu * 1000 / ffmpeg.audioSeconds;
        const double oursPerBlock = oursPerSecond * kDeviceBlock / kRate * 1000;
        std::printf("%-7d %15.2f %15.1f %15.2f %8.3f %6d\n", inputs, oursPerSecond, oursPerBlock, ffmpegPerSecond,
                    oursPerSecond / ffmpegPerSecond, ours.peak);
    }
    return 0;
}
