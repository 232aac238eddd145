// A media file read over HTTP from 127.0.0.1 whose data stops coming: the
// file waits for data with its clocks held, and plays on in order once the
// rest arrives.
#include "FileTestSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

using namespace FileTest;

namespace {

class ServedFile : public PlayingFile {
protected:
    void TearDown() override
    {
        goOn = true;
        PlayingFile::TearDown();
        server.reset();
    }
    // A numbered clip streamed without a length: the first part of its bytes
    // at once, the rest once goOn is set.
    void serveStalling(int frames, int rate, double firstPart)
    {
        const QString ts = dir.filePath("numbers.ts");
        ASSERT_TRUE(makeNumberedClip(ts, frames, rate));
        const int first = int(double(QFileInfo(ts).size()) * firstPart);
        server = std::make_unique<MediaTest::LocalServer>(
            MediaTest::streamWithPause(ts, first, [this] { return goOn.load(); }));
        ASSERT_GT(server->port(), 0);
        address = QString("http://127.0.0.1:%1/numbers.ts").arg(server->port()).toStdWString();
    }

    // Statistics made at a frame after this call: the text made before is
    // taken first. The render makes them again at an update with no call of
    // the file thread under way, so a busy machine may need a few frames.
    QString freshStatistics()
    {
        HRESULT answer = E_FAIL;
        takeStatistics(file, &answer);
        QString text;
        framesUntil([&] {
            text = takeStatistics(file, &answer);
            return answer == S_OK;
        });
        return answer == S_OK ? text : QString();
    }

    std::atomic<bool> goOn{false};
    std::unique_ptr<MediaTest::LocalServer> server;
    std::wstring address;
};

} // namespace

TEST_F(ServedFile, AStreamThatStallsWaitsForDataAndPlaysOnWhenItComes)
{
    serveStalling(30, 5, 0.5);  // 6 s, the stall after about 3 s
    ASSERT_EQ(file->OpenFile(address.c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(waitUntil([&] { return file->LoadState() == FILE_LOAD_OPENED && file->CheckReady() == S_OK; }));
    ASSERT_EQ(file->Play(engine), S_OK);
    host.taken();

    std::vector<int> shown;
    for (int k = 0; k < 500 && state() != PS_BUFFERING; ++k) {
        engine += 40;
        shown.push_back(frame());
    }
    ASSERT_EQ(state(), PS_BUFFERING) << "the data stopped: " << ::testing::PrintToString(shown);
    const int lastBeforeStall = *std::max_element(shown.begin(), shown.end());
    EXPECT_LT(lastBeforeStall, 29) << "the second part was not sent yet";

    goOn = true;
    ASSERT_TRUE(waitUntil(
        [&] {
            waitUntil([&] { return file->VideoQueueReady(); }, 5000);
            engine += 40;
            shown.push_back(frame());
            return shown.back() >= 28;
        },
        60000))
        << ::testing::PrintToString(std::vector<int>(shown.end() - std::min<size_t>(shown.size(), 40), shown.end()))
        << " state " << state();
    for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_GE(shown[i], shown[i - 1]) << "in order: " << ::testing::PrintToString(shown);
    EXPECT_GT(shown.back(), lastBeforeStall);

    const std::vector<int32_t> codes = host.taken();
    const auto buffering = std::find(codes.begin(), codes.end(), PS_BUFFERING);
    ASSERT_NE(buffering, codes.end()) << "the wait is reported";
    EXPECT_NE(std::find(buffering, codes.end(), PS_PLAYING), codes.end()) << "and so is the play that follows it";
}

TEST_F(ServedFile, AFileWhoseDataStopsIsLetThroughAfterTheLoadTimeOutAndSaysSo)
{
    serveStalling(30, 5, 0.08);
    ASSERT_EQ(file->OpenFile(address.c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(waitUntil([&] { return file->LoadState() != FILE_LOAD_READY && file->LoadState() != FILE_LOAD_OPENING; },
                          30000));
    ASSERT_EQ(file->LoadState(), FILE_LOAD_OPENED);
    // Whatever came before the stall is taken up by the render; then nothing waits.
    int32_t loaded = -1;
    ASSERT_TRUE(framesUntil([&] { return file->IsLoaded(&loaded) == S_OK && loaded == 0; }))
        << "no more pictures come";
    QString text = freshStatistics();
    ASSERT_FALSE(text.isEmpty()) << "the statistics are made again";
    EXPECT_FALSE(text.contains("LoadTimedOut")) << text.toStdString();

    engine += 5001;
    frame();
    ASSERT_EQ(file->IsLoaded(&loaded), S_OK);
    EXPECT_EQ(loaded, 1) << "let through after five seconds of engine time";
    text = freshStatistics();
    ASSERT_FALSE(text.isEmpty()) << "the statistics are made again";
    EXPECT_TRUE(text.contains("LoadTimedOut    = 1\r\n")) << text.toStdString();
}

// A stream whose server gives its length but no byte ranges cannot seek: a
// seek before play (as a program file makes one) is made where the stream
// is, and the pictures come.
TEST_F(ServedFile, AStreamWithALengthAndNoRangesPlaysAfterASeek)
{
    const QString ts = dir.filePath("numbers.ts");
    ASSERT_TRUE(makeNumberedClip(ts, 50, 25));
    server = std::make_unique<MediaTest::LocalServer>(MediaTest::sendWholeFileWithLength(ts));
    address = QString("http://127.0.0.1:%1/numbers.ts").arg(server->port()).toStdWString();
    ASSERT_EQ(file->OpenFile(address.c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(waitUntil([&] { return file->LoadState() == FILE_LOAD_OPENED && file->CheckReady() == S_OK; }));
    ASSERT_EQ(file->Seek(0, engine), S_OK);
    ASSERT_EQ(file->Play(engine), S_OK);
    std::vector<int> shown;
    for (int k = 0; k < 40; ++k) {
        waitUntil([&] { return file->VideoQueueReady(); }, 2000);
        engine += 40;
        shown.push_back(frame());
    }
    // Numbers wrap at 32: what counts is that they move on.
    const std::set<int> distinct(shown.begin(), shown.end());
    EXPECT_GT(distinct.size(), 15u) << ::testing::PrintToString(shown);
    int32_t loaded = -1;
    ASSERT_EQ(file->IsLoaded(&loaded), S_OK);
    EXPECT_EQ(loaded, 1);
}
