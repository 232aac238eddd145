// The list container on a real media library: columns by group type, the
// scroll place per group, drops inside the tree through the real move
// command, files dropped on a sub-folder through the facade's import,
// renames and their refusals, double clicks, page keys on office rows, and
// rows whose item has left the library.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvPrePlanMediaListItemWidget.h"

#include "commands/MediaMoveMediaNodes.h"
#include "media/OvMediaCommands.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

using namespace MediaLibraryWidgetsTest;

namespace {

struct ColumnCase
{
    int groupType;
    bool header;
    std::array<bool, 5> shown;
};

class Columns : public ListTest, public ::testing::WithParamInterface<ColumnCase>
{
};

// Records the page turns that reach the media commands.
class PageTurns : public OvMediaCommands
{
public:
    PageTurns() { install(this); }
    ~PageTurns() override { install(nullptr); }
    bool officePrevNext(OvOfficeMedia *item, bool previous, int) override
    {
        turns.append({item, previous});
        return true;
    }
    QList<QPair<OvOfficeMedia *, bool>> turns;
};

} // namespace

TEST_P(Columns, FollowTheGroupType)
{
    const ColumnCase c = GetParam();
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("g"), c.groupType, nullptr, -1, false, true);
    showGroup(group);
    EXPECT_EQ(!tree()->header()->isHidden(), c.header) << c.groupType;
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(!tree()->isColumnHidden(column), c.shown[column]) << c.groupType << " column " << column;
}

INSTANTIATE_TEST_SUITE_P(Table, Columns,
                         ::testing::Values(ColumnCase{1, true, {true, true, true, true, true}},
                                           ColumnCase{2, true, {true, true, false, true, false}},
                                           ColumnCase{16, true, {false, true, false, false, false}},
                                           ColumnCase{128, false, {true, false, false, false, false}},
                                           ColumnCase{8, true, {true, true, true, true, true}}));

TEST_F(ListTest, PrePlanRowsHaveTheirOwnThreeColumnsWithReachableButtons)
{
    list.setTreeWidgetType(OvMediaListContainer::PrePlanRows);
    QStringList headers;
    for (int column = 0; column < tree()->columnCount(); ++column)
        headers.append(tree()->headerItem()->text(column));
    EXPECT_EQ(headers, (QStringList{QStringLiteral("  缩略图-预案"), QStringLiteral("快捷键"), QStringLiteral("操作")}));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    showGroup(prePlans);
    ASSERT_TRUE(row(cue));
    EXPECT_EQ(row(cue)->text(0), QStringLiteral("cue"));
    // The cell arrives with the first paint, in the "操作" column.
    OvTest::turnEventsFor(50);
    auto *cell = dynamic_cast<OvPrePlanMediaListItemWidget *>(row(cue))->operationCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(tree()->itemWidget(row(cue), 2), cell);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    QTest::mouseClick(cell->button(0), Qt::LeftButton);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    QTest::mouseClick(cell->button(1), Qt::LeftButton);
    EXPECT_EQ(facade.calls, (QStringList{QStringLiteral("%1 %2 0 0").arg(cue->guid(), CmdImpl::GlobalCtrl::RealStageGuid),
                                         QStringLiteral("%1 %2 1 0").arg(cue->guid(), CmdImpl::GlobalCtrl::PreeditStageGuid)}));
}

TEST_F(ListTest, EachGroupKeepsItsScrollPlace)
{
    OvMediaGroup *other = manager.createGroup(createGuid(), QStringLiteral("other"), 1, nullptr, -1, false, true);
    for (int i = 0; i < 40; ++i) {
        manager.addTimer(media, QStringLiteral("t%1").arg(i), true);
        manager.addTimer(other, QStringLiteral("o%1").arg(i), true);
    }
    showGroup(media);
    announce(other);
    OvTest::turnEventsFor(20);
    QScrollBar *bar = tree()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(7);
    list.setGroup(other, {});
    OvTest::turnEventsFor(20);
    bar->setValue(3);
    list.setGroup(media, {});
    OvTest::turnEventsFor(20);
    EXPECT_EQ(bar->value(), 7);
    list.setGroup(other, {});
    OvTest::turnEventsFor(20);
    EXPECT_EQ(bar->value(), 3);
}

