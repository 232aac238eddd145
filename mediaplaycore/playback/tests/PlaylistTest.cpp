// A play list made by the engine root, timed against the engine clock set by
// the test and drawn by the software renderer: events, gapless switches,
// loops, switch effects, list edits and their mends.
#include "PlaylistTestSupport.h"

#include "engine/CEffectInstance.h"
#include "support/OvWaitUntil.h"

#include <algorithm>
#include <chrono>
#include <future>

// Its own namespace: the program compiles its files in batches, where kFrames names another file's helper too.
namespace PlaylistCases {

using namespace PlaylistTest;

namespace {
constexpr int kFrames = 8;         // 320 ms at 25 fps
constexpr int64_t kClipMs = kFrames * 40;
} // namespace

TEST_F(PlayingList, AnEmptyListDoesNothingAndSaysSo)
{
    EXPECT_EQ(frame(), 0);
    int64_t value = -1;
    EXPECT_EQ(list->GetDuration(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(list->GetCurrentPosition(&value), S_OK);
    EXPECT_EQ(value, 0);
    int32_t loaded = 0;
    EXPECT_EQ(list->IsLoaded(&loaded), S_OK);
    EXPECT_EQ(loaded, 1);
    int32_t w = 0, h = 0, a = 0;
    EXPECT_EQ(list->GetVideoSize(&w, &h, &a), S_FALSE);
    EXPECT_EQ(list->Seek(5000, 0), S_OK);
    EXPECT_EQ(status(), -1);
    EXPECT_EQ(list->Open(1), E_FAIL);
    BSTR text = nullptr;
    ASSERT_EQ(list->GetStatistics(&text), S_OK);
    const QString stats = QString::fromWCharArray(text);
    SysFreeString(text);
    EXPECT_TRUE(stats.contains("FileCount       = 0\r\n")) << qPrintable(stats);
    EXPECT_TRUE(stats.contains("Index C/N/L     = -1/-1/-1\r\n")) << qPrintable(stats);
    EXPECT_TRUE(stats.contains("Status          = -1/0/0\r\n")) << qPrintable(stats);
}

TEST_F(PlayingList, ThreeFilesPlayEndToEndWithoutAFrameMissingAPicture)
{
    add(10, 1, kFrames, once(kClipMs));
    add(11, 11, kFrames, once(kClipMs));
    add(12, 21, kFrames, once(kClipMs));
    int64_t duration = 0;
    list->GetDuration(&duration);
    EXPECT_EQ(duration, 3 * kClipMs);

    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; })) << "the first file is switched in, paused";
    EXPECT_EQ(frame(), 1) << "paused at its first frame";
    ASSERT_EQ(list->Play(0), S_OK);
    std::vector<int> shown;
    std::set<int32_t> openTogether;
    int primedWhilePlaying = 0;
    for (int k = 0; k < 400 && status() != PS_PLAY_COMPLETE; ++k) {
        shown.push_back(step());
        int32_t open = 0;
        for (int32_t p = 0; p < 3; ++p)
            open += list->IsOpenedAt(p) ? 1 : 0;
        openTogether.insert(open);
        // While the first file plays the second is prepared: opened, paused at its first frame.
        CFileRender* next = list->FileAt(list->NextPosition());
        int32_t nextState = -1;
        if (next)
            next->GetPlayStatus(&nextState);
        if (list->CurrentPosition() == 0 && next && next->LoadState() == FILE_LOAD_OPENED
            && next->CanShowFirstFrame() && nextState == PS_PAUSED)
            ++primedWhilePlaying;
    }
    EXPECT_GT(primedWhilePlaying, 0) << "the second file was ready before the first ended";
    ASSERT_EQ(status(), PS_PLAY_COMPLETE) << ::testing::PrintToString(shown);
    // Every output frame had a picture, in order, and every frame of every file was shown.
    std::vector<int> seen;
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        ASSERT_NE(shown[i], 0) << "output frame " << i << ": " << ::testing::PrintToString(shown);
        if (i > 0) {
            ASSERT_GE(shown[i], shown[i - 1]) << ::testing::PrintToString(shown);
        }
        if (seen.empty() || seen.back() != shown[i])
            seen.push_back(shown[i]);
    }
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28};
    EXPECT_EQ(seen, all) << ::testing::PrintToString(shown);
    EXPECT_LE(*openTogether.rbegin(), 3) << "at most L, C and N are open";

    const auto events = host.taken();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), std::make_pair(int32_t(PS_OPENED), 0));
    EXPECT_EQ(events.back(), std::make_pair(int32_t(PS_PLAY_COMPLETE), 0));
    const std::vector<std::pair<int32_t, int32_t>> playing{{PS_PLAYING, 10}, {PS_PLAYING, 11}, {PS_PLAYING, 12}};
    std::vector<std::pair<int32_t, int32_t>> played;
    for (const auto& e : events)
        if (e.first == PS_PLAYING)
            played.push_back(e);
    EXPECT_EQ(played, playing);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto e) { return e.first == PS_PLAY_COMPLETE; }), 1);
    int64_t position = 0;
    EXPECT_EQ(list->GetCurrentPosition(&position), S_OK);
    EXPECT_EQ(position, 3 * kClipMs);
    EXPECT_EQ(list->CurrentPosition(), -1);
    EXPECT_FALSE(list->IsOpenedAt(2)) << "a finished list closes its files";
}

