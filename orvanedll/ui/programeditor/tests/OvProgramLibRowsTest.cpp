// The program library's rows and item commands on the real media library
// and the real content commands: which call buttons show, the pictures and
// the name label, rename with its refusals, new copies, the clipboard and
// deleting folders.
#include "ProgramLibraryTestSupport.h"

#include "../../../stage/tests/StageTestSupport.h"
#include "OvHostStageRegistry.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"

#include "ui/mainwindow/OvLineEdit.h"

#include "shell/OvShortCutHandler.h"
#include "support/OvOpeningFacade.h"
#include "support/OvProgramFilePack.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QTest>

using namespace ProgramLibraryTest;

namespace {

struct ButtonCase
{
    int dataType;
    int invokeType;
    bool push, insert, revoke;
};

QString shownButtons(OvProgreamListDispItem *row)
{
    QString shown;
    if (row->callButton()->isVisibleTo(row))
        shown += QStringLiteral("push ");
    if (row->insertButton()->isVisibleTo(row))
        shown += QStringLiteral("insert ");
    if (row->revokeButton()->isVisibleTo(row))
        shown += QStringLiteral("revoke ");
    return shown.trimmed();
}

} // namespace

struct ProgramLibRowsTest : PageTest
{
};

TEST_F(ProgramLibRowsTest, ProgramsOffTheStageShowTheButtonOfTheirInvokeType)
{
    const ButtonCase cases[] = {
        {PPDT_Program, PPIT_MainProgram, true, false, false},
        {PPDT_Program, PPIT_Insert, false, true, false},
        {PPDT_SubProgram, PPIT_MainProgram, true, false, false},
        {PPDT_SubProgram, PPIT_Insert, false, true, false},
    };
    int n = 0;
    for (const ButtonCase &c : cases)
        program(QStringLiteral("p%1").arg(n++), first, c.dataType, c.invokeType);
    showFolders();
    n = 0;
    for (const ButtonCase &c : cases) {
        OvProgreamListDispItem *shown = row(dynamic_cast<OvMediaItemBase *>(first->childAt(n++)));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->callButton()->isVisibleTo(shown), c.push) << c.dataType << c.invokeType;
        EXPECT_EQ(shown->insertButton()->isVisibleTo(shown), c.insert) << c.dataType << c.invokeType;
        EXPECT_EQ(shown->revokeButton()->isVisibleTo(shown), c.revoke) << c.dataType << c.invokeType;
        EXPECT_TRUE(shown->callButton()->isEnabled());
        EXPECT_TRUE(shown->insertButton()->isEnabled());
    }
}

TEST_F(ProgramLibRowsTest, AnInvokeTypeCommandSwitchesTheShownButton)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    showFolders();
    OvProgreamListDispItem *shown = row(item);
    EXPECT_EQ(shownButtons(shown), QStringLiteral("push"));
    shown->menuFunc(OvProgramLibItemWidget::InsertTypeCommand);
    EXPECT_EQ(item->invokeType(), PPIT_Insert);
    EXPECT_EQ(shownButtons(shown), QStringLiteral("insert"));
    shown->menuFunc(OvProgramLibItemWidget::CallTypeCommand);
    EXPECT_EQ(shownButtons(shown), QStringLiteral("push"));
}

TEST_F(ProgramLibRowsTest, UsingAndKvPicturesFollowTheirTables)
{
    const QString root = QStringLiteral(":/project/Resources/project/");
    EXPECT_EQ(OvProgreamListDispItem::usingPicture(1 | 8), root + QStringLiteral("icon_yubianshishi.png"));
    EXPECT_EQ(OvProgreamListDispItem::usingPicture(4), root + QStringLiteral("icon_shishi.png"));
    EXPECT_EQ(OvProgreamListDispItem::usingPicture(2), root + QStringLiteral("icon_yubian.png"));
    EXPECT_EQ(OvProgreamListDispItem::usingPicture(0), QString());
    for (const QString &picture : {root + QStringLiteral("icon_shishi.png"), root + QStringLiteral("icon_yubian.png"),
                                   root + QStringLiteral("btn_diaoyong_dis_nor_hot_pre.png")})
        EXPECT_FALSE(QPixmap(picture).isNull()) << picture.toStdString();
    EXPECT_STREQ(OvProgreamListDispItem::kvPicture(-1), "");
    EXPECT_STREQ(OvProgreamListDispItem::kvPicture(1), ":/control/Resources/control/icon_greenzhukv.png");
    EXPECT_EQ(OvProgreamListDispItem::kvPicture(5), nullptr);

    OvPrePlanMediaItem *kv = program(QStringLiteral("KV"), mainKv);
    showFolders();
    OvProgreamListDispItem *shown = row(kv);
    shown->menuFunc(OvProgramLibItemWidget::RedKeyCommand);
    EXPECT_EQ(kv->kvShortcut(), 0);
    EXPECT_EQ(shown->kvLabel()->property("picture").toString(), QStringLiteral(":/control/Resources/control/icon_redzhukv.png"));
    EXPECT_FALSE(shown->kvLabel()->pixmap(Qt::ReturnByValue).isNull());
    shown->menuFunc(OvProgramLibItemWidget::RedKeyCommand + 9);
    EXPECT_EQ(kv->kvShortcut(), 0);
}