TEST_F(ListTest, TheDropPlaceFollowsThePartOfTheRow)
{
    OvMediaItemBase *clip = manager.addTimer(media, QStringLiteral("clip"), true);
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    showGroup(media);
    struct Case { OvMediaNode *node; double share; int position; };
    for (const Case &c : {Case{box, 0.1, 1}, Case{box, 0.5, 2}, Case{box, 0.9, 3}, Case{clip, 0.2, 1},
                          Case{clip, 0.8, 3}}) {
        OvMediaListItemWidget *under = nullptr;
        EXPECT_EQ(list.dropPositionAt(at(c.node, c.share), &under), c.position) << c.share;
        EXPECT_EQ(under, row(c.node));
    }
    OvMediaListItemWidget *under = row(clip);
    EXPECT_EQ(list.dropPositionAt(QPoint(40, 480), &under), 0) << "below the last row";
    EXPECT_EQ(under, nullptr);
}

TEST_F(ListTest, DraggedRowsMoveThroughTheMoveCommandAndTheRowsFollow)
{
    OvMediaItemBase *a = manager.addTimer(media, QStringLiteral("a"), true);
    manager.addTimer(media, QStringLiteral("b"), true);
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    OvMediaGroup *inner = folder(QStringLiteral("inner"), box);
    OvMediaItemBase *c = manager.addTimer(media, QStringLiteral("c"), true);
    showGroup(media);
    ASSERT_EQ(treeNames(), (QStringList{"a", "b", "box", "inner", "c"}));

    // c above a, with the mark over a's top edge while it moves.
    tree()->clearSelection();
    row(c)->setSelected(true);
    QMimeData *data = OvMediaDragFormat::write({c}, OvMediaDragFormat::Source::Tree);
    EXPECT_TRUE(dragOver(at(a, 0.2), data));
    EXPECT_TRUE(list.dropMark(OvMediaListContainer::TopMark)->isVisibleTo(&list));
    EXPECT_FALSE(list.dropMark(OvMediaListContainer::BottomMark)->isVisibleTo(&list));
    dragAndDrop(at(a, 0.2), data);
    EXPECT_EQ(childNames(media), (QStringList{"c", "a", "b", "box"}));
    EXPECT_FALSE(list.dropMark(OvMediaListContainer::TopMark)->isVisibleTo(&list));
    // The rows follow and the selection comes back on timers of their own.
    OvTest::turnEventsUntil([&] {
        return treeNames() == QStringList{"c", "a", "b", "box", "inner"}
            && tree()->getSelectedItems() == QList<OvMediaListItemWidget *>{row(c)};
    });
    EXPECT_EQ(treeNames(), (QStringList{"c", "a", "b", "box", "inner"}));
    EXPECT_EQ(tree()->getSelectedItems(), QList<OvMediaListItemWidget *>{row(c)}) << "selection restored";

    // a and box into inner (box's own descendant): box stays where it is.
    tree()->clearSelection();
    row(a)->setSelected(true);
    row(box)->setSelected(true);
    dragAndDrop(at(inner, 0.5), OvMediaDragFormat::write({a, box}, OvMediaDragFormat::Source::Tree));
    EXPECT_EQ(childNames(media), (QStringList{"c", "b", "box"}));
    EXPECT_EQ(childNames(inner), QStringList{"a"});
    OvTest::turnEventsUntil([&] { return treeNames() == QStringList{"c", "b", "box", "inner", "a"}; });
    EXPECT_EQ(treeNames(), (QStringList{"c", "b", "box", "inner", "a"}));
}

TEST_F(ListTest, ADropOnEmptySpaceMovesNothingAndTheSelectionComesBack)
{
    OvMediaItemBase *a = manager.addTimer(media, QStringLiteral("a"), true);
    OvMediaItemBase *b = manager.addTimer(media, QStringLiteral("b"), true);
    showGroup(media);
    row(b)->setSelected(true);
    dragAndDrop(QPoint(40, 480), OvMediaDragFormat::write({b}, OvMediaDragFormat::Source::Tree));
    tree()->clearSelection();
    OvTest::turnEventsUntil([&] { return tree()->getSelectedItems() == QList<OvMediaListItemWidget *>{row(b)}; });
    EXPECT_EQ(tree()->getSelectedItems(), QList<OvMediaListItemWidget *>{row(b)});
    EXPECT_EQ(childNames(media), (QStringList{"a", "b"}));
    (void)a;
}

