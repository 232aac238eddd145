#include "support/OvRecordingVideoRender.h"
#include "support/OvWaitUntil.h"
#include "engine/CBaseObject.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/CProgramListRender.h"
#include "engine/OvFrameDriver.h"
#include "engine/OvThreadId.h"
#include "playback/CFileRender.h"
#include "playback/PlaybackRegistration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

OvMediaRenderConfig configOwnedBy(uint32_t threadId)
{
    OvMediaRenderConfig config;
    config.renderThreadId = threadId;
    config.renderer = std::make_shared<OvRecordingVideoRender>();
    return config;
}

// A file whose render thread is the test thread.
CFileRender* fileOnThisThread()
{
    return new CFileRender(configOwnedBy(OvCurrentThreadId()));
}

// A file whose render thread is some other thread: calls made here are queued.
CFileRender* fileOwnedElsewhere()
{
    return new CFileRender(configOwnedBy(OvCurrentThreadId() + 1));
}

using OvTest::waitUntil;

} // namespace

TEST(FileRender, NewFileIsReadyAndAnswersNothingItDoesNotKnow)
{
    CFileRender* file = fileOnThisThread();
    int32_t state = -1;
    EXPECT_EQ(file->GetPlayStatus(&state), S_OK);
    EXPECT_EQ(state, PS_READY);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_READY);
    int32_t w = 0, h = 0, aspect = 0, channels = 0, rate = 0;
    float bits = 0;
    EXPECT_EQ(file->GetVideoSize(&w, &h, &aspect), E_FAIL) << "no video format yet";
    EXPECT_EQ(file->GetAudioFormat(&channels, &rate, &bits), E_FAIL) << "no audio";
    EXPECT_EQ(file->CheckReady(), E_FAIL);
    int64_t ms = 0;
    EXPECT_EQ(file->GetAudioClock(&ms), E_FAIL);
    EXPECT_EQ(file->GetVideoClock(&ms), E_FAIL);
    EXPECT_EQ(file->GetDuration(&ms), E_FAIL);
    int32_t loaded = 7;
    EXPECT_EQ(file->IsLoaded(&loaded), S_OK);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(file->GetVideoSize(nullptr, &h, &aspect), E_POINTER);
    EXPECT_EQ(file->Release(), 0u);
}

TEST(FileRender, PlayPauseStopOnTheRenderThreadRecordTheExpectedState)
{
    CFileRender* file = fileOnThisThread();
    const std::pair<std::function<HRESULT()>, int32_t> cases[] = {
        {[&] { return file->Play(100); }, PS_PLAYING},
        {[&] { return file->Pause(200); }, PS_PAUSED},
        {[&] { return file->Stop(300); }, PS_STOPED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.first(), S_OK);
        EXPECT_EQ(file->ExpectedState(), c.second);
    }
    int32_t state = -1;
    file->GetPlayStatus(&state);
    EXPECT_EQ(state, PS_READY) << "a file with nothing open does not change its play state";
    EXPECT_FALSE(file->hasPending());
    file->Release();
}

TEST(FileRender, CallsFromAnotherThreadAreQueuedUntilTheFileIsRemoved)
{
    CFileRender* file = fileOwnedElsewhere();
    EXPECT_EQ(file->SetHardwareDecoding(1), S_OK);
    EXPECT_EQ(file->pendingCount(), 1u) << "queued for the render thread";
    bool hadCalls = false;
    EXPECT_EQ(file->ProcessCalls(&hadCalls), S_OK);
    EXPECT_TRUE(hadCalls);
    EXPECT_EQ(file->pendingCount(), 0u);

    // Play control while nothing is open is remembered, not held: a held
    // call would hold the open queued behind it too.
    EXPECT_EQ(file->Play(0), S_OK);
    EXPECT_EQ(file->SetHardwareDecoding(0), S_OK);
    EXPECT_EQ(file->ProcessCalls(&hadCalls), S_OK);
    EXPECT_EQ(file->ExpectedState(), PS_PLAYING) << "remembered until the file is opened";
    EXPECT_EQ(file->pendingCount(), 0u) << "the call behind it ran too";

    file->SetAttached(false);
    EXPECT_EQ(file->Pause(6), S_FALSE) << "removed from the engine: refused";
    EXPECT_EQ(file->pendingCount(), 0u);
    file->Release();
}

TEST(FileRender, AFailedOpenRefusesPlayControlAndTheNextOpenStartsAfresh)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("clip.mp4"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(2048, '\x11'));
    broken.close();
    CFileRender* file = fileOnThisThread();
    ASSERT_EQ(file->OpenFile(broken.fileName().toStdWString().c_str()), S_OK);
    EXPECT_EQ(file->OpenKind(), FILE_OPEN_MEDIA);
    EXPECT_TRUE(file->FileThreadStarted());
    ASSERT_EQ(file->Open(1), S_OK);
    int32_t state = -1;
    ASSERT_TRUE(waitUntil([&] {
        return file->LoadState() == FILE_LOAD_FAILED && file->GetPlayStatus(&state) == S_OK && state == PS_OPEN_FAILED;
    }));

    EXPECT_EQ(file->Play(0), E_FAIL);
    EXPECT_EQ(file->Pause(0), E_FAIL);
    EXPECT_EQ(file->Stop(0), E_FAIL);
    EXPECT_EQ(file->Close(), E_FAIL);
    EXPECT_EQ(file->Seek(0, 0), E_FAIL);

    RECT area{0, 0, 64, 48};
    EXPECT_EQ(file->OpenScreenCapture2(L"screen", 1, 0, &area, 25), S_OK);
    EXPECT_EQ(file->OpenKind(), FILE_OPEN_SCREEN_CAPTURE);
    EXPECT_EQ(file->Name(), L"screen");
    EXPECT_EQ(file->LoadState(), FILE_LOAD_READY);
    file->GetPlayStatus(&state);
    EXPECT_EQ(state, PS_READY);

    // The last release goes through the file thread, which deletes the object.
    const int32_t before = CBaseObject::LiveObjectCount();
    EXPECT_EQ(file->Release(), 0u);
    EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() == before - 1; }));
}

