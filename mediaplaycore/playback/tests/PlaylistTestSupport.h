#pragma once
// Shared by the play-list tests: a play list made by the engine root on the
// test thread (which is the render thread), shown by one render item drawn
// onto a texture of the software renderer, with the engine clock and the
// switch-effect clock set by the test; clips whose frames carry a number
// (five bars) starting where the test asks, so each file is told apart (a
// number of 0 is no picture: the clips here never number a frame 0).
#include "FileTestSupport.h"

#include "engine/CProgramListRender.h"
#include "playback/CPlaylist.h"
#include "playback/PlaybackRegistration.h"

#include <set>

namespace PlaylistTest {

using namespace FileTest;

// Frames numbered first .. first+frames-1.
inline bool makeClip(const QString& path, int first, int frames, int rate = 25)
{
    return MediaTest::makeMedia(
        {"-f", "lavfi", "-i",
         QString("nullsrc=size=%1x%2:rate=%4,geq=lum='16+219*mod(floor((N+%5)/pow(2,floor(X/%3))),2)':cb=128:cr=128")
             .arg(kWidth)
             .arg(kHeight)
             .arg(kBarWidth)
             .arg(rate)
             .arg(first),
         "-frames:v", QString::number(frames), "-c:v", "libx264", "-qp", "0", "-g", "5", "-pix_fmt", "yuv420p",
         path});
}

// Category-0 events: (kind, key), in delivery order.
class ListEvents : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override
    {
        if (event->kind != STATUS_KIND_PLAYLIST)
            return;
        const auto* detail = reinterpret_cast<const PLAYLIST_EVENT_DETAIL*>(event->value);
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(detail->code, detail->key);
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override {}
    std::vector<std::pair<int32_t, int32_t>> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::pair<int32_t, int32_t>> out;
        out.swap(events);
        return out;
    }
    std::vector<int32_t> kinds()
    {
        std::vector<int32_t> out;
        for (const auto& e : taken())
            out.push_back(e.first);
        return out;
    }

private:
    std::mutex mutex;
    std::vector<std::pair<int32_t, int32_t>> events;
};

inline PLAY_PROPERTY once(int64_t ms)
{
    PLAY_PROPERTY p{};
    p.playtime = ms;
    p.playMode = 2;
    p.playCount = 1;
    p.fSpeed = 1.0f;
    return p;
}

class PlayingList : public DrawingTest {
protected:
    IFileRender* drawn() override { return list; }
    void SetUp() override
    {
        RegisterPlaybackParts();
        liveAtStart = CBaseObject::LiveObjectCount();
        ASSERT_TRUE(dir.isValid());
        makeTarget();
        engineRoot = std::make_unique<CProgramListRender>();
        ASSERT_TRUE(engineRoot->AttachRenderThread(renderer));
        CPlayStatusEvent::instance()->setCallback(&host);
        IOrvanePlaylist* made = nullptr;
        ASSERT_EQ(engineRoot->CreatePlayList(&made), S_OK);
        list = dynamic_cast<CPlaylist*>(made);
        ASSERT_NE(list, nullptr);
        list->SetEffectClock([this] { return static_cast<uint32_t>(engine); });
        showOnItem(static_cast<IOrvanePlaylist*>(list));
    }
    void TearDown() override
    {
        if (list) {
            list->Close();
            engineRoot->RemovePlayList(list);
            list->Release();
        }
        if (item)
            item->Release();
        engineRoot->DetachRenderThread();
        engineRoot.reset();
        // Files close and go on their own threads: gone before the next test listens.
        EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() <= liveAtStart; }));
    }
    // Adds a clip of frames numbered first.. under key (its files' order is the keys' order).
    void add(int32_t key, int first, int frames, const PLAY_PROPERTY& property, int rate = 25)
    {
        const QString clip = dir.filePath(QString("clip%1_%2_%3.mp4").arg(first).arg(frames).arg(rate));
        ASSERT_TRUE(makeClip(clip, first, frames, rate));
        IOrvaneFile* file = nullptr;
        int32_t index = key;
        ASSERT_EQ(list->AddFilePath(clip.toStdWString().c_str(), &property, &index, &file), S_OK);
        ASSERT_NE(file, nullptr);
    }
    // The decoder of the file drawn (or about to be) has its next frame.
    bool decoded()
    {
        CFileRender* current = list->FileAt(list->CurrentPosition());
        CFileRender* next = list->FileAt(list->NextPosition());
        const bool currentReady = !current || current->VideoQueueReady();
        const bool nextReady = !next || next == current || next->LoadState() == FILE_LOAD_FAILED
            || (next->LoadState() == FILE_LOAD_OPENED && next->VideoQueueReady());
        return currentReady && nextReady;
    }
    // Steps the clocks one output frame once the decoders kept up (frames
    // at the standing clock drive the opening of the next file meanwhile).
    int step(int64_t ms = 16)
    {
        waitUntil(
            [&] {
                if (decoded())
                    return true;
                frame();
                return false;
            },
            5000);
        engine += ms;
        return frame();
    }
    int32_t status()
    {
        int32_t s = -2;
        list->GetPlayStatus(&s);
        return s;
    }
    // The brightest blue value of the picture on the target.
    int brightest()
    {
        int best = -1;
        for (uint32_t p : targetPixels(*renderer, target))
            best = std::max(best, int(p & 0xFF));
        return best;
    }

    ListEvents host;
    std::unique_ptr<CProgramListRender> engineRoot;
    CPlaylist* list = nullptr;
    int32_t liveAtStart = 0;
};

} // namespace PlaylistTest
