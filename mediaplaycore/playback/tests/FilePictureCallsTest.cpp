// A picture file shows its one frame until it closes. Play, pause and stop
// reaching it after that frame left the decode queue must run at once: a
// picture has no further frames to wait for, and a call held there would hold
// every call behind it (a program waiting for its items to load waited for
// good on an office page shown as a picture).
#include "FileTestSupport.h"

using namespace FileTest;

namespace {

constexpr int kWhite = (1 << kBits) - 1;  // every bar set

class FilePictureCalls : public PlayingFile {
protected:
    void openPicture()
    {
        const QString picture = dir.filePath("white.png");
        ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", QString("color=white:size=%1x%2").arg(kWidth).arg(kHeight),
                                          "-frames:v", "1", picture}));
        ASSERT_EQ(file->OpenFile(picture.toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Open(1), S_OK);
        ASSERT_TRUE(waitOpened(file));
        ASSERT_TRUE(framesUntil([&] { return numberOnTarget() == kWhite && file->ShownFrameTime() >= 0; }))
            << "the picture is on the target: its frame left the decode queue";
    }
};

} // namespace

TEST_F(FilePictureCalls, PlayPauseAndStopFromTheHostRunOnceThePictureIsShown)
{
    openPicture();
    for (auto call : {&CFileRender::Pause, &CFileRender::Play, &CFileRender::Stop, &CFileRender::Play}) {
        std::thread host([&] { EXPECT_EQ((file->*call)(0), S_OK); });
        host.join();
        EXPECT_TRUE(framesUntil([&] { return file->pendingCount() == 0; }, 5000)) << "still queued: " << file->pendingNames();
    }
    int32_t loaded = 0;
    std::thread host([&] {
        EXPECT_TRUE(waitUntil([&] {
            file->IsLoaded(&loaded);
            return loaded == 1;
        }, 5000));
    });
    EXPECT_TRUE(framesUntil([&] { return loaded == 1; }, 6000)) << "a shown picture answers that it is loaded";
    host.join();
    EXPECT_EQ(numberOnTarget(), kWhite) << "and keeps showing";
}
