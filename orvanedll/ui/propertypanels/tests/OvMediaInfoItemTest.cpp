// The pre-plan file list: rows built from the pre-plan's files (main file
// first, no row for an unknown media), what each menu entry does to the
// records, sent in one pre-plan command and stored by it, the clone rule,
// the main-file refusal, the jump targets, and what a row shows.
#include "PropertyPanelsTestSupport.h"

#include "ui/propertypanels/OvMediaInfoItem.h"
#include "ui/propertypanels/OvMediaInfoWidget.h"
#include "ui/propertypanels/OvPrePlanInfoPage.h"

#include "commands/MediaRename.h"
#include "commands/OvUserCallerImpl.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandManager.h"
#include "menus/OvDynamicMenu.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

namespace MediaInfoItemCases {

using namespace PropertyPanelsTest;

struct FileListTest : PanelTest
{
    void SetUp() override
    {
        PanelTest::SetUp();
        video = addMedia(QStringLiteral("clip"), MT_Video);
        still = addMedia(QStringLiteral("still"), MT_Picture);
        ASSERT_TRUE(video && still);
    }
    void show(OvPrePlanMediaItem *cue)
    {
        OvMsgEngine::instance()->sendPointer(OvPrePlanInfoPage::ItemSelected, static_cast<void *>(cue), false);
    }
    // Chooses the entry in the row's context menu as the page builds it,
    // then lets the posted command run and the page rebuild its rows.
    void choose(int row, int id)
    {
        ASSERT_LT(row, page.fileRows().size());
        std::unique_ptr<OvDynamicMenu> menu(page.buildFileMenu(page.fileRows()[row]));
        menu->refreshItems();
        QAction *action = menu->actionOf(id);
        ASSERT_TRUE(action) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        turn();
    }
    QList<std::shared_ptr<st_ProgramFileInfoStru>> stored(OvPrePlanMediaItem *cue) const { return cue->programFiles(); }

    OvMediaItemBase *video = nullptr;
    OvMediaItemBase *still = nullptr;
    OvPrePlanInfoPage page;
};

TEST_F(FileListTest, RowsFollowTheFilesWithTheMainFileFirst)
{
    FileSpec gone;
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video}, gone, {still, 4, 0, {}, true}});
    show(cue);
    ASSERT_EQ(page.fileRows().size(), 2) << "an unknown media gets no row";
    EXPECT_EQ(page.fileList()->count(), 2);
    EXPECT_EQ(page.fileRows()[0]->record().resourceid, still->safeId()) << "the main file comes first";
    EXPECT_EQ(page.fileRows()[1]->record().resourceid, video->safeId());
    EXPECT_EQ(page.fileRows()[0]->content()->nameLabel()->text(), still->name());
}

TEST_F(FileListTest, EachEntryChangesTheRecordsAndTheCommandStoresThem)
{
    const struct
    {
        const char *what;
        QList<FileSpec> files;
        int row;
        int id;
        QList<int> endModes;
        QList<int> playModes;
    } cases[] = {
        {"loop", {{video, 0, 2}}, 0, OvMediaInfoItem::LoopAction, {4}, {0}},
        {"stop a looping video plays it once", {{video, 4, 0}}, 0, OvMediaInfoItem::StopAction, {0}, {2}},
        {"stop a looping picture plays it for its time", {{still, 4, 0}}, 0, OvMediaInfoItem::StopAction, {0}, {1}},
        {"freeze", {{video, 4, 0}}, 0, OvMediaInfoItem::FreezeAction, {1}, {2}},
        {"next pre-plan resets the other jump", {{video, 4, 0}, {still, 3, 1}}, 0,
         OvMediaInfoItem::NextPrePlanAction, {2, 4}, {2, 0}},
        {"clones change together", {{video, 4, 0, QStringLiteral("{c1}")}, {video, 4, 0, QStringLiteral("{c1}")}}, 0,
         OvMediaInfoItem::StopAction, {0, 0}, {2, 2}},
        {"no clones, one row", {{video, 4, 0}, {video, 4, 0}}, 0, OvMediaInfoItem::StopAction, {0, 4}, {2, 0}},
    };
    for (const auto &test : cases) {
        OvPrePlanMediaItem *cue = prePlan(QString::fromLatin1(test.what), test.files);
        show(cue);
        choose(test.row, test.id);
        const auto files = stored(cue);
        ASSERT_EQ(files.size(), test.endModes.size()) << test.what;
        QList<int> endModes, playModes;
        for (const auto &file : files) {
            endModes << file->endMode;
            playModes << file->playMode;
        }
        EXPECT_EQ(endModes, test.endModes) << test.what;
        EXPECT_EQ(playModes, test.playModes) << test.what;
        EXPECT_EQ(page.fileRows().size(), test.endModes.size()) << test.what << ": rows rebuilt after 1708";
    }
}

