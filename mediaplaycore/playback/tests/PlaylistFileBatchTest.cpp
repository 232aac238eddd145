// A host hands a play list its files in one batch from its own thread, as
// the host's window does when a play list is put on a canvas: the call
// returns before the render thread took them, which then takes them whole
// and in their order at its next frame, ahead of the calls the host made
// after the batch.
#include "PlaylistTestSupport.h"

#include "support/OvWaitUntil.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace PlaylistFileBatchCases {

using namespace PlaylistTest;

namespace {
constexpr int kFrames = 8;  // 320 ms at 25 fps
constexpr int64_t kClipMs = kFrames * 40;
} // namespace

class ListGivenABatch : public PlayingList {
protected:
    // The clips of frames numbered from each first number, made on disk.
    std::vector<std::wstring> clips(const std::vector<int>& firsts)
    {
        std::vector<std::wstring> paths;
        for (int first : firsts) {
            const QString clip = dir.filePath(QString("batch%1.mp4").arg(first));
            EXPECT_TRUE(makeClip(clip, first, kFrames));
            paths.push_back(clip.toStdWString());
        }
        return paths;
    }
    // The batch handed over from another thread, as the host does; `after`
    // runs there right behind it. The render thread (this one) draws no
    // frame until the host's thread returned, or gives up and frees it.
    HRESULT handOver(const std::vector<std::wstring>& paths, const std::vector<int32_t>& keys,
                     std::vector<IOrvaneFile*>& files, const std::function<void()>& after = {})
    {
        files.assign(paths.size(), nullptr);
        auto host = std::async(std::launch::async, [&] {
            std::vector<const wchar_t*> texts;
            for (const std::wstring& path : paths)
                texts.push_back(path.c_str());
            std::vector<PLAY_PROPERTY> properties(paths.size(), once(kClipMs));
            std::vector<int32_t> keyList(keys);
            const HRESULT result = list->AddMultiFilePathWithPlayProperty(
                texts.data(), properties.data(), 0, nullptr, keyList.data(), files.data(), int32_t(paths.size()));
            if (after)
                after();
            return result;
        });
        const bool returned = host.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!returned)
            framesUntil([&] { return host.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        EXPECT_TRUE(returned) << "the host's thread waited for the render thread";
        return host.get();
    }
    int32_t fileCount()
    {
        int32_t count = -1;
        list->GetFileCount(&count);
        return count;
    }
    // The files the list holds under the keys, in the keys' order.
    std::vector<IOrvaneFile*> filesOf(const std::vector<int32_t>& keys)
    {
        std::vector<IOrvaneFile*> held;
        for (int32_t key : keys) {
            IOrvaneFile* file = nullptr;
            if (list->GetFile(key, &file) == S_OK && file)
                file->Release();  // the list keeps its own
            held.push_back(file);
        }
        return held;
    }
};

TEST_F(ListGivenABatch, TheBatchReturnsAtOnceAndTheNextFrameTakesItWholeInOrderBeforeLaterCalls)
{
    const std::vector<int32_t> keys{10, 11, 12};
    std::vector<IOrvaneFile*> files;
    ASSERT_EQ(handOver(clips({1, 11, 21}), keys, files,
                       [&] { EXPECT_EQ(list->SetFileSwitchEffectFade(11, 1, 1000), S_OK); }),
              S_OK);
    for (IOrvaneFile* file : files)
        ASSERT_NE(file, nullptr) << "the host has its files at once";
    EXPECT_EQ(fileCount(), 0) << "the list takes them on the render thread";

    // The render thread's next frame: the engine's calls (the files made
    // join its media), then the list's.
    engineRoot->DrainTasks();
    frame();
    ASSERT_EQ(fileCount(), 3);
    EXPECT_EQ(filesOf(keys), files) << "each key holds the file made for it";
    for (int32_t position = 0; position < 3; ++position)
        EXPECT_EQ(static_cast<IOrvaneFile*>(list->FileAt(position)), files[size_t(position)]) << position;
    int64_t duration = 0;
    list->GetDuration(&duration);
    EXPECT_EQ(duration, 3 * kClipMs);

    // Played, the first file shows first and the fade set right after the
    // batch enters the second.
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    EXPECT_EQ(frame(), 1);
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 400 && list->CurrentPosition() != 1; ++k)
        step();
    ASSERT_EQ(list->CurrentPosition(), 1);
    ASSERT_NE(list->EffectContextNow(), nullptr) << "the fade found its entry";
    EXPECT_TRUE(list->EffectIsEntering());
}

// A program that plays the list on the render thread in the frame that
// brings the batch (its own calls run before the list's) finds the files in:
// the calls queued on the list before run first.
TEST_F(ListGivenABatch, APlayOnTheRenderThreadBeforeTheListsDrainComesAfterTheBatch)
{
    std::vector<IOrvaneFile*> files;
    ASSERT_EQ(handOver(clips({1, 11}), {0, 1}, files), S_OK);
    engineRoot->DrainTasks();
    ASSERT_EQ(list->Play(0), S_OK);
    EXPECT_EQ(fileCount(), 2) << "the batch went in before the play";
    EXPECT_EQ(status(), PS_PLAYING);
    int shown = 0;
    for (int k = 0; k < 400 && shown < 11; ++k)
        shown = std::max(shown, step());
    EXPECT_GE(shown, 11) << "the list played on into its second file";
}

// A list the host takes off again before the render thread's next frame
// still takes its batch first, and hands every file back with itself: the
// fixture counts every object gone once the canvas lets go of it.
TEST_F(ListGivenABatch, AListTakenOffBeforeTheNextFrameTakesItsBatchAndHandsEveryFileBack)
{
    const std::vector<int32_t> keys{0, 1};
    std::vector<IOrvaneFile*> files;
    CPlaylist* const taken = list;
    ASSERT_EQ(handOver(clips({1, 11}), keys, files,
                       [&] {
                           taken->Close();
                           engineRoot->RemovePlayList(taken);
                           taken->Release();
                       }),
              S_OK);
    list = nullptr;
    engineRoot->DrainTasks();
    const IFileRender* removed = taken;
    EXPECT_EQ(std::count(engineRoot->MediaList().begin(), engineRoot->MediaList().end(), removed), 0);
    int32_t count = -1;
    taken->GetFileCount(&count);
    EXPECT_EQ(count, 2) << "the batch ran before the list left";
    for (IOrvaneFile* file : files)
        EXPECT_EQ(std::count(engineRoot->MediaList().begin(), engineRoot->MediaList().end(),
                             dynamic_cast<IFileRender*>(file)),
                  1)
            << "held by the engine until the list goes";
}

} // namespace PlaylistFileBatchCases
