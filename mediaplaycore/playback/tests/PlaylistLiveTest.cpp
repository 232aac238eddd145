// Play lists with entries served over 127.0.0.1: a live stream as an entry,
// with the engine's whole frame order (the list feeds its file through the
// item, and the engine's update of the files no item shows must not touch the
// files a list holds); and a next file that is slow to open, during which the
// finished file stays on screen.
#include "PlaylistTestSupport.h"
#include "sources/CBaseInputSource.h"

using namespace PlaylistTest;

namespace {

class ServedList : public PlayingList {
protected:
    // A live HLS stream (no end mark, so it has no duration) served on 127.0.0.1.
    void serveLiveStream()
    {
        ASSERT_TRUE(hls.isValid());
        ASSERT_TRUE(MediaTest::makeMedia(
            {"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:rate=25:duration=6").arg(kWidth).arg(kHeight), "-c:v",
             "libx264", "-preset", "ultrafast", "-g", "25", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0",
             "-hls_flags", "omit_endlist", "-hls_segment_filename", hls.filePath("segment%d.ts"),
             hls.filePath("live.m3u8")}));
        serve(hls.path());
    }
    // Serves the folder; each request waits while the gate is closed (at most a minute).
    void serve(const QString& folder)
    {
        auto files = MediaTest::serveFolder(folder);
        server = std::make_unique<MediaTest::LocalServer>([this, files](int socket) {
            waitUntil([&] { return gateOpen.load(); }, 60000);
            files(socket);
        });
        ASSERT_GT(server->port(), 0);
    }
    std::wstring liveAddress() const
    {
        return QString("http://127.0.0.1:%1/live.m3u8").arg(server->port()).toStdWString();
    }
    // One output frame as the engine runs it: the list's item first, then
    // the files that no item shows.
    void engineFrame()
    {
        SetEngineClock(engine);
        list->ProcessCalls(nullptr);
        bool redraw = false;
        list->Update(item, -1, 0, 1, &item->Committed(), &redraw, engine, 16);
        engineRoot->UpdatePrograms(engine, 16);
        aimAtTarget(*renderer, target);
        list->Draw(item, -1, nullptr, nullptr);
        list->EndFrame();
        engine += 16;
    }
    void TearDown() override
    {
        gateOpen = true;
        PlayingList::TearDown();
        server.reset();  // the files' readers are gone
    }

    QTemporaryDir hls;
    std::atomic<bool> gateOpen{true};
    std::unique_ptr<MediaTest::LocalServer> server;
};

} // namespace

TEST_F(ServedList, ALiveEntryTheEnginesUpdateLeavesTheListsLiveFileWithItsEntrysSettings)
{
    serveLiveStream();
    PLAY_PROPERTY threeSeconds{};
    threeSeconds.playMode = 1;
    threeSeconds.playtime = 3000;
    threeSeconds.fSpeed = 1.0f;
    IOrvaneFile* added = nullptr;
    int32_t key = 10;
    ASSERT_EQ(list->AddFilePath(liveAddress().c_str(), &threeSeconds, &key, &added), S_OK);
    CFileRender* file = list->FileAt(0);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->HeldByPlaylist());

    ASSERT_TRUE(waitUntil(
        [&] {
            engineFrame();
            return file->LoadState() == FILE_LOAD_OPENED && file->pendingCount() == 0;
        },
        30000))
        << "load state " << file->LoadState();
    ASSERT_EQ(file->SourceKind(), SOURCE_KIND_LIVE_STREAM);
    for (int k = 0; k < 20; ++k) {
        engineFrame();
        int64_t length = 0;
        ASSERT_EQ(file->GetPlayLength(&length), S_OK);
        ASSERT_EQ(length, 3000) << "frame " << k << ": the entry's play time, not the free-running settings";
    }

    // Taken out of the list, the file is the engine's again.
    ASSERT_EQ(list->RemoveFile(key), S_OK);
    EXPECT_FALSE(file->HeldByPlaylist());
}

TEST_F(ServedList, AFinishedFileKeepsItsLastPictureWhileTheNextOneIsSlowToOpen)
{
    constexpr int kFrames = 8;
    constexpr int64_t kClipMs = kFrames * 40;
    add(10, 1, kFrames, once(kClipMs));
    QTemporaryDir served;
    ASSERT_TRUE(makeClip(served.filePath("second.mp4"), 11, kFrames));
    gateOpen = false;
    serve(served.path());
    const std::wstring address = QString("http://127.0.0.1:%1/second.mp4").arg(server->port()).toStdWString();
    const PLAY_PROPERTY second = once(kClipMs);
    IOrvaneFile* added = nullptr;
    int32_t key = 11;
    ASSERT_EQ(list->AddFilePath(address.c_str(), &second, &key, &added), S_OK);

    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    CFileRender* first = list->FileAt(0);
    std::vector<int> shown;
    auto playOn = [&] {
        waitUntil([&] { return first->VideoQueueReady() || list->CurrentPosition() != 0; }, 5000);
        engine += 16;
        shown.push_back(frame());
    };
    for (int k = 0; k < 200 && !(list->CurrentPosition() == 0 && first->IsPlayComplete()); ++k)
        playOn();
    ASSERT_TRUE(first->IsPlayComplete()) << ::testing::PrintToString(shown);
    for (int k = 0; k < 20; ++k)
        playOn();
    EXPECT_EQ(list->CurrentPosition(), 0) << "the second file cannot have opened behind the closed gate";
    gateOpen = true;
    ASSERT_TRUE(waitUntil(
        [&] {
            playOn();
            return shown.back() >= 11;
        },
        30000))
        << ::testing::PrintToString(shown) << " list " << status() << " C/N " << list->CurrentPosition() << "/"
        << list->NextPosition() << " second " << list->FileAt(1)->LoadState();
    for (size_t i = 0; i < shown.size(); ++i)
        ASSERT_NE(shown[i], 0) << "output frame " << i << " had no picture: " << ::testing::PrintToString(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), kFrames), shown.end()) << "the first file's last frame was shown";
}