TEST_F(FileListTest, TheLoopEntryIsCheckedByThePlayModeAlone)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video, 0, 2}});
    show(cue);
    choose(0, OvMediaInfoItem::LoopAction);
    OvMediaInfoItem *row = page.fileRows().value(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isMenuItemChecked(OvMediaInfoItem::LoopAction));
    for (int id : {OvMediaInfoItem::FreezeAction, OvMediaInfoItem::StopAction, OvMediaInfoItem::NextPrePlanAction,
                   OvMediaInfoItem::ChosenPrePlanMenu})
        EXPECT_FALSE(row->isMenuItemChecked(id)) << id;
}

TEST_F(FileListTest, UnmutingOneFileMutesTheOthersInOneSoundMode)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("AudioMode"), 0);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video, 4, 0, {}, false, false}, {video}, {video}});
    show(cue);
    choose(0, OvMediaInfoItem::MuteAction);
    auto files = stored(cue);
    EXPECT_TRUE(files[0]->enableaudio);
    EXPECT_FALSE(files[1]->enableaudio);
    EXPECT_FALSE(files[2]->enableaudio);
    // Muting touches no other file.
    OvPrePlanMediaItem *second = prePlan(QStringLiteral("second"), {{video}, {video}});
    show(second);
    choose(0, OvMediaInfoItem::MuteAction);
    files = stored(second);
    EXPECT_FALSE(files[0]->enableaudio);
    EXPECT_TRUE(files[1]->enableaudio);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("AudioMode"));
}

TEST_F(FileListTest, ContinuationFollowsClonesAndTheButton)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video, 4, 0, QStringLiteral("{c}")},
                                                             {video, 4, 0, QStringLiteral("{c}")}, {still}});
    show(cue);
    choose(0, OvMediaInfoItem::ContinueAction);
    auto files = stored(cue);
    EXPECT_TRUE(files[0]->continueProgress);
    EXPECT_TRUE(files[1]->continueProgress);
    EXPECT_FALSE(files[2]->continueProgress);
    page.fileRows()[2]->content()->continueButton()->click();
    turn();
    files = stored(cue);
    EXPECT_TRUE(files[2]->continueProgress) << "the row's own button sends the list too";
    EXPECT_TRUE(page.fileRows()[2]->isMenuItemChecked(OvMediaInfoItem::ContinueAction));
}

TEST_F(FileListTest, TheMainFileMovesUnlessAFileSwitchesToAPrePlan)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video, 4, 0, {}, true}, {still}});
    show(cue);
    ASSERT_EQ(page.fileRows()[1]->record().resourceid, still->safeId());
    EXPECT_EQ(page.fileRows()[1]->recordsToSend().first().resourceid, video->safeId());
    choose(1, OvMediaInfoItem::MainFileAction);
    auto files = stored(cue);
    EXPECT_FALSE(files[0]->mainfile);
    EXPECT_TRUE(files[1]->mainfile);
    EXPECT_EQ(page.fileRows()[0]->record().resourceid, still->safeId()) << "the new main file shows first";

    OvPrePlanMediaItem *jumping = prePlan(QStringLiteral("jumping"), {{video, 2, 2}, {still}});
    show(jumping);
    int posted = 0;
    OvUserCallerImpl::instance()->setPostObserver([&posted](const OvCMD::CommandPtr &) { ++posted; });
    OvDialogAutoAnswer answers;
    QString warning;
    answers.run([&warning](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            warning += label->text();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    const int second = page.fileRows()[0]->record().resourceid == still->safeId() ? 0 : 1;
    choose(second, OvMediaInfoItem::MainFileAction);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_TRUE(warning.contains(QStringLiteral("已设置预案跳转文件，不支持设置其它文件为主文件"))) << warning.toStdString();
    for (const auto &file : stored(jumping))
        if (file->resourceid == still->safeId()) {
            EXPECT_FALSE(file->mainfile) << "the refused file did not become the main file";
        }
    EXPECT_EQ(posted, 0) << "a refused choice sends nothing";
    OvUserCallerImpl::instance()->setPostObserver({});
}

TEST_F(FileListTest, AChoiceThatChangesNothingSendsNothing)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video, 4, 0, {}, true}, {still}});
    show(cue);
    int posted = 0;
    OvUserCallerImpl::instance()->setPostObserver([&posted](const OvCMD::CommandPtr &) { ++posted; });
    for (int id : {OvMediaInfoItem::MainFileAction, OvMediaInfoItem::LoopAction, OvMediaInfoItem::FromStartAction})
        choose(0, id);
    EXPECT_EQ(posted, 0) << "the main file again, loop on a looping file, from the start again";
    choose(0, OvMediaInfoItem::StopAction);
    EXPECT_EQ(posted, 1);
    OvUserCallerImpl::instance()->setPostObserver({});
}

