// The stand-alone player end to end: real clips, a real X window on the test
// display, SDL's dummy sound device.
#include "player/CFFPlay.h"
#include "player/tests/PlayerTestSupport.h"
#include "sources/tests/HostileMediaNames.h"
#include "support/OvTestXWindow.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <memory>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(uint32_t pixel)
{
    return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
}

bool near(uint32_t pixel, Rgb want, int tolerance = 24)
{
    const Rgb got = rgbOf(pixel);
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance
        && std::abs(got.b - want.b) <= tolerance;
}

class StandalonePlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PlayerTest::useDummyAudio();
        s_dir = new QTemporaryDir();
        s_clip = s_dir->filePath("blue.mp4").toStdString();
        s_ready = PlayerTest::makeColourClip(QString::fromStdString(s_clip), 3, "0x3080F0", "160x120");
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        if (!PlayerTest::hasDisplay())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(s_ready);
        window = std::make_unique<OvTestXWindow>(320, 240);
        ASSERT_TRUE(window->isValid());
        player = new CFFPlay();
    }
    void TearDown() override
    {
        if (player) {
            player->Close();
            EXPECT_EQ(player->Release(), 0u);
        }
    }

    static QTemporaryDir* s_dir;
    static std::string s_clip;
    static bool s_ready;
    std::unique_ptr<OvTestXWindow> window;
    CFFPlay* player = nullptr;
};

QTemporaryDir* StandalonePlayer::s_dir = nullptr;
std::string StandalonePlayer::s_clip;
bool StandalonePlayer::s_ready = false;

TEST_F(StandalonePlayer, StatesFollowOpenAndClose)
{
    EXPECT_EQ(player->GetState(), ENGINE_IDLE);
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
    EXPECT_EQ(player->GetState(), ENGINE_OPENED);
    EXPECT_NEAR(double(player->GetDuration()), 3000.0, 100.0);
    EXPECT_EQ(player->GetPosition(), 0);  // paused at the start until Play
    EXPECT_FALSE(player->Open(s_clip.c_str(), window->id(), 0)) << "a second run of the same engine";
    EXPECT_EQ(player->Close(), S_OK);
    EXPECT_EQ(player->GetState(), ENGINE_IDLE);
    EXPECT_EQ(player->GetDuration(), 0);
    // Closed players open again.
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 1));
    EXPECT_EQ(player->GetState(), ENGINE_OPENED);
}

TEST_F(StandalonePlayer, RefusesWhatCannotBeOpened)
{
    const std::string tooLong(CFFPlay::kFileNameSize, 'a');
    EXPECT_FALSE(player->Open(nullptr, window->id(), 0));
    EXPECT_FALSE(player->Open(tooLong.c_str(), window->id(), 0));
    EXPECT_FALSE(player->Open(s_clip.c_str(), 0, 0));
    EXPECT_EQ(player->GetState(), ENGINE_IDLE);
}

TEST_F(StandalonePlayer, FileWithoutPlayableStreamFailsAndLeavesThePlayerReusable)
{
    const QString text = s_dir->filePath("notes.txt");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a media file at all\n");
    notes.close();
    const QString subtitles = s_dir->filePath("only.srt");
    QFile srt(subtitles);
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:00,000 --> 00:00:01,000\nhello\n\n");
    srt.close();
    for (const QString& path : {text, subtitles, s_dir->filePath("missing.mp4")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(player->Open(path.toUtf8().constData(), window->id(), 0));
        EXPECT_EQ(player->GetState(), ENGINE_IDLE);
    }
    EXPECT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
}

TEST_F(StandalonePlayer, PictureIsDrawnLetterboxedIntoTheOwnersWindow)
{
    // A 4:3 picture in a 320x180 area: 240x180 in the middle, black bars beside it.
    ASSERT_EQ(player->SetVideoPostion(0, 0, 320, 180), S_OK);
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 1));
    ASSERT_EQ(player->Play(), S_OK);
    const Rgb blue{0x30, 0x80, 0xF0};
    std::vector<uint32_t> shot;
    const bool shown = PlayerTest::waitUntil([&] {
        shot = window->grab();
        return !shot.empty() && near(shot[90 * 320 + 160], blue);
    });
    ASSERT_TRUE(shown) << std::hex << (shot.empty() ? 0 : shot[90 * 320 + 160]);
    EXPECT_TRUE(near(shot[90 * 320 + 50], blue));
    EXPECT_TRUE(near(shot[90 * 320 + 270], blue));
    EXPECT_TRUE(near(shot[90 * 320 + 20], {0, 0, 0}, 8)) << "left bar";
    EXPECT_TRUE(near(shot[90 * 320 + 300], {0, 0, 0}, 8)) << "right bar";
    EXPECT_TRUE(near(shot[220 * 320 + 160], {0, 0, 0}, 8)) << "below the area";
    EXPECT_EQ(player->engine()->windowBindings.load(), 1);
}

