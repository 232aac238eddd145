// Seeking a playing media file with the engine clock set by the test: only
// the newest of a burst of host seeks runs, a seek stays asked until the
// file shows its target, loops map onto the media, stops
// end at 0, seeks around the file's window open and close it, and a backup
// following its master only corrects its clocks when it is close.
#include "FileTestSupport.h"

#include <algorithm>

using namespace FileTest;

namespace {

class FileSeek : public PlayingFile {
protected:
    // Frames until the seek has completed.
    void settle()
    {
        ASSERT_TRUE(framesUntil([&] { return state() != PS_SEEKING && file->pendingCount() == 0; }));
    }
    // Plays from where the file is, six frames on.
    void playSixFrames()
    {
        ASSERT_EQ(file->Play(engine), S_OK);
        for (int k = 0; k < 6; ++k) {
            engine += 16;
            frame();
        }
        ASSERT_EQ(state(), PS_PLAYING);
    }
    // The position a host seek still asks for (-1 none).
    int64_t askedSeek()
    {
        int32_t askedState = 0;
        int64_t at = -1;
        int64_t order = 0;
        EXPECT_EQ(file->GetAskedState(&askedState, &at, &order), S_OK);
        return at;
    }
    // The clip of 50 frames placed for 1 s at 10 s on the time line, closed
    // by a seek well before that.
    void closeBeforeItsWindow()
    {
        open(50);
        PLAY_PROPERTY later{10000, 0, 0, 1000, 0, 0, 0, 0, 1, 1, 1.0f};
        setProperty(later);
        frame();
        ASSERT_EQ(file->Seek(4000, 0), S_OK);
        ASSERT_TRUE(waitUntil([&] {
            frame();
            return file->LoadState() == FILE_LOAD_CLOSED;
        }));
    }
    static int count(const std::vector<int32_t>& codes, int32_t code)
    {
        return int(std::count(codes.begin(), codes.end(), code));
    }
};

} // namespace

TEST_F(FileSeek, ABurstOfHostSeeksRunsOnlyTheLast)
{
    open(50);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    host.taken();
    std::thread caller([&] {
        EXPECT_EQ(file->Seek(400, 0), S_OK);
        EXPECT_EQ(file->Seek(800, 0), S_OK);
        EXPECT_EQ(file->Seek(1020, 0), S_OK);
    });
    caller.join();
    settle();
    ASSERT_TRUE(framesUntil([&] { return numberOnTarget() == 25; })) << "1020 ms is in frame 25, shown " << numberOnTarget() << " at " << position() << " state " << state();
    // The position sought, or the start of the frame that covers it once that is on screen.
    EXPECT_GE(position(), 1000);
    EXPECT_LE(position(), 1020);
    const std::vector<int32_t> codes = host.taken();
    EXPECT_EQ(count(codes, PS_SEEKING), 1) << "the overtaken seeks were dropped";
    EXPECT_EQ(codes.back(), PS_PAUSED) << "the file was not asked to play";
}

TEST_F(FileSeek, ASeekStaysAskedUntilTheFileShowsItsTarget)
{
    open(50);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    const auto asked = [&] { return askedSeek(); };
    std::thread caller([&] { EXPECT_EQ(file->Seek(1020, 0), S_OK); });
    caller.join();
    EXPECT_EQ(asked(), 1020) << "on its way to the render thread";
    // A host reading the asked seek and, without one, the file's clock
    // always learns where the file goes: never the frame from before.
    bool seeking = false;
    int64_t clock = -1;
    ASSERT_TRUE(framesUntil([&] {
        seeking = seeking || state() == PS_SEEKING;
        if (asked() >= 0)
            return false;
        file->GetVideoClock(&clock);
        return true;
    }));
    EXPECT_TRUE(seeking) << "the seek ran through the decoder";
    EXPECT_GE(clock, 1000) << "the seek was no longer asked while the file still showed " << clock;
    EXPECT_LE(clock, 1020);
}

TEST_F(FileSeek, ASeekIntoALaterPassFindsItsLoopAndMediaPosition)
{
    open(50);
    PLAY_PROPERTY loops{0, 0, 1000, -1, 0, 0, 0, 1, 2, 3, 1.0f};  // three passes of 0..1000 ms
    setProperty(loops);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    int64_t length = 0;
    file->GetPlayLength(&length);
    EXPECT_EQ(length, 3000);
    ASSERT_EQ(file->Seek(2500, 0), S_OK);
    settle();
    EXPECT_EQ(file->LoopIndex(), 2);
    EXPECT_EQ(file->LoopBase(), 2000);
    ASSERT_TRUE(framesUntil([&] { return numberOnTarget() == 12; })) << "500 ms into the media is frame 12";
}

TEST_F(FileSeek, StopEndsStoppedAtTheStart)
{
    open(50);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->Seek(800, 0), S_OK);
    settle();
    ASSERT_EQ(file->Play(engine), S_OK);
    for (int k = 0; k < 10; ++k) {
        engine += 16;
        frame();
    }
    host.taken();
    ASSERT_EQ(file->Stop(engine), S_OK);
    ASSERT_TRUE(framesUntil([&] { return state() == PS_STOPED; }));
    EXPECT_EQ(file->ExpectedState(), PS_PAUSED);
    ASSERT_TRUE(framesUntil([&] { return numberOnTarget() == 0; }));
    EXPECT_EQ(position(), 0);
    const std::vector<int32_t> codes = host.taken();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), PS_STOPING);
    EXPECT_EQ(codes.back(), PS_STOPED);
}