TEST_F(FileListTest, JumpTargetsPastTheOldIdRangeKeepTheirPrePlan)
{
    constexpr int count = 1300;
    QList<OvPrePlanMediaItem *> targets;
    for (int index = 0; index < count; ++index)
        targets.append(prePlan(QStringLiteral("t%1").arg(index), {}));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video}, {still, 3, 1}});
    show(cue);
    std::unique_ptr<OvDynamicMenu> menu(page.buildEndModeMenu(page.fileRows()[0]));
    menu->refreshItems();
    const int id = OvMediaInfoItem::firstTargetAction + 1290;
    QAction *action = menu->actionOf(id);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), QStringLiteral("演出-t1290"));
    EXPECT_TRUE(action->isVisible());
    action->trigger();
    turn();
    const auto files = stored(cue);
    EXPECT_EQ(files[0]->endMode, 3);
    EXPECT_EQ(files[0]->nextPlayResourceId, targets[1290]->safeId());
    EXPECT_EQ(files[0]->playMode, 2) << "a looping video plays once before the switch";
    EXPECT_EQ(files[1]->endMode, 4) << "the other jump went back to loop";
    OvMediaInfoItem *row = page.fileRows()[0]->record().resourceid == video->safeId() ? page.fileRows()[0]
                                                                                        : page.fileRows()[1];
    std::unique_ptr<OvDynamicMenu> again(page.buildEndModeMenu(row));
    EXPECT_TRUE(row->isMenuItemChecked(id));
    EXPECT_EQ(row->content()->endModeButton()->toolTip(), QStringLiteral("切换到:t1290"));
}

TEST_F(FileListTest, RowsShowNamesByCharactersAndTheCutPlayTime)
{
    OvMediaItemBase *longName = addMedia(QStringLiteral("第一场开场视频素材的完整长名称版本"), MT_Video);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{longName}});
    auto file = cue->programFiles().first();
    file->enableTimeCut = true;
    file->starttime = 5000;
    file->endtime = 65000;
    cue->updateFileRecord(file->guid, *file);
    show(cue);
    OvMediaInfoWidget *content = page.fileRows()[0]->content();
    EXPECT_EQ(content->nameLabel()->text(), QStringLiteral("第一场开场视频素材的完整长名称...")) << "15 characters";
    EXPECT_EQ(content->nameLabel()->toolTip(), longName->name());
    EXPECT_EQ(content->playTimeLabel()->toolTip(), QStringLiteral("00:01:00"));
    EXPECT_EQ(content->shownThumbnail().width() <= 48 && content->shownThumbnail().height() <= 28, true);
}

TEST_F(FileListTest, ARenamedMediaShowsItsNewNameInItsRow)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video}, {still}});
    show(cue);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::Rename>(video->safeId(), QStringLiteral("opening")));
    turn();
    EXPECT_EQ(page.fileRows()[0]->content()->nameLabel()->text(), QStringLiteral("opening"));
    EXPECT_EQ(page.fileRows()[1]->content()->nameLabel()->text(), still->name()) << "the other row keeps its name";
}

TEST_F(FileListTest, FreezeAndMuteAreOfferedByKind)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), {{video}, {still}});
    show(cue);
    OvMediaInfoItem *videoRow = page.fileRows()[0];
    OvMediaInfoItem *stillRow = page.fileRows()[1];
    EXPECT_TRUE(videoRow->isMenuItemVisible(OvMediaInfoItem::FreezeAction));
    EXPECT_TRUE(videoRow->isMenuItemVisible(OvMediaInfoItem::MuteAction));
    EXPECT_FALSE(stillRow->isMenuItemVisible(OvMediaInfoItem::FreezeAction));
    EXPECT_FALSE(stillRow->isMenuItemVisible(OvMediaInfoItem::MuteAction));
}

} // namespace MediaInfoItemCases