TEST_F(PlayingList, ALoopingOneFileListSendsALoopEventOnEveryWrap)
{
    PLAY_PROPERTY loop{};
    loop.loop = 1;
    loop.fSpeed = 1.0f;
    setProperty(loop);
    add(7, 1, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    host.taken();
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 600 && list->LoopCount() < 2; ++k)
        step();
    ASSERT_EQ(list->LoopCount(), 2);
    const auto events = host.taken();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::make_pair(int32_t(PS_LOOPED), 7)), 2);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto e) { return e.first == PS_PLAY_COMPLETE; }), 0);
    EXPECT_EQ(status(), PS_PLAYING);
}

TEST_F(PlayingList, AnEnteringFadeIsHalfWayAfterHalfItsDurationAndEndsThere)
{
    add(0, 1, kFrames, once(kClipMs));
    add(1, 11, 40, once(40 * 40));
    ASSERT_EQ(list->SetFileSwitchEffectFade(1, 1, 1000), S_OK);
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 400 && list->CurrentPosition() != 1; ++k)
        step();
    ASSERT_EQ(list->CurrentPosition(), 1);
    ASSERT_NE(list->EffectContextNow(), nullptr);
    EXPECT_TRUE(list->EffectIsEntering());
    const int64_t start = engine;
    while (engine - start < 500)
        step(20);
    float alpha = -1.0f;
    list->EffectContextNow()->apply(nullptr, &alpha);
    EXPECT_NEAR(alpha, 0.5f, 0.05f);
    const int half = brightest();
    EXPECT_GT(half, 90) << "the entering file shows at half strength";
    EXPECT_LT(half, 170);
    while (engine - start < 1000)
        step(20);
    step(20);
    EXPECT_EQ(list->EffectContextNow(), nullptr) << "an ended entering effect is dropped";
    EXPECT_GT(brightest(), 220);
}

TEST_F(PlayingList, ALeavingEffectStartsItsDurationBeforeTheEntryEnds)
{
    add(0, 1, 50, once(5000), 10);  // 5 s at 10 fps
    add(1, 11, kFrames, once(kClipMs));
    ASSERT_EQ(list->SetFileSwitchEffectFade(0, 0, 1000), S_OK);
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    int64_t startedAt = -1;
    for (int k = 0; k < 1000 && startedAt < 0; ++k) {
        step(20);
        if (list->EffectContextNow() && !list->EffectIsEntering()) {
            ASSERT_EQ(list->CurrentPosition(), 0);
            list->GetFilePosition(0, &startedAt);
        }
    }
    ASSERT_GE(startedAt, 4000) << "not before the last second";
    EXPECT_LT(startedAt, 4150) << "within a frame or two of it";
}