TEST_F(ListTest, PrePlanRowsAndMediaRowsNeverDropIntoTheOtherKind)
{
    OvMediaItemBase *clip = manager.addTimer(media, QStringLiteral("clip"), true);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    showGroup(media);
    QMimeData *data = OvMediaDragFormat::write({cue}, OvMediaDragFormat::Source::Tree);
    EXPECT_FALSE(dragOver(at(clip, 0.2), data));
    EXPECT_FALSE(list.dropMark(OvMediaListContainer::TopMark)->isVisibleTo(&list));
    delete data;
    list.setDragAble(false);
    data = OvMediaDragFormat::write({clip}, OvMediaDragFormat::Source::Tree);
    EXPECT_FALSE(dragOver(at(clip, 0.2), data)) << "dragging switched off";
    delete data;
}

TEST_F(ListTest, FilesDroppedOnARowInsideASubFolderAreImportedIntoThatFolder)
{
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    OvMediaItemBase *inside = manager.addTimer(box, QStringLiteral("inside"), true);
    showGroup(media);
    ASSERT_TRUE(row(inside)->treeWidget());
    QStringList paths;
    for (const char *name : {"one.mp4", "two.mp3", "three.png"})
        paths.append(file(QLatin1String(name)));
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    urls.append(QUrl(QStringLiteral("http://example.invalid/remote.mp4")));
    data->setUrls(urls);
    dragAndDrop(at(inside, 0.5), data);
    runPosted();
    settle();
    EXPECT_EQ(childNames(box), (QStringList{"inside", "one.mp4", "two.mp3", "three.png"}));
    EXPECT_EQ(childNames(media), QStringList{"box"}) << "nothing lands beside the folder";
}

TEST_F(ListTest, RenamesRunTheCommandsAndRefuseBlankNames)
{
    OvMediaItemBase *clip = manager.addTimer(media, QStringLiteral("clip.mp4"), true);
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    showGroup(media);
    const auto rename = [&](OvMediaNode *node, const QString &text) {
        tree()->setCurrentItem(row(node));
        row(node)->beginRename();
        QLineEdit *editor = openEditor();
        EXPECT_TRUE(editor);
        if (!editor)
            return QString();
        QCoreApplication::processEvents();
        const QString selected = editor->selectedText();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return selected;
    };
    EXPECT_EQ(rename(clip, QStringLiteral("  scene  ")), QStringLiteral("clip")) << "the suffix stays unselected";
    EXPECT_EQ(clip->name(), QStringLiteral("scene"));
    EXPECT_EQ(row(clip)->text(0), QStringLiteral("scene"));
    {
        RecordedCommand renames(257);
        rename(clip, QStringLiteral("scene"));
        rename(clip, QStringLiteral("   "));
        EXPECT_EQ(renames.runs, 0);
        EXPECT_EQ(row(clip)->text(0), QStringLiteral("scene"));
    }
    rename(box, QString());
    EXPECT_EQ(row(box)->text(0), QStringLiteral("box"));
    rename(box, QStringLiteral("crate"));
    EXPECT_EQ(box->name(), QStringLiteral("crate"));
}

TEST_F(ListTest, ABlankPrePlanNameIsRefusedWithTheBoxAndTheEditorOpensAgain)
{
    list.setTreeWidgetType(OvMediaListContainer::PrePlanRows);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    showGroup(prePlans);
    tree()->setCurrentItem(row(cue));
    row(cue)->beginRename();
    QLineEdit *editor = openEditor();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("  "));
    QString text;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("预案名称为空"))
                text = label->text();
        EXPECT_EQ(dialogTitle(box), QStringLiteral("另存为播放预案"));
        if (QAbstractButton *ok = OvDialogAutoAnswer::findButton(box, QStringLiteral("确认")))
            ok->click();
    });
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(row(cue)->text(0), QStringLiteral("cue"));
    EXPECT_EQ(cue->name(), QStringLiteral("cue"));
    OvTest::turnEventsUntil([&answers] { return answers.answered() != 0; }, 10000);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(text, QStringLiteral("预案名称为空"));
    OvTest::turnEventsFor(20);
    EXPECT_TRUE(openEditor()) << "the editor opens again";
}

