#include "EngineTestSupport.h"

#include "engine/CProgramRender.h"
#include "engine/CRenderItem.h"
#include "support/OvStandInFileRender.h"

#include <future>
#include <limits>
#include <thread>

namespace {
class ProgramFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        IOrvaneProgram* p = nullptr;
        ASSERT_EQ(engine->CreateProgram(&p), S_OK);
        program = static_cast<CProgramRender*>(p);
        step();
    }
    void TearDown() override
    {
        for (auto* item : items)
            item->Release();
        for (auto* file : files)
            file->Release();
        program->Release();
        EngineFixture::TearDown();
    }
    // Adds an item showing a new stand-in media with the given play settings.
    OvStandInFileRender* addMedia(int32_t playMode = 1, int64_t playtime = 1000, int64_t offset = 0)
    {
        auto* file = new OvStandInFileRender();
        IOrvaneRenderItem* item = nullptr;
        engine->CreateRenderItem(&item);
        const PointRect rect{{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
        item->SetSource(file, &rect, nullptr, &rect);
        PLAY_PROPERTY play{};
        play.playMode = playMode;
        play.playtime = playtime;
        play.offsettime = offset;
        item->SetPlayProperty(&play);
        program->AddRenderItem(item);
        items.push_back(item);
        files.push_back(file);
        return file;
    }
    std::vector<int32_t> programEvents() { return callback.codes(STATUS_KIND_PROGRAM, program); }
    // The program's loaded answer as a thread other than the render thread reads it.
    int32_t pollLoaded()
    {
        int32_t loaded = -1;
        std::thread([&] { program->IsLoaded(&loaded); }).join();
        return loaded;
    }

    CProgramRender* program = nullptr;
    std::vector<IOrvaneRenderItem*> items;
    std::vector<OvStandInFileRender*> files;
};

using Script = std::function<void(CProgramRender*)>;
} // namespace

TEST_F(ProgramFixture, StatusEventSequences)
{
    struct Case {
        const char* name;
        bool withItem;
        bool syncMode;
        Script script;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"play", true, false, [](CProgramRender* p) { p->Play(0); }, {PS_PLAYING}},
        {"pause", true, false, [](CProgramRender* p) { p->Pause(0); }, {PS_PAUSED}},
        {"free stop", true, false, [](CProgramRender* p) { p->Stop(0); }, {PS_STOPED}},
        {"seek with items", true, false, [](CProgramRender* p) { p->Seek(500, 0); }, {PS_SEEKING, PS_SEEK_COMPLETE}},
        {"seek without items", false, false, [](CProgramRender* p) { p->Seek(500, 0); }, {PS_SEEK_COMPLETE}},
        {"time-line stop", true, true, [](CProgramRender* p) { p->Stop(0); },
         {PS_PAUSED, PS_SEEKING, PS_SEEK_COMPLETE, PS_STOPED}},
    };
    for (const Case& c : cases) {
        for (auto* item : items)
            program->DeleteRenderItem(item);
        if (c.withItem)
            addMedia();
        program->SetSyncMode(c.syncMode ? 1 : 0);
        step();
        callback.clear();
        c.script(program);
        step(3);
        EXPECT_EQ(programEvents(), c.expected) << c.name;
    }
}

TEST_F(ProgramFixture, TimeLineStopReportsStoppedOnlyAfterTheSeekFinished)
{
    OvStandInFileRender* file = addMedia();
    program->SetSyncMode(1);
    step();
    callback.clear();
    file->seekDone = false;
    program->Stop(0);
    step(3);
    EXPECT_EQ(program->State(), PS_STOPING);
    EXPECT_EQ(programEvents(), (std::vector<int32_t>{PS_PAUSED, PS_SEEKING}));
    EXPECT_EQ(file->count("Seek(0,"), 1);
    file->seekDone = true;
    step();
    EXPECT_EQ(programEvents(), (std::vector<int32_t>{PS_PAUSED, PS_SEEKING, PS_SEEK_COMPLETE, PS_STOPED}));
}