TEST_F(PlayingList, RemovingFilesKeepsThePositionsOnTheSameFiles)
{
    add(10, 1, kFrames, once(kClipMs));
    add(11, 11, kFrames, once(kClipMs));
    add(12, 21, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 400 && list->CurrentPosition() != 1; ++k)
        step();
    ASSERT_EQ(list->CurrentPosition(), 1);
    ASSERT_EQ(list->LastPosition(), 0);
    CFileRender* current = list->FileAt(1);

    ASSERT_EQ(list->RemoveFile(10), S_OK);
    EXPECT_EQ(list->CurrentPosition(), 0) << "the current file moved up with the list";
    EXPECT_EQ(list->FileAt(list->CurrentPosition()), current);
    EXPECT_EQ(list->LastPosition(), -1) << "the removed previous file is no longer named";
    int32_t key = -1;
    EXPECT_EQ(list->GetCurrentIndex(&key), S_OK);
    EXPECT_EQ(key, 11);
    IOrvaneFile* third = nullptr;
    ASSERT_EQ(list->GetFile(12, &third), S_OK);
    EXPECT_EQ(third, static_cast<IOrvaneFile*>(list->FileAt(1))) << "the key of the third file finds it";
    EXPECT_EQ(list->RemoveFile(10), S_FALSE);

    // The file handed out keeps its own reference after the list lets go of it.
    ASSERT_EQ(list->RemoveFile(12), S_OK);
    EXPECT_EQ(third->SetName(L"still here"), S_OK);
    third->Release();

    ASSERT_EQ(list->RemoveFile(11), S_OK);
    EXPECT_EQ(list->CurrentPosition(), -1);
    for (int k = 0; k < 5; ++k)
        step();  // nothing indexes a removed entry
    int32_t count = -1;
    list->GetFileCount(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(PlayingList, ClearFromAnotherThreadRunsOnTheRenderThread)
{
    add(10, 1, kFrames, once(kClipMs));
    add(11, 11, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    HRESULT cleared = E_FAIL;
    std::thread other([&] { cleared = list->Clear(); });
    int32_t count = -1;
    ASSERT_TRUE(framesUntil([&] {
        list->GetFileCount(&count);
        return count == 0;
    }));
    other.join();
    EXPECT_EQ(cleared, S_OK);
    EXPECT_EQ(list->CurrentPosition(), -1);
    EXPECT_EQ(list->NextPosition(), -1);
    frame();
}

// A host waiting on a list that is taken out of the engine before its call
// ran is let go: nobody drains a detached list, so the call is dropped and
// the waiter told, instead of holding the host's thread for ever.
TEST_F(PlayingList, AWaitedCallOfAListTakenOutBeforeItRanReturns)
{
    add(10, 1, kFrames, once(kClipMs));
    frame();
    auto waited = std::async(std::launch::async, [&] { return list->Clear(); });
    ASSERT_TRUE(OvTest::waitUntil([&] { return list->HasPendingCalls(); })) << "the call is queued";
    list->SetAttached(false);
    const bool letGo = waited.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!letGo)
        list->ProcessCalls(nullptr);  // frees the waiter, so the failure ends the test
    ASSERT_TRUE(letGo) << "the waiter is let go once the list is out";
    EXPECT_EQ(waited.get(), E_FAIL);
    EXPECT_EQ(std::async(std::launch::async, [&] { return list->Clear(); }).get(), S_FALSE)
        << "the host's later calls are refused at once";
    list->SetAttached(true);
}

// The host's play, seek and close from its own thread return before the
// render thread ran them (a wait would hold the host's window for a frame);
// until then the list says what was asked, and the render thread carries
// them out in order, the close before its removal.
TEST_F(PlayingList, PlaySeekAndCloseFromAnotherThreadReturnAtOnceAndRunOnTheRenderThread)
{
    add(10, 1, kFrames, once(kClipMs));
    add(11, 11, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    host.taken();
    const int64_t intoSecond = kClipMs + 120;
    // Joined before any frame runs: a call that waited would never return.
    std::thread other([&] {
        EXPECT_EQ(list->Seek(intoSecond, 0), S_OK);
        EXPECT_EQ(list->Play(0), S_OK);
    });
    other.join();
    int32_t asked = 0;
    int64_t at = 0;
    int64_t order = 0;
    ASSERT_EQ(list->GetAskedState(&asked, &at, &order), S_OK);
    EXPECT_EQ(asked, PS_PLAYING);
    EXPECT_EQ(at, intoSecond) << "the seek is still asked until the render thread takes it up";
    EXPECT_EQ(status(), PS_PAUSED);

    frame();
    ASSERT_EQ(list->GetAskedState(&asked, &at, &order), S_OK);
    EXPECT_EQ(at, -1) << "taken up";
    EXPECT_TRUE(framesUntil([&] { return list->CurrentPosition() == 1; })) << "the seek lands in the second entry";
    EXPECT_TRUE(framesUntil([&] { return status() == PS_PLAYING; }));

    std::thread closer([&] {
        list->Close();
        engineRoot->RemovePlayList(list);
        list->Release();
    });
    closer.join();
    const IFileRender* removed = list;
    list = nullptr;
    ASSERT_EQ(std::count(engineRoot->MediaList().begin(), engineRoot->MediaList().end(), removed), 1);
    // The render thread's next calls close the list and let it go (its files
    // and the list itself are gone when the fixture ends).
    engineRoot->DrainTasks();
    EXPECT_EQ(std::count(engineRoot->MediaList().begin(), engineRoot->MediaList().end(), removed), 0);
}

TEST_F(PlayingList, RangePlayEndsAfterTheTargetAndIsRefusedWithoutPlayTimes)
{
    PLAY_PROPERTY loop{};
    loop.loop = 1;
    loop.fSpeed = 1.0f;
    setProperty(loop);
    frame();
    add(0, 1, kFrames, PLAY_PROPERTY{});
    add(1, 11, kFrames, PLAY_PROPERTY{});
    frame();
    EXPECT_EQ(list->BeginRangePlay(1, 5000), E_INVALIDARG) << "a looping list of play times 0 has no target";
    list->EndRangePlay();

    ASSERT_EQ(list->Clear(), S_OK);
    const PLAY_PROPERTY plain{0, 0, 0, kClipMs, 0, 0, 0, 0, 2, 1, 1.0f};
    add(0, 1, kFrames, plain);
    add(1, 11, kFrames, plain);
    add(2, 21, kFrames, plain);
    setProperty(PLAY_PROPERTY{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f});
    frame();
    ASSERT_EQ(list->BeginRangePlay(1, 2 * kClipMs), S_OK);
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    int highest = 0;
    for (int k = 0; k < 400 && status() != PS_PLAY_COMPLETE; ++k)
        highest = std::max(highest, step());
    ASSERT_EQ(status(), PS_PLAY_COMPLETE);
    EXPECT_LT(highest, 21) << "the third file never played";
}

TEST_F(PlayingList, ForcedSyncToTheEndOfShortEntriesSeeksNoFurtherBackThanTheirStart)
{
    add(0, 1, kFrames, once(kClipMs));  // shorter than a second
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->SetForceSyncInfo(engine, 0, PS_PLAY_COMPLETE), S_OK);
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PLAYING; }));
    int64_t position = -1;
    EXPECT_EQ(list->GetFilePosition(0, &position), S_OK);
    EXPECT_GE(position, 0);
}