TEST_F(ProgramLibRowsTest, TheNameLabelNumbersFolderAndItem)
{
    program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *b = program(QStringLiteral("B"), first);
    showFolders();
    // The main-KV folder is the library's first child.
    EXPECT_EQ(row(b)->nameLabel()->text(), QStringLiteral("2.2  B"));
    EXPECT_EQ(row(b)->nameLabel()->toolTip(), QStringLiteral("B"));
    EXPECT_EQ(folderWidget(first)->nameLabel()->text(), QStringLiteral("2  节目-文件夹1"));
}

TEST_F(ProgramLibRowsTest, RenameRefusesEmptyAndTakenNamesAndRunsTheRenameCommand)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    program(QStringLiteral("Other"), second);
    showFolders();
    OvProgreamListDispItem *shown = row(item);
    const auto rename = [&](const QString &text) {
        shown->beginRename();
        EXPECT_FALSE(page->shortcutHandler()->find(QStringLiteral("Enter"))->shortcut->isEnabled());
        shown->nameEditor()->setText(text);
        emit shown->nameEditor()->editingFinished();
        // The commit comes after its delay and any box it shows is answered.
        OvTest::turnEventsUntil([this] { return page->shortcutHandler()->find(QStringLiteral("Enter"))->shortcut->isEnabled(); },
                                10000);
        EXPECT_TRUE(page->shortcutHandler()->find(QStringLiteral("Enter"))->shortcut->isEnabled());
        EXPECT_FALSE(shown->nameEditor()->isVisibleTo(shown));
    };
    QStringList titles;
    OvDialogAutoAnswer answers;
    for (int i = 0; i < 2; ++i)
        answers.run([&titles](QWidget *dialog) {
            titles << MediaLibraryWidgetsTest::dialogTitle(dialog);
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
    rename(QStringLiteral("   "));
    rename(QStringLiteral("Other"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("节目名称不能为空"), QStringLiteral("节目名称重复")}));
    EXPECT_EQ(item->name(), QStringLiteral("Show"));
    rename(QStringLiteral("  Finale "));
    EXPECT_EQ(item->name(), QStringLiteral("Finale"));
    EXPECT_EQ(shown->nameLabel()->text(), QStringLiteral("2.1  Finale"));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProgramLibRowsTest, ANewCopyTakesTheNextFreeCopyNameAndNoCloneSource)
{
    OvPrePlanMediaItem *show = program(QStringLiteral("Show"), first);
    program(QStringLiteral("Show副本-1"), first);
    showFolders();
    row(show)->menuFunc(OvProgramLibItemWidget::NewCopyCommand);
    runPosted();
    EXPECT_EQ(namesIn(first), (QStringList{QStringLiteral("Show"), QStringLiteral("Show副本-1"), QStringLiteral("Show副本-2")}));
    auto *copy = dynamic_cast<OvPrePlanMediaItem *>(first->childAt(2));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->cloneSource(), nullptr);
    EXPECT_EQ(copy->prePlanRecord()->cloneFrom, QStringLiteral("{nullptr_guid}"));
}

TEST_F(ProgramLibRowsTest, CutOfOnlyTheMainKvFolderKeepsTheClipboard)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("A"), first);
    showFolders();
    page->setClipboard(OvProgramLibItemWidget::CopyMode, {item->safeId()});
    folderWidget(mainKv)->setFolderSelected(true);
    folderWidget(mainKv)->menuFunc(OvProgramLibItemWidget::CutCommand);
    EXPECT_EQ(page->clipboard().value(OvProgramLibItemWidget::CopyMode), QStringList{item->safeId()});
    EXPECT_FALSE(page->clipboard().contains(OvProgramLibItemWidget::CutMode));
}