TEST_F(ListTest, DoubleClicksOpenPrePlansOrOfferTheMediaToTheCanvas)
{
    OvMediaItemBase *clip = manager.addTimer(media, QStringLiteral("clip"), true);
    OvMediaItemBase *document =
        manager.addOfficeFile(media, QStringLiteral("doc"), MT_Word, file(QStringLiteral("doc.docx")), 16, {});
    ASSERT_TRUE(document);
    settle();
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), media);
    showGroup(media);
    OvBusRecorder bus({OvMediaListContainer::ReplaceCanvasMedia});
    const auto doubleClick = [&](OvMediaNode *node) {
        emit tree()->itemDoubleClicked(row(node), 0);
        runPosted();
    };
    doubleClick(clip);
    EXPECT_EQ(bus.ids.size(), 1);
    document->setInitState(IS_Initialising);
    doubleClick(document);
    EXPECT_EQ(bus.ids.size(), 1) << "an office document that is not ready stays off the canvas";
    document->setInitState(IS_Ready);
    doubleClick(document);
    EXPECT_EQ(bus.ids.size(), 2);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    doubleClick(cue);
    EXPECT_EQ(facade.calls, QStringList{QStringLiteral("%1 %2 0 0").arg(cue->guid(), CmdImpl::GlobalCtrl::PreeditStageGuid)});
    EXPECT_EQ(bus.ids.size(), 2);
}

TEST_F(ListTest, PageKeysTurnTheOfficeRowsPagesOnly)
{
    OvMediaItemBase *clip = manager.addTimer(media, QStringLiteral("clip"), true);
    OvMediaItemBase *document =
        manager.addOfficeFile(media, QStringLiteral("doc"), MT_Word, file(QStringLiteral("doc.docx")), 16, {});
    for (int i = 0; i < 40; ++i)
        manager.addTimer(media, QStringLiteral("t%1").arg(i), true);
    settle();
    showGroup(media);
    PageTurns pages;
    tree()->setFocus();
    tree()->setCurrentItem(row(document));
    QTest::keyClick(tree(), Qt::Key_PageDown);
    QTest::keyClick(tree(), Qt::Key_PageUp);
    ASSERT_EQ(pages.turns.size(), 2);
    EXPECT_FALSE(pages.turns[0].second);
    EXPECT_TRUE(pages.turns[1].second);
    EXPECT_EQ(static_cast<void *>(pages.turns[0].first), static_cast<void *>(dynamic_cast<OvOfficeMedia *>(document)));
    tree()->setCurrentItem(row(clip));
    const int scroll = tree()->verticalScrollBar()->value();
    QTest::keyClick(tree(), Qt::Key_PageDown);
    EXPECT_EQ(pages.turns.size(), 2);
    EXPECT_EQ(tree()->verticalScrollBar()->value(), scroll) << "no scrolling either";
    EXPECT_EQ(tree()->currentItem(), row(clip));
}

TEST_F(ListTest, ARowWhoseItemLeftTheLibraryActsOnNothing)
{
    OvMediaItemBase *document =
        manager.addOfficeFile(media, QStringLiteral("doc"), MT_Word, file(QStringLiteral("doc.docx")), 16, {});
    settle();
    document->setInitState(IS_Ready);
    showGroup(media);
    // Held elsewhere, the item outlives its place in the library.
    const std::shared_ptr<OvMediaItemBase> held = manager.itemHandle(document->safeId());
    ASSERT_TRUE(manager.removeItem(document));
    ASSERT_FALSE(OvSafeObjectRegistry::instance()->isAlive(document));
    PageTurns pages;
    OvBusRecorder bus({OvMediaListContainer::ReplaceCanvasMedia});
    tree()->setFocus();
    tree()->setCurrentItem(row(document));
    QTest::keyClick(tree(), Qt::Key_PageDown);
    emit tree()->itemDoubleClicked(row(document), 0);
    runPosted();
    EXPECT_TRUE(pages.turns.isEmpty());
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(ListTest, RowsShowTheItemsStateInTheirColoursAndTexts)
{
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    showGroup(media);
    OvMediaListItemWidget *line = row(clip);
    const auto colours = [&] {
        QSet<QRgb> seen;
        for (int column = 0; column < 5; ++column)
            seen.insert(line->foreground(column).color().rgba());
        return seen;
    };
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 255, 255, 255)});
    EXPECT_EQ(line->text(2), QStringLiteral("1920*1080"));
    EXPECT_EQ(line->text(3), QStringLiteral("00:01:00"));
    clip->setEnabled(false);
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(80, 80, 80, 255)});
    clip->setEnabled(true);
    clip->setSourceState(SS_Missing);
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 0, 0, 255)});
    EXPECT_EQ(line->text(2), QStringLiteral("未知"));
    EXPECT_EQ(line->text(3), QStringLiteral("未知"));
    clip->setSourceState(SS_Present);
    clip->setInitState(IS_Initialising);
    EXPECT_TRUE(line->isLoading());
    OvTest::turnEventsFor(OvMediaListItemWidget::loadingStepMs * 2 + 50);
    EXPECT_FALSE(line->icon(0).isNull());
    clip->setInitState(IS_Ready);
    EXPECT_FALSE(line->isLoading());
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 255, 255, 255)});
    EXPECT_TRUE(OvMediaListItemWidget::getLoadingIcon(12).isNull());
    EXPECT_FALSE(OvMediaListItemWidget::getLoadingIcon(11).isNull());

    clip->setVisible(false);
    EXPECT_TRUE(line->isHidden());
    EXPECT_FALSE(line->isShow());
}