TEST_F(PlayingList, ANextFileThatCannotBeOpenedIsSkipped)
{
    add(0, 1, kFrames, once(kClipMs));
    PLAY_PROPERTY missing = once(kClipMs);
    int32_t key = 1;
    IOrvaneFile* file = nullptr;
    ASSERT_EQ(list->AddFilePath(dir.filePath("missing.mp4").toStdWString().c_str(), &missing, &key, &file), S_OK);
    add(2, 21, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    std::vector<int> shown;
    for (int k = 0; k < 400 && status() != PS_PLAY_COMPLETE; ++k)
        shown.push_back(step());
    ASSERT_EQ(status(), PS_PLAY_COMPLETE);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 28), shown.end()) << ::testing::PrintToString(shown);
    std::vector<int32_t> keys;
    for (const auto& e : host.taken())
        if (e.first == PS_PLAYING)
            keys.push_back(e.second);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 2}));
}

TEST_F(PlayingList, AListInsideAListKeepsItsLastFileOpenAndPausedAtTheEnd)
{
    PLAY_PROPERTY inside{};
    inside.inPlaylist = 1;
    inside.fSpeed = 1.0f;
    setProperty(inside);
    add(0, 1, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    int last = 0;
    for (int k = 0; k < 400 && status() != PS_PLAY_COMPLETE; ++k)
        last = step();
    ASSERT_EQ(status(), PS_PLAY_COMPLETE);
    EXPECT_EQ(list->CurrentPosition(), 0);
    EXPECT_TRUE(list->IsOpenedAt(0));
    step();
    int32_t state = -1;
    list->FileAt(0)->GetPlayStatus(&state);
    EXPECT_EQ(state, PS_PAUSED);
    EXPECT_EQ(last, kFrames);
}

TEST_F(PlayingList, StopPreparesTheFirstFileAgainAndReportsStoppedThenPaused)
{
    add(0, 1, kFrames, once(kClipMs));
    add(1, 11, kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 400 && list->CurrentPosition() != 1; ++k)
        step();
    host.taken();
    ASSERT_EQ(list->Stop(0), S_OK);
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    EXPECT_EQ(list->CurrentPosition(), 0);
    EXPECT_EQ(host.kinds(), (std::vector<int32_t>{PS_STOPED, PS_PAUSED}));
    // The rewound file shows its first frame once the decoder delivered it.
    EXPECT_TRUE(framesUntil([&] { return numberOnTarget() == 1; })) << "the first file at its first frame";
}

TEST_F(PlayingList, NamedSwitchEffectsAreMadeOnlyWithAnOutPointer)
{
    add(0, 1, kFrames, once(kClipMs));
    IOrvaneEffectInstance* effect = nullptr;
    ASSERT_EQ(list->SetFileSwitchEffect(0, L"random", 1, 500, &effect), S_OK);
    ASSERT_NE(effect, nullptr);
    auto* instance = static_cast<CEffectInstance*>(effect);
    instance->Update();
    EXPECT_EQ(instance->Committed().name, std::wstring(L"random"));
    ASSERT_EQ(instance->Committed().params.count(L"effectIn"), 1u);
    EXPECT_EQ(instance->Committed().params.at(L"effectIn").value, std::wstring(L"true"));
    effect->Release();
    EXPECT_EQ(list->SetFileSwitchEffect(99, L"Cross", 1, 500, nullptr), S_OK) << "an unknown key changes nothing";
}

TEST_F(PlayingList, APreviewSwitchReopensTheCurrentFileOnItsPicture)
{
    add(10, 1, 20, once(800));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    for (int k = 0; k < 10; ++k)
        step();
    CFileRender* file = list->FileAt(0);
    ASSERT_NE(file, nullptr);
    const QString white = dir.filePath("white.png");
    ASSERT_TRUE(MediaTest::makeMedia(
        {"-f", "lavfi", "-i", QString("color=white:size=%1x%2").arg(kWidth).arg(kHeight), "-frames:v", "1", white}));
    file->SetDefaultPreviewPicture(white.toStdWString());
    ASSERT_EQ(list->SetVideoPreviewMode(PREVIEW_MODE_DEFAULT_PICTURE), S_OK);
    constexpr int kWhite = (1 << kBits) - 1;  // no frame of the clip carries this number
    ASSERT_TRUE(framesUntil([&] {
        return file->ReopenState() == 0 && file->LoadState() == FILE_LOAD_OPENED && numberOnTarget() == kWhite;
    })) << "shown " << numberOnTarget() << " reopen " << file->ReopenState();
    int32_t mode = -1;
    EXPECT_EQ(file->GetVideoPreviewMode(&mode), S_OK);
    EXPECT_EQ(mode, PREVIEW_MODE_DEFAULT_PICTURE);
    EXPECT_EQ(list->CurrentPosition(), 0) << "still the same entry";
}

} // namespace PlaylistCases