TEST_F(ProgramLibRowsTest, PasteMovesOnlyNodesOfTheTargetsSideAndEmptiesTheClipboard)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *kv = program(QStringLiteral("KV"), mainKv);
    showFolders();
    selectRows({a});
    row(a)->menuFunc(OvProgramLibItemWidget::CutCommand);
    page->setClipboard(OvProgramLibItemWidget::CopyMode, {kv->safeId()});
    // The main-KV item's id is probed as a group first: that probe must not
    // unregister it.
    EXPECT_TRUE(folderWidget(second)->menuEnabled(OvProgramLibItemWidget::PasteCommand));
    EXPECT_EQ(OvSafeObject::castGet<OvMediaGroup>(kv->safeId()), nullptr);
    EXPECT_EQ(OvSafeObject::castGet<OvPrePlanMediaItem>(kv->safeId()), kv);
    folderWidget(second)->menuFunc(OvProgramLibItemWidget::PasteCommand);
    runPosted();
    EXPECT_EQ(a->parent(), second);
    EXPECT_EQ(kv->parent(), mainKv);
    EXPECT_EQ(namesIn(second), QStringList{QStringLiteral("A")}) << "the main-KV item is not copied over";
    EXPECT_TRUE(page->clipboard().isEmpty());
}

TEST_F(ProgramLibRowsTest, PasteIsDisabledWhereTheClipboardHoldsOnlyTheOtherSide)
{
    OvPrePlanMediaItem *kv = program(QStringLiteral("KV"), mainKv);
    showFolders();
    page->setClipboard(OvProgramLibItemWidget::CopyMode, {kv->safeId(), QStringLiteral("{no-such-id}")});
    EXPECT_FALSE(folderWidget(first)->menuEnabled(OvProgramLibItemWidget::PasteCommand));
    EXPECT_TRUE(folderWidget(mainKv)->menuEnabled(OvProgramLibItemWidget::PasteCommand));
}

TEST_F(ProgramLibRowsTest, AFolderIsDeletedOnlyBesideTwoOthersAndAfterTheQuestion)
{
    program(QStringLiteral("A"), second);
    OvMediaGroup *third = folder(QStringLiteral("节目-文件夹3"));
    showFolders();
    OvDialogAutoAnswer answers;
    const QString secondId = second->safeId();
    // Four folders: the main-KV folder is never deleted.
    folderWidget(mainKv)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    EXPECT_EQ(answers.answered(), 0);
    answers.clickButton(QStringLiteral("否"));
    folderWidget(second)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    EXPECT_TRUE(OvSafeObject::castGet<OvMediaGroup>(secondId));
    answers.clickButton(QStringLiteral("是"));
    folderWidget(second)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    runPosted();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_FALSE(OvSafeObject::castGet<OvMediaGroup>(secondId));
    // Three folders left: the empty one goes without a question, then two
    // remain and nothing more is deleted.
    folderWidget(third)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    runPosted();
    EXPECT_EQ(programs->childCount(), 2);
    folderWidget(first)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    EXPECT_EQ(programs->childCount(), 2);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProgramLibRowsTest, FolderHeightsFollowTheRowsAndTheOpenFlag)
{
    for (const char *name : {"A", "B", "C"})
        program(QString::fromLatin1(name), first);
    showFolders();
    OvProgramListItemWidget *widget = folderWidget(first);
    const int head = OvProgramListItemWidget::headHeight;
    EXPECT_EQ(folderHeight(widget), 3 * 32 + head + 2);
    widget->setExpanded(false);
    EXPECT_EQ(folderHeight(widget), head);
    widget->setExpanded(true);
    for (OvMediaNode *child : QList<OvMediaNode *>(first->children()))
        widget->removeRow(child);
    EXPECT_EQ(folderHeight(widget), head);
    EXPECT_TRUE(widget->rowEntries().isEmpty());
}

TEST_F(ProgramLibRowsTest, AGroupAnnouncedTwiceIsShownOnce)
{
    program(QStringLiteral("A"), first);
    showFolders();
    showFolders();
    page->addMediaNode(first->childAt(0));
    EXPECT_EQ(page->folderWidgets().size(), 3);
    EXPECT_EQ(page->folderList()->count(), 3 + 1) << "three heads and one row";
    EXPECT_EQ(folderWidget(first)->rows().size(), 1);
}