TEST_F(ProgramFixture, CallsWaitForTheirExecutionTime)
{
    addMedia();
    step();
    const int64_t now = driver->Clock();
    std::thread host([&] { program->Play(now + 1500); });
    host.join();
    step();
    EXPECT_EQ(program->State(), 0) << "held while less than two seconds ahead";
    driver->StepUntil([&] { return program->State() == PS_PLAYING; }, 200);
    EXPECT_GE(driver->Clock(), now + 1500);
    EXPECT_EQ(files[0]->count("Play(" + std::to_string(now + 1500) + ")"), 1);

    const int64_t later = driver->Clock();
    std::thread host2([&] { program->Pause(later + 2500); });
    host2.join();
    step();
    EXPECT_EQ(program->State(), PS_PAUSED) << "2500 ms ahead runs at once";
}

TEST_F(ProgramFixture, PlayWaitsForLoadingButPlayExDoesNot)
{
    OvStandInFileRender* file = addMedia();
    step();
    file->loaded = false;
    std::thread([&] { program->Play(0); }).join();
    step(3);
    EXPECT_EQ(program->State(), 0);
    file->loaded = true;
    step();
    EXPECT_EQ(program->State(), PS_PLAYING);

    file->loaded = false;
    IOrvaneRenderItem* item = items[0];
    std::thread([&] { EXPECT_EQ(program->PauseEx(1, &item, 1, 0), S_OK); }).join();
    step();
    EXPECT_EQ(program->State(), PS_PAUSED);
}

TEST_F(ProgramFixture, FileCommandsReachOnlyTheListedFilesAndTheProgramOnlyWhenAsked)
{
    using FileCall = HRESULT (CProgramRender::*)(int64_t, int32_t, int32_t, IOrvaneMedia**);
    struct Case {
        const char* name;
        FileCall call;
        int32_t withProgram;
        const char* fileCall;
        int32_t programState;  // after the call; 0: as it was
    };
    const Case cases[] = {
        {"play a file", &CProgramRender::PlayFile, 0, "Play(", 0},
        {"play a file with the program", &CProgramRender::PlayFile, 1, "Play(", PS_PLAYING},
        {"pause a file", &CProgramRender::PauseFile, 0, "Pause(", 0},
        {"pause a file with the program", &CProgramRender::PauseFile, 1, "Pause(", PS_PAUSED},
        {"stop a file", &CProgramRender::StopFile, 0, "Stop(", 0},
        {"stop a file with the program", &CProgramRender::StopFile, 1, "Stop(", PS_STOPED},
    };
    OvStandInFileRender* listed = addMedia();
    OvStandInFileRender* other = addMedia();
    step();
    for (const Case& c : cases) {
        const int32_t before = program->State();
        const int listedCalls = listed->count(c.fileCall);
        const int otherCalls = other->count(c.fileCall);
        IOrvaneMedia* media = listed;
        EXPECT_EQ((program->*c.call)(0, c.withProgram, 1, &media), S_OK) << c.name;
        step(2);
        EXPECT_EQ(listed->count(c.fileCall), listedCalls + 1) << c.name;
        EXPECT_EQ(other->count(c.fileCall), otherCalls) << c.name << ": a file not listed";
        EXPECT_EQ(program->State(), c.programState ? c.programState : before) << c.name;
    }
}

TEST_F(ProgramFixture, SupersededSeekDoesNothing)
{
    OvStandInFileRender* file = addMedia();
    step();
    callback.clear();
    std::thread([&] {
        program->Seek(100, 0);
        program->Seek(200, 0);
    }).join();
    step(2);
    EXPECT_EQ(file->count("Seek("), 1);
    EXPECT_EQ(file->count("Seek(200,"), 1);
    EXPECT_EQ(programEvents(), (std::vector<int32_t>{PS_SEEKING, PS_SEEK_COMPLETE}));
}

