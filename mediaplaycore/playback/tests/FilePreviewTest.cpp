// Preview mode: an opened video switched to a still picture is reopened on the
// picture at the position it had, and switched back it reopens on the video at
// the remembered position. A play list's switch may leave the reopen to the
// list.
#include "FileTestSupport.h"

using namespace FileTest;

namespace {

constexpr int kPictureNumber = (1 << kBits) - 1;  // an all-white picture reads as every bar set

class FilePreview : public PlayingFile {
protected:
    void SetUp() override
    {
        PlayingFile::SetUp();
        picture = dir.filePath("preview.png");
        ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", QString("color=white:size=%1x%2").arg(kWidth).arg(kHeight),
                                          "-frames:v", "1", picture}));
        file->SetDefaultPreviewPicture(picture.toStdWString());
    }
    // Frames until the file is open again, back at its position and showing number.
    bool settlesShowing(int number)
    {
        return framesUntil([&] {
            return file->ReopenState() == 0 && file->LoadState() == FILE_LOAD_OPENED && file->pendingCount() == 0
                && state() != PS_SEEKING && numberOnTarget() == number;
        });
    }
    void openAt1020()
    {
        open(50);
        ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
        ASSERT_EQ(file->Seek(1020, 0), S_OK);
        ASSERT_TRUE(settlesShowing(25)) << "1020 ms is in frame 25";
    }
    QString picture;
};

} // namespace

TEST_F(FilePreview, ThePictureReplacesTheVideoAtItsPositionAndTheVideoComesBackThere)
{
    openAt1020();
    const int64_t before = position();
    ASSERT_GE(before, 1000);

    ASSERT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_DEFAULT_PICTURE), S_OK);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENING) << "closed and opened again at once";
    ASSERT_TRUE(settlesShowing(kPictureNumber)) << "shown " << numberOnTarget() << " reopen " << file->ReopenState();
    EXPECT_EQ(position(), before) << "the picture took over the video's position";

    ASSERT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_MEDIA), S_OK);
    ASSERT_TRUE(settlesShowing(25)) << "shown " << numberOnTarget() << " at " << position();
    EXPECT_GE(position(), 1000);
    EXPECT_LE(position(), 1020);
}

TEST_F(FilePreview, TheSameModeAgainOrAClosedFileDoesNotReopen)
{
    ASSERT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_DEFAULT_PICTURE), S_OK);
    EXPECT_EQ(file->ReopenState(), 0) << "nothing open yet: the mode is only recorded";
    const QString clip = dir.filePath("numbers50.mp4");
    ASSERT_TRUE(makeNumberedClip(clip, 50));
    ASSERT_EQ(file->OpenFile(clip.toStdWString().c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(settlesShowing(kPictureNumber)) << "opened on the picture from the start";
    ASSERT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_DEFAULT_PICTURE), S_OK);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED) << "same mode: left open";
    EXPECT_EQ(file->SetVideoPreviewMode(3), E_INVALIDARG);
}

TEST_F(FilePreview, AnotherThreadsSwitchIsRecordedAtOnceAndMadeOnTheRenderThread)
{
    openAt1020();
    std::thread([&] { EXPECT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_CUSTOM_PICTURE), S_OK); }).join();
    int32_t mode = -1;
    EXPECT_EQ(file->GetVideoPreviewMode(&mode), S_OK);
    EXPECT_EQ(mode, PREVIEW_MODE_CUSTOM_PICTURE) << "the requested mode answers before the switch ran";
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED);
    // No picture of its own: the custom mode falls back to the default picture.
    ASSERT_TRUE(settlesShowing(kPictureNumber));
}

TEST_F(FilePreview, AListsSwitchWithoutReopenClosesAndTheNextOpenRestoresThePosition)
{
    openAt1020();
    const int64_t before = position();
    ASSERT_EQ(file->SetVideoPreviewModeForPlayList(PREVIEW_MODE_DEFAULT_PICTURE, false), S_OK);
    ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }));
    EXPECT_EQ(file->ReopenState(), 3) << "closed, waiting for the list to open it";
    for (int k = 0; k < 5; ++k)
        frame();
    EXPECT_EQ(file->LoadState(), FILE_LOAD_CLOSED) << "the file does not open itself";
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(settlesShowing(kPictureNumber));
    EXPECT_EQ(position(), before);
}

TEST_F(FilePreview, APictureOpenedInPlaceOfTheVideoLastsTheItemsPass)
{
    const PLAY_PROPERTY pass{0, 0, 0, 2500, 0, 0, 0, 0, 1, 0, 1.0f};  // the clip itself lasts 2000 ms
    setProperty(pass);
    frame();
    ASSERT_EQ(file->SetVideoPreviewMode(PREVIEW_MODE_DEFAULT_PICTURE), S_OK);
    const QString clip = dir.filePath("numbers50.mp4");
    ASSERT_TRUE(makeNumberedClip(clip, 50));
    ASSERT_EQ(file->OpenFile(clip.toStdWString().c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(settlesShowing(kPictureNumber));
    int64_t duration = -1;
    ASSERT_EQ(file->GetDuration(&duration), S_OK);
    EXPECT_EQ(duration, 2500);
}
