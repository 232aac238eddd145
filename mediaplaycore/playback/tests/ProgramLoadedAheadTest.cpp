// A cue as a host builds it between two frames: a program, an item placing a
// file at the start of its time line and the file's open, all asked on the
// host's thread. The file opens and decodes on its own thread at once, and
// the program answers loaded before the render thread's next frame, so that
// the start the host agrees on then falls in that frame: it takes the open
// up, starts the program and draws the clip's first picture. The frames are
// driven by the test, so "before the next frame" means no frame ran.
#include "FileWindowEngine.h"

#include "engine/CProgramRender.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace {

constexpr int kCueWidth = 320;
constexpr int kCueHeight = 64;
constexpr int kCueFrames = 30;
constexpr int64_t kCueFrameMs = 1000 / 60;

// Calls made on a thread of their own, as the host's are.
void onHost(const std::function<void()>& calls)
{
    std::thread host(calls);
    host.join();
}

class ProgramLoadedAhead : public FileWindowEngine {
protected:
    void SetUp() override
    {
        startFileEngine(kCueWidth, kCueHeight);
        ASSERT_TRUE(dir.isValid());
        // Green reads as all bars set: the clip's first picture (all black)
        // is told apart from a window the clip was not drawn on.
        window = bindImageWindow(0xff00ff00u);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(engine->RenderFrame());
    }
    // A numbered clip of the window's size.
    QString clip(const QString& name)
    {
        const QString path = dir.filePath(name + ".mp4");
        if (!QFile::exists(path)) {
            EXPECT_TRUE(MediaTest::makeNumberedClip(path, kCueFrames, kCueWidth, kCueHeight, 25, FileTest::kBits));
        }
        return path;
    }
    // On the host's thread: a program with an item showing a new file of
    // `path` over the whole window, placed as given, and the file's open.
    CFileRender* cue(const QString& path, const PLAY_PROPERTY& place, IOrvaneRenderItem** shownBy = nullptr)
    {
        IOrvaneFile* media = nullptr;
        onHost([&] {
            if (!program && engine->CreateProgram(&program) == S_OK)
                held.push_back(program);
            IOrvaneRenderItem* item = nullptr;
            ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
            held.push_back(item);
            ASSERT_EQ(engine->CreateFile(&media), S_OK);
            held.push_back(media);
            const PointRect whole = FileTest::wholeRect(kCueWidth, kCueHeight);
            ASSERT_EQ(item->SetSource(media, &whole, window, &whole), S_OK);
            ASSERT_EQ(item->SetPlayProperty(&place), S_OK);
            ASSERT_EQ(program->AddRenderItem(item), S_OK);
            ASSERT_EQ(media->OpenFile(path.toStdWString().c_str()), S_OK);
            if (shownBy)
                *shownBy = item;
        });
        return dynamic_cast<CFileRender*>(media);
    }
    // The program's answer to a host polling it.
    int32_t pollLoaded()
    {
        int32_t loaded = -1;
        onHost([&] { program->IsLoaded(&loaded); });
        return loaded;
    }
    // The clip's number on the presented picture.
    int shownNumber() const { return FileTest::windowBarNumber(image->picture(), kCueWidth, kCueHeight); }
    QTemporaryDir dir;
};

} // namespace

