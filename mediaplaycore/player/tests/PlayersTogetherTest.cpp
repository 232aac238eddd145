// Several stand-alone players in one process: four players, each with its
// own window and clip, opened, played and closed fifty times; every window
// shows its own clip and every clip is heard in the one shared sound device
// (SDL's disk driver, which opens one device per process, writes the mix).
#include "player/CFFPlay.h"
#include "player/PlayerAudioMix.h"
#include "player/tests/PlayerTestSupport.h"
#include "support/OvTestXWindow.h"

#include <QFile>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

struct Clip {
    const char* colour;  // 0xRRGGBB
    int frequency;       // Hz of its tone
};
constexpr std::array<Clip, 4> kClips = {{{"0xE02020", 300}, {"0x20D040", 520}, {"0x2040E0", 780}, {"0xE0E020", 1100}}};
constexpr int kRounds = 50;
constexpr int kQuietFrequency = 1900;  // no clip plays it

uint32_t rgbOf(const char* colour)
{
    return uint32_t(std::strtoul(colour + 2, nullptr, 16));
}

bool near(uint32_t pixel, uint32_t want)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 40)
            return false;
    return true;
}

// The power of one frequency in the samples (Goertzel).
double tonePower(const std::vector<double>& samples, double frequency, double rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double s1 = 0, s2 = 0;
    for (double sample : samples) {
        const double s = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

class PlayersTogether : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        s_ready = true;
        for (size_t i = 0; i < kClips.size(); ++i) {
            const QString duration = "2";
            s_ready = s_ready
                && MediaTest::makeMedia(
                          {"-f", "lavfi", "-i",
                           QString("color=c=%1:size=160x120:rate=25:d=2").arg(kClips[i].colour), "-f", "lavfi",
                           "-i", QString("sine=frequency=%1:sample_rate=48000:duration=2").arg(kClips[i].frequency),
                           "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                           "-shortest", clip(i)});
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString clip(size_t i) { return s_dir->filePath(QString("clip%1.mp4").arg(i)); }

    void SetUp() override
    {
        if (!PlayerTest::hasDisplay())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(s_ready);
        ASSERT_EQ(PlayerAudioMix::instance().joinedCount(), 0);
        // SDL picks its sound driver when its audio part starts: start it afresh on the disk driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_mix = s_dir->filePath("mix.raw");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_mix));
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        qunsetenv("SDL_DISKAUDIOFILE");
        PlayerTest::useDummyAudio();
    }
    // The last half second of the mix as mono samples; empty when not yet written.
    std::vector<double> lastHalfSecond(const SDL_AudioSpec& format)
    {
        QFile file(m_mix);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const qint64 frameBytes = 2 * format.channels;
        const qint64 wanted = format.freq / 2 * frameBytes;
        const qint64 whole = file.size() / frameBytes * frameBytes;
        if (whole < wanted)
            return {};
        file.seek(whole - wanted);
        const QByteArray bytes = file.read(wanted);
        const auto* raw = reinterpret_cast<const int16_t*>(bytes.constData());
        std::vector<double> mono(size_t(wanted / frameBytes));
        for (size_t i = 0; i < mono.size(); ++i) {
            double sum = 0;
            for (int c = 0; c < format.channels; ++c)
                sum += raw[i * format.channels + c];
            mono[i] = sum / format.channels;
        }
        return mono;
    }

    static QTemporaryDir* s_dir;
    static bool s_ready;
    QString m_mix;
};

QTemporaryDir* PlayersTogether::s_dir = nullptr;
bool PlayersTogether::s_ready = false;

} // namespace

TEST_F(PlayersTogether, FourPlayersOpenedFiftyTimesAreEachShownAndHeard)
{
    std::array<std::unique_ptr<OvTestXWindow>, kClips.size()> windows;
    std::array<CFFPlay*, kClips.size()> players{};
    for (size_t i = 0; i < kClips.size(); ++i) {
        windows[i] = std::make_unique<OvTestXWindow>(160, 120);
        ASSERT_TRUE(windows[i]->isValid());
        players[i] = new CFFPlay();
    }
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (size_t i = 0; i < kClips.size(); ++i) {
            ASSERT_TRUE(players[i]->Open(clip(i).toUtf8().constData(), windows[i]->id(), 1)) << i;
            ASSERT_EQ(players[i]->Play(), S_OK);
        }
        EXPECT_EQ(PlayerAudioMix::instance().joinedCount(), int(kClips.size())) << "every player joined the sound";
        for (size_t i = 0; i < kClips.size(); ++i) {
            std::vector<uint32_t> shot;
            EXPECT_TRUE(PlayerTest::waitUntil([&] {
                shot = windows[i]->grab();
                return !shot.empty() && near(shot[60 * 160 + 80], rgbOf(kClips[i].colour));
            })) << "window " << i << " shows " << std::hex << (shot.empty() ? 0 : shot[60 * 160 + 80]);
        }
        if (round % 10 == 0 || round == kRounds - 1) {
            const SDL_AudioSpec format = PlayerAudioMix::instance().format();
            ASSERT_GT(format.freq, 0);
            // A second of sound from all four, then each tone stands far above a frequency none plays.
            QThread::msleep(1200);
            const std::vector<double> mix = lastHalfSecond(format);
            ASSERT_FALSE(mix.empty()) << "the disk driver wrote the mix";
            const double quiet = tonePower(mix, kQuietFrequency, format.freq);
            for (const Clip& c : kClips)
                EXPECT_GT(tonePower(mix, c.frequency, format.freq), 100.0 * quiet + 1.0) << c.frequency << " Hz";
        }
        for (CFFPlay* player : players)
            EXPECT_EQ(player->Close(), S_OK);
        EXPECT_EQ(PlayerAudioMix::instance().joinedCount(), 0);
    }
    for (CFFPlay* player : players)
        EXPECT_EQ(player->Release(), 0u);
}