TEST(OvMediaListItemWidget, ASplitPartShowsTheCropOfItsRegion)
{
    PointRect region{};
    region.pt[0] = {480, 270};
    region.pt[1] = {1440, 270};
    region.pt[2] = {480, 810};
    EXPECT_EQ(OvMediaListItemWidget::splitCrop(QSize(192, 108), region), QRect(49, 28, 95, 53));
}

TEST(OvPrePlanMediaListItemWidget, UsingStateMarksStayLeftOfTheThumbnail)
{
    EXPECT_EQ(OvPrePlanMediaListItemWidget::markPlaces(1), QList<QRect>{QRect(11, 8, 16, 16)});
    EXPECT_EQ(OvPrePlanMediaListItemWidget::markPlaces(2), (QList<QRect>{QRect(2, 8, 16, 16), QRect(26, 8, 16, 16)}));
    for (int count : {3, 4}) {
        const QList<QRect> places = OvPrePlanMediaListItemWidget::markPlaces(count);
        ASSERT_EQ(places.size(), count);
        for (int k = 0; k < count; ++k) {
            EXPECT_GE(places[k].left(), 0);
            EXPECT_LT(places[k].right(), OvPrePlanMediaListItemWidget::thumbnailLeft) << count;
            if (k > 0) {
                EXPECT_GT(places[k].left(), places[k - 1].right());
            }
        }
    }
    QPixmap thumbnail(55, 35);
    thumbnail.fill(Qt::blue);
    const QImage picture = OvPrePlanMediaListItemWidget::composeThumbnail(0xF, thumbnail);
    EXPECT_EQ(picture.size(), QSize(103, 32));
    EXPECT_EQ(picture.pixel(50, 16), qRgb(0, 0, 255)) << "the thumbnail stays uncovered";
}

TEST_F(ListTest, NewFoldersGoWhereTheCurrentRowIs)
{
    OvMediaItemBase *a = manager.addTimer(media, QStringLiteral("a"), true);
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    OvMediaItemBase *inside = manager.addTimer(box, QStringLiteral("inside"), true);
    showGroup(media);
    EXPECT_EQ(list.targetGroup(), media) << "nothing selected";
    tree()->setCurrentItem(row(inside));
    EXPECT_EQ(list.targetGroup(), box);
    row(box)->setExpanded(false);
    EXPECT_EQ(list.targetGroup(), media) << "a collapsed folder hides its rows";
    row(box)->setExpanded(true);
    OvMediaGroup *made = list.addFolder();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parent(), box);
    EXPECT_EQ(made->name(), QStringLiteral("文件夹"));
    EXPECT_EQ(made->acceptedTypes(), box->acceptedTypes());
    EXPECT_EQ(box->childAt(1), made);

    tree()->setCurrentItem(row(a));
    list.insertFolder();
    ASSERT_EQ(media->childCount(), 3);
    auto *between = dynamic_cast<OvMediaGroup *>(media->childAt(1));
    ASSERT_TRUE(between) << "a new folder right after the current row";
    EXPECT_EQ(between->name(), QStringLiteral("文件夹"));
}

TEST_F(ListTest, CollapsingAndUnfoldingFoldersIsKeptInTheLibrary)
{
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    manager.addTimer(box, QStringLiteral("inside"), true);
    box->setUnfold(false);
    showGroup(media);
    EXPECT_FALSE(row(box)->isExpanded()) << "as the library keeps it";
    row(box)->setExpanded(true);
    EXPECT_TRUE(box->isUnfold());
    row(box)->setExpanded(false);
    EXPECT_FALSE(box->isUnfold());
}