TEST_F(ProgramFixture, DurationRules)
{
    program->UpdateFrame(nullptr, 0, 17);
    int64_t duration = -1;
    program->GetDuration(&duration);
    EXPECT_EQ(duration, 0) << "empty program";

    addMedia(1, 3000);
    OvStandInFileRender* own = addMedia(1, -1);
    own->duration = 4500;
    step();
    program->GetDuration(&duration);
    EXPECT_EQ(duration, 4500) << "negative playtime takes the media's own duration";

    addMedia(0, 100);
    step();
    program->GetDuration(&duration);
    EXPECT_EQ(duration, std::numeric_limits<int64_t>::max()) << "an endless item";

    program->SetDuration(1234);
    step();
    program->GetDuration(&duration);
    EXPECT_EQ(duration, 1234) << "SetDuration freezes the value";
}

TEST_F(ProgramFixture, IsLoadedPollingFromAnotherThread)
{
    addMedia();
    step();
    EXPECT_EQ(pollLoaded(), 0) << "the first poll starts a check";
    step();
    EXPECT_EQ(pollLoaded(), 1) << "the next poll collects the answer";
    EXPECT_EQ(pollLoaded(), 0) << "and the one after starts a new check";
}

TEST_F(ProgramFixture, AFileThatLoadsInTheFramesUpdateIsAnsweredLoadedInThatFrame)
{
    OvStandInFileRender* file = addMedia();
    file->loaded.store(false);
    step();
    EXPECT_EQ(pollLoaded(), 0) << "the first poll starts a check";
    file->loadsOnUpdate.store(true);
    step();
    EXPECT_EQ(pollLoaded(), 1) << "the check ran before the file's update, which loaded it: answered again after it";
    EXPECT_EQ(pollLoaded(), 0) << "a new check";
    step();
    EXPECT_EQ(pollLoaded(), 1) << "still loaded";
}

TEST_F(ProgramFixture, CompletionIsReportedOnce)
{
    OvStandInFileRender* file = addMedia(1, 1000);
    step();
    callback.clear();
    file->playState = PS_PLAY_COMPLETE;
    step(3);
    EXPECT_EQ(programEvents(), (std::vector<int32_t>{PS_PLAY_COMPLETE}));
}

TEST_F(ProgramFixture, ItemLayersAndDeletion)
{
    addMedia();
    addMedia();
    step();
    EXPECT_EQ(program->SetRenderItemLayer(items[1], 0), S_OK);
    EXPECT_EQ(program->SetRenderItemLayer(items[1], 2), E_FAIL) << "index equal to the count";
    int32_t index = 9;
    EXPECT_EQ(program->GetRenderItemLayer(items[0], &index), S_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(program->AddRenderItem(nullptr), E_FAIL);
    EXPECT_EQ(program->DeleteRenderItem(nullptr), E_FAIL);
    std::thread([&] { EXPECT_EQ(program->DeleteRenderItem(items[0]), S_OK); }).join();
    EXPECT_FALSE(static_cast<CRenderItem*>(items[0])->InProgram());
    step();
    EXPECT_EQ(program->GetRenderItemLayer(items[0], &index), E_FAIL);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(program->ItemCount(), 1u);
}

TEST_F(ProgramFixture, FilesGetTheWindowCheckAndTimeLineStart)
{
    program->SetSyncMode(1);
    step();
    OvStandInFileRender* file = addMedia(1, 1000, 5000);
    step();
    EXPECT_TRUE(file->hasWindowCheck());
    EXPECT_EQ(file->count("Pause(0)"), 1) << "time-line mode starts new media paused";
    EXPECT_FALSE(file->askWindow()) << "the program clock is before the item's offset";
}

// A file placed on a time line before its clip's length was known carries
// no play time: it is in its window from its start, for its media's length.
TEST_F(ProgramFixture, AFileWithoutAPlayTimeIsInItsWindowForItsMediasLength)
{
    program->SetSyncMode(1);
    step();
    OvStandInFileRender* unknown = addMedia(0, 0, 0);
    OvStandInFileRender* ownLength = addMedia(1, -1, 0);
    ownLength->duration = 4500;
    step();
    EXPECT_TRUE(unknown->askWindow()) << "no length known: from its start on";
    EXPECT_TRUE(ownLength->askWindow());
}