// The push-out of a cue makes its items visible and plays them (PlayEx): the
// frame that takes the open up starts the clip at the agreed time and draws
// its first picture. A host may also play the program itself (Play), which
// waits for the render thread's own answer, given after that frame's update:
// the picture is drawn in that frame all the same, and the program plays from
// the agreed time at the next.
TEST_F(ProgramLoadedAhead, TheProgramIsLoadedBeforeTheFrameThatStartsItsFileAndDrawsItsFirstPicture)
{
    struct Case {
        const char* what;
        const char* clip;
        bool filePaused;  // the host paused the file as it placed it, before the start
        std::function<void(IOrvaneRenderItem*, int64_t)> start;
        int framesBeforePlaying;  // after the one that takes the open up
    };
    const auto playEx = [&](IOrvaneRenderItem* item, int64_t at) { program->PlayEx(1, &item, 1, at); };
    const Case cases[] = {
        {"PlayEx of its item", "playex", false, playEx, 0},
        // The frame runs the file's own queue after the program's start:
        // the pause, asked first, must not undo it.
        {"PlayEx of its item after a pause of the file", "paused", true, playEx, 0},
        {"Play of the program", "play", false, [&](IOrvaneRenderItem*, int64_t at) { program->Play(at); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program = nullptr;
        IOrvaneRenderItem* item = nullptr;
        CFileRender* file = cue(clip(c.clip), FileTest::kFromTheStart, &item);
        ASSERT_NE(file, nullptr);
        if (c.filePaused) {
            onHost([&] { static_cast<IOrvaneFile*>(file)->Pause(0); });
        }
        ASSERT_TRUE(FileTest::waitUntil([&] { return file->HoldsOpenedAhead(true); }))
            << "opened and decoded on the file's thread without a frame";
        EXPECT_EQ(pollLoaded(), 0) << "the first poll asks the render thread";
        EXPECT_EQ(pollLoaded(), 1) << "the next is answered at once: the next frame starts the file";
        EXPECT_EQ(file->LoadState(), FILE_LOAD_READY) << "no frame took the open up yet";

        // The start a station on its own agrees on while a frame runs: half
        // a frame after that frame's clock, which the next frame's reaches.
        // Between two frames here, that is half a frame before the next one.
        const int64_t start = engine->FrameClock() - kCueFrameMs / 2;
        onHost([&] { c.start(item, start); });
        ASSERT_TRUE(engine->RenderFrame());
        EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED) << "that frame took the open up";
        EXPECT_EQ(shownNumber(), 0) << "and drew the clip's first picture";
        for (int i = 0; i < c.framesBeforePlaying; ++i) {
            ASSERT_TRUE(engine->RenderFrame());
            EXPECT_EQ(shownNumber(), 0);
        }
        EXPECT_EQ(static_cast<CProgramRender*>(program)->State(), PS_PLAYING) << "the program started";

        // The clip plays on from its start, frame after frame.
        std::vector<int> shown{0};
        while (shown.size() < 40 && shown.back() < 4) {
            ASSERT_TRUE(FileTest::waitUntil([&] { return file->VideoQueueReady(); }));
            ASSERT_TRUE(engine->RenderFrame());
            shown.push_back(shownNumber());
        }
        EXPECT_EQ(shown.back(), 4) << ::testing::PrintToString(shown);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
        ASSERT_EQ(program->Close(), S_OK);
        ASSERT_EQ(static_cast<IOrvaneFile*>(file)->Close(), S_OK);
        ASSERT_TRUE(FileTest::waitUntil([&] {
            engine->RenderFrame();
            return file->LoadState() == FILE_LOAD_CLOSED;
        }));
    }
}

// The answer before the frame is given only when every media the program
// will show was opened ahead with its picture; otherwise the program waits
// for the render thread's answer, as it always did.
TEST_F(ProgramLoadedAhead, AProgramWithAFileNotOpenedAheadWaitsForTheFramesAnswer)
{
    struct Case {
        const char* what;
        std::function<CFileRender*()> make;  // the cue's file to wait for, already opened ahead
    };
    const Case cases[] = {
        {"a second file placed ten seconds in",
         [&] {
             CFileRender* first = cue(clip("first"), FileTest::kFromTheStart);
             cue(clip("later"), FileTest::kTenSecondsIn);
             return first;
         }},
        {"a seek of the file asked after its open",
         [&] {
             // The next frame would run it after the program's start.
             CFileRender* file = cue(clip("sought"), FileTest::kFromTheStart);
             onHost([&] { static_cast<IOrvaneFile*>(file)->Seek(400, 0); });
             return file;
         }},
        {"the file closed after its open ahead",
         [&] {
             CFileRender* file = cue(clip("closed"), FileTest::kFromTheStart);
             EXPECT_TRUE(FileTest::waitUntil([&] { return file->HoldsOpenedAhead(true); }));
             onHost([&] { static_cast<IOrvaneFile*>(file)->Close(); });
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program = nullptr;
        CFileRender* ahead = c.make();
        if (ahead) {
            ASSERT_TRUE(FileTest::waitUntil([&] { return ahead->HoldsOpenedAhead(true); }));
        }
        EXPECT_EQ(pollLoaded(), 0) << "the first poll asks the render thread";
        EXPECT_EQ(pollLoaded(), 0) << "and no answer comes before its frame";
        ASSERT_TRUE(engine->RenderFrame());
        ASSERT_EQ(program->Close(), S_OK);
        ASSERT_TRUE(engine->RenderFrame());
    }
}