TEST_F(StandalonePlayer, WithoutAnAreaTheWholeWindowIsUsed)
{
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 1));
    EXPECT_EQ(player->engine()->rectWidth, 320);
    EXPECT_EQ(player->engine()->rectHeight, 240);
    ASSERT_EQ(player->Play(), S_OK);
    const Rgb blue{0x30, 0x80, 0xF0};
    std::vector<uint32_t> shot;
    ASSERT_TRUE(PlayerTest::waitUntil([&] {
        shot = window->grab();
        return !shot.empty() && near(shot[230 * 320 + 10], blue) && near(shot[5 * 320 + 310], blue);
    }));
    // Close forgets the area and the stream choices.
    player->Close();
    EXPECT_EQ(player->engine()->rectWidth, 0);
    EXPECT_EQ(player->engine()->displayDisabled, 0);
}

TEST_F(StandalonePlayer, SoundOnlyNeverBindsTheWindowAndItsClockRuns)
{
    ASSERT_EQ(player->EnableStream(0, 1, 0), S_OK);
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
    ASSERT_EQ(player->Play(), S_OK);
    EXPECT_TRUE(PlayerTest::waitUntil([&] { return player->GetPosition() > 500; }));
    EXPECT_EQ(player->engine()->windowBindings.load(), 0);
    EXPECT_EQ(player->engine()->videoOpenResult, -1);
    // Pausing holds the position (the device's buffered sound aside).
    ASSERT_EQ(player->Pause(), S_OK);
    const int64_t held = player->GetPosition();
    QThread::msleep(300);
    EXPECT_NEAR(double(player->GetPosition()), double(held), 60.0);
}

TEST_F(StandalonePlayer, VolumeIsAPercentOfFull)
{
    EXPECT_EQ(player->SetVolume(10), E_FAIL);  // not opened: lost
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
    EXPECT_EQ(player->engine()->audioVolume, 128);
    const struct {
        int percent;
        int volume;
    } cases[] = {{50, 64}, {150, 192}, {100, 128}, {0, 0}, {33, 42}, {-20, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(player->SetVolume(c.percent), S_OK);
        EXPECT_EQ(player->engine()->audioVolume, c.volume) << c.percent;
    }
}

TEST_F(StandalonePlayer, SeekMovesThePosition)
{
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
    ASSERT_EQ(player->Seek(2000), S_OK);
    ASSERT_EQ(player->Play(), S_OK);
    EXPECT_TRUE(PlayerTest::waitUntil([&] { return player->GetPosition() >= 2000; }));
}

TEST_F(StandalonePlayer, OpenGivesUpAfterItsTimeLimit)
{
    // A listener that never accepts: the connection stands, nothing arrives.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    player->setOpenTimeout(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(player->Open(url.c_str(), window->id(), 0));
    EXPECT_EQ(player->GetState(), ENGINE_IDLE);
    close(listener);
    player->setOpenTimeout(CFFPlay::kDefaultOpenTimeoutMs);
    EXPECT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
}

TEST_F(StandalonePlayer, EventsRunWhileOpeningButCannotReenterThePlayer)
{
    bool ran = false;
    HRESULT nestedClose = S_OK;
    bool nestedOpen = true;
    QTimer::singleShot(0, [&] {
        ran = true;
        nestedClose = player->Close();
        nestedOpen = player->Open(s_clip.c_str(), window->id(), 0);
    });
    ASSERT_TRUE(player->Open(s_clip.c_str(), window->id(), 0));
    EXPECT_TRUE(ran) << "the caller's events were not pumped";
    EXPECT_EQ(nestedClose, E_FAIL);
    EXPECT_FALSE(nestedOpen);
    EXPECT_EQ(player->GetState(), ENGINE_OPENED);
}

} // namespace

TEST_F(StandalonePlayer, HostileNamesReadNoSecretAndSpecialFilesFailAtOnce)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    HostileMedia::AccessWatch watch(fixture.secret());
    ASSERT_TRUE(watch.valid());
    for (const std::string& name : fixture.names()) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(player->Open(name.c_str(), window->id(), 0)) << name;
        EXPECT_LT(timer.elapsed(), HostileMedia::kRefusedWithinMs) << name;
        EXPECT_FALSE(watch.touched()) << "the player opened the secret for " << name;
        EXPECT_EQ(player->GetState(), ENGINE_IDLE) << name;
    }
    for (const std::string& name : fixture.specials()) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(player->Open(name.c_str(), window->id(), 0)) << name;
        EXPECT_LT(timer.elapsed(), HostileMedia::kSpecialRefusedWithinMs) << name << ": open and close";
    }
    EXPECT_TRUE(player->Open(s_clip.c_str(), window->id(), 0)) << "the player is reusable after";
}

TEST_F(StandalonePlayer, HeadersClaimingHugePicturesOrThousandsOfTracksAreRefused)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    ASSERT_TRUE(HostileMedia::writeHugePictureHeader(fixture.path("huge.jpg")));
    ASSERT_TRUE(HostileMedia::writeTrackBomb(fixture.path("tracks.mkv")));
    for (const char* name : {"huge.jpg", "tracks.mkv"}) {
        EXPECT_FALSE(player->Open(fixture.path(name).toUtf8().constData(), window->id(), 0)) << name;
        EXPECT_EQ(player->GetState(), ENGINE_IDLE) << name;
    }
}