TEST_F(ProgramLibRowsTest, CallAndInsertOpenThePrePlanOnTheStageOfTheWorkMode)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    showFolders();
    if (!useRealStages())
        GTEST_SKIP() << "no player core";
    OvOpeningFacade facade;
    OvProgreamListDispItem *shown = row(item);
    ASSERT_TRUE(OvProgreamListDispItem::workModeStage());
    shown->callButton()->click();
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    item->setInvokeType(PPIT_Insert);
    shown->onInvokeTypeChanged();
    shown->insertButton()->click();
    EXPECT_EQ(facade.calls, (QStringList{QStringLiteral("%1 %2 0 0").arg(item->guid(), OvStageItem::preeditGuid),
                                         QStringLiteral("%1 %2 1 0").arg(item->guid(), OvStageItem::realOutputGuid)}));
    // Return opens the one selected row the same way as an insert.
    shown->entry()->setSelected(true);
    emit folderWidget(first)->pageList()->itemClicked(shown->entry());
    page->runShortcut(QStringLiteral("Enter"));
    EXPECT_EQ(facade.calls.value(2), QStringLiteral("%1 %2 1 0").arg(item->safeId(), OvStageItem::realOutputGuid));
    OvStageManager::instance()->setImplementation({});
}

TEST_F(ProgramLibRowsTest, DeleteAndCutAndPasteWorkFromTheKeys)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *b = program(QStringLiteral("B"), first);
    showFolders();
    const auto click = [this](OvPrePlanMediaItem *item) {
        row(item)->entry()->setSelected(true);
        emit folderWidget(dynamic_cast<OvMediaGroup *>(item->parent()))->pageList()->itemClicked(row(item)->entry());
    };
    click(b);
    page->runShortcut(QStringLiteral("Ctrl+X"));
    EXPECT_EQ(page->clipboard().value(OvProgramLibItemWidget::CutMode), QStringList{b->safeId()});
    folderWidget(second)->setFolderSelected(true);
    folderWidget(first)->deselectRowsExcept(nullptr);
    page->runShortcut(QStringLiteral("Ctrl+V"));
    EXPECT_EQ(b->parent(), second);
    folderWidget(second)->setFolderSelected(false);
    click(a);
    const QString aId = a->safeId();
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("是"));
    page->runShortcut(QStringLiteral("Delete"));
    runPosted();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_FALSE(manager.itemById(aId));
}

TEST_F(ProgramLibRowsTest, ARowTurnsRedWhileItsPrePlanPlaysBrokenMedia)
{
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    layer.setValue(QStringLiteral("guid"), createGuid());
    layer.appendChild(OvTest::programFilePack(clip, PointRect()));
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    layers.appendChild(layer);
    OvDataPack programPack = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Show"), {});
    programPack.appendChild(layers);
    OvDataPack element;
    element.setName("PrePlan");
    element.setValue("name", QStringLiteral("Show"));
    element.setValue("guid", createGuid());
    element.setValue("dataType", 1);
    element.appendChild(programPack);
    auto *item = dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(first, element));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->fileCount(), 1);
    showFolders();
    clip->setSourceState(SS_Missing);
    OvMsgEngine::instance()->sendPointer(OvProgreamListDispItem::mediaStateMessage, static_cast<void *>(item), false);
    EXPECT_TRUE(row(item)->isShownRed());
    EXPECT_EQ(row(item)->nameLabel()->property("brokenMedia").toBool(), true);
    clip->setSourceState(SS_Present);
    OvMsgEngine::instance()->sendPointer(OvProgreamListDispItem::mediaStateMessage, static_cast<void *>(item), false);
    EXPECT_FALSE(row(item)->isShownRed());
}

TEST_F(ProgramLibRowsTest, RowsAreMadeWhenTheyComeIntoViewOrAreAskedFor)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *b = program(QStringLiteral("B"), first);
    program(QStringLiteral("C"), second);
    showFolders();
    OvProgramListItemWidget *open = folderWidget(first);
    OvProgramListItemWidget *closed = folderWidget(second);
    closed->setExpanded(false);
    EXPECT_EQ(open->rowCount(), 2);
    EXPECT_TRUE(open->madeRows().isEmpty()) << "a page not on show makes no row";
    // An entry without its row still follows its item's visibility.
    b->setVisible(false);
    EXPECT_TRUE(open->rowEntries().at(1)->isHidden());
    b->setVisible(true);
    EXPECT_FALSE(open->rowEntries().at(1)->isHidden());

    page->show();
    runPosted();
    EXPECT_EQ(open->madeRows().size(), 2);
    EXPECT_TRUE(closed->madeRows().isEmpty()) << "a closed folder makes none";
    EXPECT_EQ(open->madeRows().first()->item(), a);
    EXPECT_EQ(open->madeRows().first()->nameLabel()->text(), QStringLiteral("2.1  A"));
    // Asked for, a row is made at once with its state.
    ASSERT_EQ(closed->rows().size(), 1);
    EXPECT_EQ(closed->rows().first()->nameLabel()->text(), QStringLiteral("3.1  C"));
}
