// A media file asked from a host thread to open, that its item shows from the
// start of its time line, is opened and decoded on the file's own thread at
// once: the render thread's frame that takes up the request starts it and
// draws its first picture. What is opened ahead never outlives the request:
// a close or another name before that frame, or a place later on the time
// line, leaves nothing of it behind and nothing drawn from it.
#include "FileTestSupport.h"

#include "engine/CBaseObject.h"
#include "playback/CFileRender.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using FileTest::waitUntil;

// Frame 0 of every numbered clip is all black; a file that draws nothing
// leaves the target's own colour.
using FileTest::kFromTheStart;
using FileTest::kTenSecondsIn;

class FileOpenAheadTest : public FileTest::PlayingFile {
protected:
    void SetUp() override
    {
        PlayingFile::SetUp();
        markUndrawn = true;
    }
    // A numbered clip of the width given (the height is the target's).
    QString clip(int width)
    {
        const QString path = dir.filePath(QString("ahead%1.mp4").arg(width));
        if (!QFile::exists(path)) {
            EXPECT_TRUE(MediaTest::makeNumberedClip(path, 30, width, FileTest::kHeight, 25, FileTest::kBits));
        }
        return path;
    }
    // The calls a host makes on its own thread: the file's open, then its
    // item's place, as a program builds a file and shows it.
    void fromHost(const std::function<void()> &calls)
    {
        std::thread host(calls);
        host.join();
    }
    void askOpen(const QString &path)
    {
        EXPECT_EQ(file->OpenFile(path.toStdWString().c_str()), S_OK);
    }
    void place(const PLAY_PROPERTY &property) { EXPECT_EQ(item->SetPlayProperty(&property), S_OK); }
    int32_t width()
    {
        int32_t w = 0, h = 0, aspect = 0;
        file->GetVideoSize(&w, &h, &aspect);
        return w;
    }
    int32_t loaded()
    {
        int32_t answer = -1;
        file->IsLoaded(&answer);
        return answer;
    }
    // The answer a host polling the file gets.
    int32_t loadedOnHost()
    {
        int32_t answer = -1;
        fromHost([&] { file->IsLoaded(&answer); });
        return answer;
    }
};

TEST_F(FileOpenAheadTest, TheFrameThatTakesUpTheOpenStartsTheFileAndDrawsItsFirstPicture)
{
    const QString path = clip(FileTest::kWidth);
    fromHost([&] {
        askOpen(path);
        place(kFromTheStart);
    });
    ASSERT_TRUE(waitUntil([&] { return file->HoldsOpenedAhead(true); })) << "opened and decoded before any frame";
    EXPECT_EQ(file->LoadState(), FILE_LOAD_READY) << "the render thread has not taken the open up yet";
    EXPECT_EQ(loadedOnHost(), 0) << "a file alone is loaded once it is open, not while its open waits for a frame";
    item->Update();
    EXPECT_EQ(frame(), 0) << "its first picture is drawn in the frame that takes the open up";
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED);
    EXPECT_EQ(loaded(), 1) << "and it answers loaded in that frame";
    EXPECT_EQ(state(), PS_OPENED) << "waiting for Play at its first frame";
    EXPECT_FALSE(file->HoldsOpenedAhead(false));
    // It plays on from there as any opened file.
    ASSERT_EQ(file->Play(engine), S_OK);
    engine += 200;
    EXPECT_TRUE(framesUntil([&] { return numberOnTarget() >= 4; }));
}