TEST_F(ListTest, TheCanvasAsksForTheRowsPropertiesOnlyOfItsOwnGroupType)
{
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    showGroup(media);
    list.addMediaNode(cue);
    QString title;
    OvDialogAutoAnswer answers;
    answers.run([&title](QWidget *dialog) {
        title = dialogTitle(dialog);
        dialog->close();
    });
    OvMsgEngine::instance()->sendPointer(OvMediaListContainer::ShowProperties, static_cast<OvMediaNode *>(clip), false);
    OvTest::turnEventsUntil([&answers] { return answers.answered() != 0; }, 10000);
    EXPECT_EQ(answers.answered(), 1) << "the properties of the media row";
    EXPECT_FALSE(title.isEmpty());
    // A pre-plan's group is no media group: its row stays quiet.
    OvMsgEngine::instance()->sendPointer(OvMediaListContainer::ShowProperties, static_cast<OvMediaNode *>(cue), false);
    OvTest::turnEventsFor(50);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.pending(), 0);
}

TEST_F(ListTest, ACallButtonOfAPrePlanTheLibraryLetGoDoesNothing)
{
    list.setTreeWidgetType(OvMediaListContainer::PrePlanRows);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    showGroup(prePlans);
    OvTest::turnEventsFor(50);
    auto *cell = dynamic_cast<OvPrePlanMediaListItemWidget *>(row(cue))->operationCell();
    ASSERT_TRUE(cell);
    const std::shared_ptr<OvMediaItemBase> held = manager.itemHandle(cue->safeId());
    ASSERT_TRUE(manager.removeItem(cue));
    QTest::mouseClick(cell->button(0), Qt::LeftButton);
    QTest::mouseClick(cell->button(1), Qt::LeftButton);
    EXPECT_TRUE(facade.calls.isEmpty());
    // The library's removal reaches the list: the row goes with its cell.
    QPointer<QWidget> cellLeft(cell);
    list.dropMediaNode(cue);
    EXPECT_EQ(row(cue), nullptr);
    OvTest::turnEventsFor(20);
    EXPECT_TRUE(cellLeft.isNull());
    tree()->viewport()->repaint();
}

TEST_F(ListTest, AnOptimisedPictureRowTurnsTealAndBackToWhite)
{
    auto *still = dynamic_cast<OvImageMediaItem *>(manager.addPicture(media, QStringLiteral("still"), file("still.png"), 16));
    ASSERT_TRUE(still);
    settle();
    still->setSourceState(SS_Present);
    still->setInitState(IS_Ready);
    showGroup(media);
    const auto colourOf = [&] { return row(still)->foreground(0).color(); };
    still->setPictureOpt(true);
    runPosted();
    EXPECT_EQ(colourOf(), QColor(139, 239, 219));
    still->setPictureOpt(false);
    runPosted();
    EXPECT_EQ(colourOf(), QColor(255, 255, 255));
}

TEST_F(ListTest, APrePlanWhoseProgramPlaysALostFileTurnsRed)
{
    list.setTreeWidgetType(OvMediaListContainer::PrePlanRows);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("resourceid"), clip->safeId());
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    layer.appendChild(file);
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.appendChild(layer);
    OvDataPack programs;
    programs.appendChild(program);
    cue->setPack(programs, false);
    ASSERT_EQ(cue->programFiles().size(), 1);
    showGroup(prePlans);
    const auto colours = [&] {
        QSet<QRgb> seen;
        for (int column = 0; column < 3; ++column)
            seen.insert(row(cue)->foreground(column).color().rgba());
        return seen;
    };
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 255, 255, 255)});
    clip->setSourceState(SS_Missing);
    list.refreshNode(cue);
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 0, 0, 255)});
    clip->setSourceState(SS_Present);
    list.refreshNode(cue);
    EXPECT_EQ(colours(), QSet<QRgb>{qRgba(255, 255, 255, 255)});
}

// An effect's row names it in the interface's language; the item keeps the
// name it is stored (and saved, and sent to peers) with.
TEST_F(ListTest, AnEffectRowShowsItsNameInTheInterfacesLanguage)
{
    const EnglishEffectNames english;
    ASSERT_TRUE(english.loaded);
    OvMediaGroup *effects = manager.createGroup(createGuid(), QStringLiteral("特效"), 64, nullptr, -1, false, true);
    std::shared_ptr<OvMediaItemBase> mirror(createEffectMediaItem(false, QString(), nullptr, 3, {}));
    ASSERT_TRUE(manager.addItem(effects, mirror));
    showGroup(effects);
    ASSERT_TRUE(row(mirror.get()));
    EXPECT_EQ(row(mirror.get())->text(OvMediaListItemWidget::NameColumn), QStringLiteral("Mirror"));
    EXPECT_EQ(mirror->name(), QStringLiteral("镜像"));
}
