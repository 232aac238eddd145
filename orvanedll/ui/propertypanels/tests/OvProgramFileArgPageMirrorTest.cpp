// The program-file page's mirror section on a real file of a real program:
// it starts folded, each switch relays the base setting's mirror mask with
// both flags as the page shows them, the command gives them to the file,
// and the restore releases both switches in one command.
#include "ProgramFileArgPageTestSupport.h"

#include "widgets/OvToolButton.h"

namespace ProgramFileArgPageMirrorCases {

using namespace ProgramFileArgPageTest;

constexpr qint64 mirrorMask = 0x8000;

struct MirrorSectionTest : ArgPageTest
{
    void SetUp() override
    {
        ArgPageTest::SetUp();
        if (!player)
            return;
        video = addMedia(QStringLiteral("clip"), MT_Video);
        ASSERT_TRUE(video);
    }
    OvMediaItemBase *video = nullptr;
};

TEST_F(MirrorSectionTest, EachSwitchSendsBothFlagsAndTheRestoreReleasesThemInOneCommand)
{
    OvProgramFileItem *clip = place(video);
    bind(clip);
    ASSERT_TRUE(ui().frame_HSLAA_2->isVisible());
    EXPECT_FALSE(ui().frame_3->isVisible()) << "the section starts folded";
    ui().btn_FoldMirror->click();
    ASSERT_TRUE(ui().checkBox_H->isVisible());

    ui().checkBox_H->click();
    QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, mirrorMask);
    EXPECT_TRUE(sent[0].record.hMirror);
    EXPECT_FALSE(sent[0].record.vMirror);
    EXPECT_TRUE(clip->record().hMirror) << "the command gave the file its mirror";

    ui().checkBox_V->click();
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_TRUE(sent[0].record.hMirror) << "the other switch keeps its state";
    EXPECT_TRUE(sent[0].record.vMirror);

    ui().btn_RestoreMirror->click();
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_FALSE(sent[0].record.hMirror);
    EXPECT_FALSE(sent[0].record.vMirror);
    EXPECT_FALSE(clip->record().hMirror || clip->record().vMirror);
    EXPECT_FALSE(ui().checkBox_H->isChecked() || ui().checkBox_V->isChecked());

    ui().btn_RestoreMirror->click();
    EXPECT_TRUE(takeSent().isEmpty()) << "nothing to restore sends nothing";
}

TEST_F(MirrorSectionTest, ABoundFileShowsItsSavedMirror)
{
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) { r.vMirror = true; });
    bind(clip);
    EXPECT_FALSE(ui().checkBox_H->isChecked());
    EXPECT_TRUE(ui().checkBox_V->isChecked());
    EXPECT_TRUE(takeSent().isEmpty()) << "showing a file sends nothing";
}

} // namespace ProgramFileArgPageMirrorCases