// A file placed later on its time line opens when its time comes, as
// before, and so does one whose item has not been given a place yet: nothing
// is opened for it when it is asked for, whatever the order of the calls.
TEST_F(FileOpenAheadTest, AFileNotPlacedAtTheStartIsNotOpenedAhead)
{
    const QString path = clip(FileTest::kWidth);
    struct Case {
        const char *what;
        std::function<void(CFileRender *, CRenderItem *)> calls;
    };
    const PointRect whole = FileTest::wholeRect(FileTest::kWidth, FileTest::kHeight);
    const auto show = [&](CFileRender *shown, CRenderItem *by) {
        EXPECT_EQ(by->SetSource(static_cast<IOrvaneFile *>(shown), &whole, nullptr, &whole), S_OK);
    };
    const auto ask = [&](CFileRender *asked) { EXPECT_EQ(asked->OpenFile(path.toStdWString().c_str()), S_OK); };
    const Case cases[] = {
        {"placed later, then asked", [&](CFileRender *f, CRenderItem *i) {
             show(f, i);
             EXPECT_EQ(i->SetPlayProperty(&kTenSecondsIn), S_OK);
             ask(f);
         }},
        {"asked, then placed later", [&](CFileRender *f, CRenderItem *i) {
             ask(f);
             show(f, i);
             EXPECT_EQ(i->SetPlayProperty(&kTenSecondsIn), S_OK);
         }},
        {"asked and shown, no place given", [&](CFileRender *f, CRenderItem *i) {
             ask(f);
             show(f, i);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OvMediaRenderConfig config;
        config.renderThreadId = OvCurrentThreadId();
        config.renderer = renderer;
        auto *asked = new CFileRender(config);
        auto *by = new CRenderItem(renderer);
        fromHost([&] { c.calls(asked, by); });
        EXPECT_FALSE(asked->FileThreadStarted()) << "no open was handed to the file thread";
        EXPECT_FALSE(asked->HoldsOpenedAhead(false));
        by->Release();
        asked->Release();
    }
    // The fixture's file, placed later, is not due at the frame either.
    fromHost([&] {
        place(kTenSecondsIn);
        askOpen(path);
    });
    item->Update();
    EXPECT_EQ(frame(), -1);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_READY) << "not due yet";
}

// Whatever comes between the call and the frame that takes it up decides:
// the file shows only what the last request asked for, and a source opened
// ahead for an earlier one is closed (the fixture's end waits until every
// object of the file is gone).
TEST_F(FileOpenAheadTest, ACloseOrAnotherRequestBeforeTheFrameLeavesNothingOfTheOpenAhead)
{
    const QString narrow = clip(FileTest::kWidth), wide = clip(2 * FileTest::kWidth);
    struct Case {
        const char *what;
        bool waitForAhead;  // the source was opened ahead before the change came
        std::function<void()> change;
        int32_t loadState;   // once the frames settled
        int32_t width;       // of what is open, 0 for nothing
    };
    const Case cases[] = {
        {"closed once opened ahead", true, [&] { EXPECT_EQ(file->Close(), S_OK); }, FILE_LOAD_CLOSED, 0},
        {"closed at once", false, [&] { EXPECT_EQ(file->Close(), S_OK); }, FILE_LOAD_CLOSED, 0},
        {"another clip named", true, [&] { askOpen(wide); }, FILE_LOAD_OPENED, 2 * FileTest::kWidth},
        {"moved later on the time line", true, [&] { place(kTenSecondsIn); }, FILE_LOAD_READY, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fromHost([&] {
            askOpen(narrow);
            place(kFromTheStart);
        });
        if (c.waitForAhead) {
            ASSERT_TRUE(waitUntil([&] { return file->HoldsOpenedAhead(false); }));
        }
        fromHost(c.change);
        if (c.loadState != FILE_LOAD_OPENED) {
            EXPECT_EQ(loadedOnHost(), 0) << "what was opened ahead is not what the next frame starts";
        }
        item->Update();
        ASSERT_TRUE(framesUntil([&] {
            return file->LoadState() == c.loadState && !file->HoldsOpenedAhead(false) && file->pendingCount() == 0
                && (c.loadState != FILE_LOAD_OPENED || loaded() == 1);
        })) << "load state " << file->LoadState();
        if (c.width != 0) {
            EXPECT_EQ(width(), c.width) << "what opened is the clip named last";
            EXPECT_EQ(frame(), 0);
            ASSERT_EQ(file->Close(), S_OK);
            ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }));
        } else {
            EXPECT_EQ(frame(), -1) << "nothing drawn";
        }
        // Back to the state every case starts from.
        fromHost([&] { place(kFromTheStart); });
        item->Update();
    }
}

} // namespace