namespace PlaylistCases {

// Each open file decodes ahead and holds its pictures: a list keeps open
// only the files it names (current, next, last), however it is sought.
TEST_F(PlayingList, SeeksAndSwitchesInALongListLeaveOpenOnlyTheFilesItNames)
{
    constexpr int kEntries = 20;
    for (int i = 0; i < kEntries; ++i)
        add(100 + i, 1 + 10 * (i % 5), kFrames, once(kClipMs));
    ASSERT_TRUE(framesUntil([&] { return status() == PS_PAUSED; }));
    ASSERT_EQ(list->Play(0), S_OK);
    const auto unnamedOpen = [&] {
        std::vector<int> found;
        for (int i = 0; i < kEntries; ++i)
            if (list->IsOpenedAt(i) && i != list->CurrentPosition() && i != list->NextPosition()
                && i != list->LastPosition())
                found.push_back(i);
        return found;
    };
    std::srand(7);
    for (int round = 0; round < 120; ++round) {
        // Bursts of seeks as an operator's (or a tester's) clicks come: in the
        // list's time, inside the current file, to another file's offset.
        for (int burst = std::rand() % 5; burst >= 0; --burst) {
            switch (std::rand() % 4) {
            case 0:
                list->Seek(std::rand() % (kEntries * kClipMs), 0);
                break;
            case 1:
                list->Seek(list->CurrentPosition() * kClipMs + std::rand() % kClipMs, 0);
                break;
            case 2:
                list->SeekPlayFile(100 + std::rand() % kEntries, std::rand() % kClipMs);
                break;
            default:
                list->SwitchPlayFile(100 + std::rand() % kEntries);
            }
        }
        for (int k = std::rand() % 4; k >= 0; --k)
            step();
        ASSERT_EQ(unnamedOpen(), std::vector<int>()) << "round " << round;
    }
    ASSERT_EQ(list->Close(), S_OK);
    for (int i = 0; i < kEntries; ++i)
        EXPECT_FALSE(list->IsOpenedAt(i)) << "entry " << i << " open after the list closed";
}

} // namespace PlaylistCases
