// Two files generated with ffmpeg, decoded by the stream source, mixed at
// different volumes and weights into a device of SDL's disk driver: the
// bytes the device wrote match a mix computed here from the files' samples.
#include "PlaybackTestSupport.h"

#include "playback/CAudioMixer.h"
#include "sources/FFPlayer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace PlaybackTest;

namespace {
constexpr int kBlockFrames = 2048;
constexpr int kFileFrames = 24 * kBlockFrames;  // whole device blocks: no fade-out at the end

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        ADD_FAILURE() << ffmpeg.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

std::vector<int16_t> readSamples(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// A stereo WAV of two sines (one a channel) at the given amplitudes, and its
// samples as written.
std::vector<int16_t> makeWave(const QString& wav, const QString& raw, int leftHz, double leftAmplitude, int rightHz,
                              double rightAmplitude)
{
    const QString duration = QString::number(kFileFrames / 48000.0);
    // The sine source plays at 1/8 of full scale.
    const auto sine = [&](int hz, double amplitude) {
        return QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2,volume=%3")
            .arg(hz).arg(duration).arg(amplitude * 8);
    };
    if (!runFfmpeg({"-f", "lavfi", "-i", sine(leftHz, leftAmplitude), "-f", "lavfi", "-i", sine(rightHz, rightAmplitude),
                    "-filter_complex", "[0:a][1:a]amerge=inputs=2,asplit=2[wav][raw]", "-map", "[wav]", "-c:a",
                    "pcm_s16le", wav, "-map", "[raw]", "-f", "s16le", "-c:a", "pcm_s16le", raw}))
        return {};
    return readSamples(raw);
}

struct Source {
    explicit Source(const QString& path)
    {
        const std::wstring name = path.toStdWString();
        opened = player->Open(name.c_str());
        int32_t format = 0;
        int64_t layout = 0;
        int32_t channels = 0;
        int32_t rate = 0;
        player->GetAudioFormat(&format, &layout, &channels, &rate);
        render.SetQueue(player->GetAudioQueue());
        render.Open(format, layout, channels, rate);
        player->Play();
    }
    ~Source()
    {
        render.Close();
        player->Close();
        player->Release();
    }
    // Decoded to the end: the end marker waits in the queue behind every frame.
    bool decoded() const { return player->GetAudioQueue()->Count() > player->GetAudioQueue()->Counted(); }

    FFPlayer* player = new FFPlayer();
    bool opened = false;
    CAudioRender render;
};

// One input's share of an output channel: sum of trunc(sample x weight), then x file volume.
int32_t share(const std::vector<int16_t>& samples, size_t frame, std::initializer_list<std::pair<int, float>> weights,
              float volume)
{
    const float fade = frame < 128 ? static_cast<float>(frame + 1) / 128.0f : 1.0f;
    int32_t sum = 0;
    for (const auto& [channel, weight] : weights) {
        const auto faded = static_cast<int32_t>(static_cast<float>(samples[frame * 2 + static_cast<size_t>(channel)]) * fade);
        sum += static_cast<int32_t>(static_cast<float>(faded) * weight);
    }
    return static_cast<int32_t>(static_cast<float>(sum) * volume);
}
} // namespace

TEST(MixerCapture, TwoFilesAtDifferentVolumesAndWeightsMixAsComputed)
{
    QTemporaryDir folder;
    const std::vector<int16_t> a = makeWave(folder.filePath("a.wav"), folder.filePath("a.raw"), 440, 0.3, 660, 0.2);
    const std::vector<int16_t> b = makeWave(folder.filePath("b.wav"), folder.filePath("b.raw"), 550, 0.25, 330, 0.35);
    ASSERT_EQ(a.size(), static_cast<size_t>(kFileFrames) * 2);
    ASSERT_EQ(b.size(), a.size());

    const QString captured = folder.filePath("device.raw");
    {
        SdlAudio audio("disk", captured.toStdString());
        ASSERT_TRUE(audio.ok());
        auto* mixer = new CAudioMixer();
        ASSERT_TRUE(mixer->Open());
        ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
        ASSERT_EQ(mixer->OutputSetVolume(0, 90), 0);
        {
            Source first(folder.filePath("a.wav"));
            Source second(folder.filePath("b.wav"));
            ASSERT_TRUE(first.opened && second.opened);
            ASSERT_TRUE(waitUntil([&] { return first.decoded() && second.decoded(); }));
            first.render.SetVolume(80);
            second.render.SetVolume(50);
            auto* firstKey = reinterpret_cast<IOrvaneMedia*>(&first);
            auto* secondKey = reinterpret_cast<IOrvaneMedia*>(&second);
            ASSERT_TRUE(mixer->InputStreamOpen(firstKey, &first.render));
            ASSERT_TRUE(mixer->InputStreamOpen(secondKey, &second.render));
            float weightsA[32][32] = {};  // [input][output]
            weightsA[0][0] = 1.0f;
            weightsA[1][1] = 0.5f;
            float weightsB[32][32] = {};
            weightsB[0][1] = 0.7f;
            weightsB[1][0] = 0.3f;
            ASSERT_EQ(mixer->InputBindOutputStream(firstKey, 0, weightsA), 0);
            ASSERT_EQ(mixer->InputBindOutputStream(secondKey, 0, weightsB), 0);
            // Both start in the same device block: the mixer thread starts them while it holds the stream.
            ASSERT_EQ(mixer->callAndWait([&] {
                first.render.Play();
                second.render.Play();
                return S_OK;
            }, "test"), S_OK);
            ASSERT_TRUE(waitUntil([&] { return first.render.IsEndOfStream() && second.render.IsEndOfStream(); }));
            EXPECT_TRUE(mixer->InputStreamClose(firstKey));
            EXPECT_TRUE(mixer->InputStreamClose(secondKey));
        }
        EXPECT_EQ(mixer->OutputStreamClose(0), 0);
        mixer->Close();
        mixer->Release();
    }

    const std::vector<int16_t> device = readSamples(captured);
    size_t start = 0;
    while (start < device.size() && device[start] == 0)
        ++start;
    start = start / 2 / kBlockFrames * kBlockFrames;  // content begins at a device block
    ASSERT_GE(device.size(), (start + kFileFrames) * 2) << "the whole mix reached the device";

    const float loudness = 0.9f * 0.9f;
    int worst = 0;
    for (size_t j = 0; j < static_cast<size_t>(kFileFrames); ++j) {
        const int32_t left = share(a, j, {{0, 1.0f}}, 0.8f) + share(b, j, {{1, 0.3f}}, 0.5f);
        const int32_t right = share(a, j, {{1, 0.5f}}, 0.8f) + share(b, j, {{0, 0.7f}}, 0.5f);
        const int32_t expected[2] = {static_cast<int32_t>(static_cast<float>(left) * loudness),
                                     static_cast<int32_t>(static_cast<float>(right) * loudness)};
        for (size_t c = 0; c < 2; ++c) {
            const int difference = std::abs(device[(start + j) * 2 + c] - expected[c]);
            worst = std::max(worst, difference);
            ASSERT_LE(difference, 1) << "frame " << j << " channel " << c;
        }
    }
    EXPECT_LE(worst, 1);
}