TEST_F(FileSeek, SeeksAroundTheWindowCloseAndOpenTheFile)
{
    open(25);
    PLAY_PROPERTY later{10000, 0, 0, 1000, 0, 0, 0, 0, 1, 1, 1.0f};
    setProperty(later);
    frame();
    ASSERT_EQ(file->Seek(4000, 0), S_OK) << "well before the window";
    ASSERT_TRUE(waitUntil([&] {
        frame();
        return file->LoadState() == FILE_LOAD_CLOSED;
    }));
    EXPECT_FALSE(file->HasSource());
    ASSERT_EQ(file->Seek(8000, 0), S_OK) << "inside the lead before the window";
    ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_OPENED && file->HasSource(); }));
    EXPECT_NE(state(), PS_PLAYING);
}

// A seek into the window of a file closed before it first opens the file: it
// stays asked through the open, until the file shows its target.
TEST_F(FileSeek, ASeekThatReopensTheFileStaysAskedUntilTheFileShowsItsTarget)
{
    closeBeforeItsWindow();
    std::thread caller([&] { EXPECT_EQ(file->Seek(10500, 0), S_OK); });
    caller.join();
    EXPECT_EQ(askedSeek(), 10500);
    bool reopened = false;
    HRESULT read = E_FAIL;
    int64_t clock = -1;
    ASSERT_TRUE(framesUntil([&] {
        reopened = reopened || file->LoadState() == FILE_LOAD_OPENED;
        if (askedSeek() >= 0)
            return false;
        read = file->GetVideoClock(&clock);
        return true;
    }));
    EXPECT_TRUE(reopened);
    EXPECT_EQ(read, S_OK) << "the seek was no longer asked while the file could not tell its clock";
    // 500 ms into the window is 500 ms into the media: frame 12 covers it.
    EXPECT_GE(clock, 10480) << "the seek was no longer asked while the file still showed " << clock;
    EXPECT_LE(clock, 10500);
}

// A seek whose reopen fails (the clip is gone meanwhile) is asked no longer.
TEST_F(FileSeek, ASeekWhoseReopenFailsIsNoLongerAsked)
{
    closeBeforeItsWindow();
    ASSERT_TRUE(QFile::remove(dir.filePath("numbers50.mp4")));
    ASSERT_EQ(file->Seek(10500, 0), S_OK);
    ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_FAILED && askedSeek() < 0; }))
        << "load state " << file->LoadState() << ", asked " << askedSeek();
}

TEST_F(FileSeek, ABackupCloseToItsMasterOnlyMovesItsClocks)
{
    struct Case {
        int64_t ahead;
        bool seeks;
    };
    for (const Case c : {Case{400, false}, Case{1500, true}}) {
        SCOPED_TRACE(c.ahead);
        if (file->LoadState() != FILE_LOAD_OPENED)
            open(75);
        file->SetSyncedClockCheck([] { return true; });
        ASSERT_EQ(file->Seek(0, 0), S_OK);
        settle();
        playSixFrames();
        host.taken();
        const int64_t at = position();
        ASSERT_EQ(file->SetForceSyncInfo(engine, at + c.ahead, PS_PLAYING), S_OK);
        settle();
        const std::vector<int32_t> codes = host.taken();
        EXPECT_EQ(count(codes, PS_SEEKING) == 1, c.seeks);
        EXPECT_EQ(state(), PS_PLAYING);
        ASSERT_TRUE(framesUntil([&] { return std::llabs(position() - (at + c.ahead)) <= 40; }))
            << "follows the master to " << at + c.ahead << ", at " << position();
        ASSERT_EQ(file->Pause(engine), S_OK);
        frame();
    }
}

// A master's time before this file's start (its lead in) seeks to the start,
// not to a position the file does not have.
TEST_F(FileSeek, AForcedSyncBeforeTheStartSeeksToTheStart)
{
    open(75);
    file->SetSyncedClockCheck([] { return true; });
    ASSERT_EQ(file->Seek(1500, 0), S_OK);
    settle();
    playSixFrames();
    ASSERT_GE(position(), 1400);
    host.taken();
    ASSERT_EQ(file->SetForceSyncInfo(engine, -500, PS_PLAYING), S_OK);
    settle();
    EXPECT_EQ(count(host.taken(), PS_SEEKING), 1);
    EXPECT_TRUE(framesUntil([&] { return position() >= 0 && position() <= 40; })) << "at " << position();
}

TEST_F(FileSeek, SyncInfoAnswersPausedOrPlaying)
{
    open(25);
    int64_t clock = 0, at = -1;
    int32_t answered = 0;
    ASSERT_EQ(file->GetSyncInfo(&clock, &at, &answered), S_OK);
    EXPECT_EQ(answered, PS_PAUSED) << "opened";
    EXPECT_EQ(clock, engine);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->Seek(400, 0), S_OK);
    EXPECT_EQ(state(), PS_SEEKING);
    file->GetSyncInfo(&clock, &at, &answered);
    EXPECT_EQ(answered, PS_PLAYING) << "seeking";
    file->SetSyncedClockCheck([] { return false; });
    settle();
    host.taken();
    EXPECT_EQ(file->SetForceSyncInfo(engine, 800, PS_PLAYING), S_OK);
    frame();
    EXPECT_TRUE(host.taken().empty()) << "without a synchronised network clock nothing follows";
}