TEST(FileRender, OpenFromAnotherThreadIsQueuedWithItsOwnCopyOfTheName)
{
    QTemporaryDir dir;
    const QString queued = dir.filePath("queued.mov");
    QFile touch(queued);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    CFileRender* file = fileOwnedElsewhere();
    {
        std::wstring path = queued.toStdWString();
        EXPECT_EQ(file->OpenFile(path.c_str()), S_OK);
        path.assign(path.size(), L'x');
    }
    EXPECT_EQ(file->Name(), L"") << "the name is recorded on the render thread";
    file->ProcessCalls(nullptr);
    EXPECT_EQ(file->Name(), queued.toStdWString());
    EXPECT_EQ(file->LoadState(), FILE_LOAD_READY);
    const int32_t before = CBaseObject::LiveObjectCount();
    file->Release();
    EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() == before - 1; }));
}

TEST(FileRender, LastReleaseWithoutFileThreadDestroysAtOnce)
{
    const int32_t before = CBaseObject::LiveObjectCount();
    CFileRender* file = fileOnThisThread();
    EXPECT_EQ(CBaseObject::LiveObjectCount(), before + 1);
    EXPECT_EQ(file->AddRef(), 2u);
    EXPECT_EQ(file->Release(), 1u);
    EXPECT_EQ(file->Release(), 0u);
    EXPECT_EQ(CBaseObject::LiveObjectCount(), before);
}

TEST(FileRender, EndFrameAnswersWhetherTheFrameUpdatedTheFile)
{
    CFileRender* file = fileOnThisThread();
    EXPECT_EQ(file->EndFrame(), 0);
    bool redraw = true;
    EXPECT_EQ(file->Update(nullptr, -1, 0, 1, nullptr, &redraw, 0, 60), S_OK);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(file->EndFrame(), 1);
    EXPECT_EQ(file->EndFrame(), 0);
    file->Release();
}

TEST(FileRender, StreamSwitchesAndVolumeAreKept)
{
    CFileRender* file = fileOnThisThread();
    EXPECT_EQ(file->EnableStream(0, 1), S_OK);
    EXPECT_FALSE(file->IsVideoEnabled());
    EXPECT_TRUE(file->IsAudioEnabled());
    EXPECT_EQ(file->SetAudioVolume(35), S_OK);
    int32_t volume = 0;
    EXPECT_EQ(file->GetAudioVolume(&volume), S_OK);
    EXPECT_EQ(volume, 35);
    // The host's audio property is the file's volume; -1 keeps it.
    EXPECT_EQ(file->SetAudioProperty(60), S_OK);
    EXPECT_EQ(file->GetAudioVolume(&volume), S_OK);
    EXPECT_EQ(volume, 60);
    EXPECT_EQ(file->SetAudioProperty(-1), S_OK);
    EXPECT_EQ(file->GetAudioVolume(&volume), S_OK);
    EXPECT_EQ(volume, 60);
    EXPECT_EQ(file->SetVideoPreviewMode(3), E_INVALIDARG);
    EXPECT_EQ(file->SetVideoPreviewMode(2), S_OK);
    int32_t mode = 0;
    EXPECT_EQ(file->GetVideoPreviewMode(&mode), S_OK);
    EXPECT_EQ(mode, 2);
    file->Release();
}

TEST(FileRender, PlayerObjectCreatesARealFile)
{
    RegisterPlaybackParts();
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto engine = std::make_unique<CProgramListRender>();
    auto driver = std::make_unique<OvFrameDriver>(engine.get(), renderer);
    ASSERT_TRUE(driver->IsAttached());
    driver->Step(1000);

    IOrvaneFile* file = nullptr;
    ASSERT_EQ(engine->CreateFile(&file), S_OK);
    auto* made = dynamic_cast<CFileRender*>(file);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(engine->MediaList().size(), 1u);
    EXPECT_EQ(made->OpenFile(L"/tmp/none.mp4"), E_FAIL) << "a missing local file fails at once";
    driver->Step(driver->Clock() + 17);
    EXPECT_EQ(engine->RemoveFile(file), S_OK);
    EXPECT_FALSE(made->IsAttached());
    EXPECT_EQ(file->Pause(0), E_FAIL) << "still failed";
    const int32_t before = CBaseObject::LiveObjectCount();
    EXPECT_EQ(file->Release(), 0u);
    EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() == before - 1; }));
    driver.reset();
    engine.reset();
}
