// The media library panel's pages, tab bar and sub-group list on a real
// library: each view made once and on first show, a view made later showing
// the page's group at once, the tab bar's signals and add button, and the
// sub-group list's entries.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"
#include "ui/medialibrary/OvSubGroupItem.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "kit/OvOrderListWidget.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace MediaLibraryWidgetsTest;

namespace {

struct PagesTest : LibraryTest
{
    void fillMedia(int count)
    {
        for (int i = 0; i < count; ++i)
            video(QStringLiteral("clip%1").arg(i));
    }
};

int tilesOf(OvTabContainerWidget &page)
{
    auto *grid = dynamic_cast<OvMediaPlayContainer *>(page.container(OvTabContainerWidget::ThumbView));
    return grid ? grid->placedCount() : -1;
}

int rowsOf(OvTabContainerWidget &page)
{
    auto *list = dynamic_cast<OvMediaListContainer *>(page.container(OvTabContainerWidget::ListView));
    return list ? list->getMediaTreeWidget()->topLevelItemCount() : -1;
}

} // namespace

TEST_F(PagesTest, ANewPageShowsNothingAndModesOutsideOneAndTwoChangeNothing)
{
    OvTabContainerWidget page;
    EXPECT_EQ(page.showMode(), 0);
    EXPECT_EQ(page.currentContainer(), nullptr);
    EXPECT_EQ(page.stack()->count(), 0);
    for (int mode : {0, 3, -1}) {
        page.setShowMode(mode);
        EXPECT_EQ(page.showMode(), 0);
        EXPECT_EQ(page.stack()->count(), 0);
    }
    page.setShowMode(2);
    page.setShowMode(3);
    EXPECT_EQ(page.showMode(), 2);
}

TEST_F(PagesTest, EachViewIsMadeOnceAndReusedWhenShownAgain)
{
    OvTabContainerWidget page;
    page.setShowMode(2);
    OvMediaContainerBase *grid = page.currentContainer();
    page.setShowMode(1);
    OvMediaContainerBase *list = page.currentContainer();
    page.setShowMode(2);
    page.setShowMode(1);
    page.setShowMode(2);
    EXPECT_EQ(page.currentContainer(), grid);
    EXPECT_EQ(page.container(1), list);
    EXPECT_EQ(page.container(7), list);
    EXPECT_EQ(page.gridsMade(), 1);
    EXPECT_EQ(page.listViewsMade(), 1);
    EXPECT_EQ(page.stack()->count(), 2);
    EXPECT_EQ(page.stack()->currentWidget(), grid);
}

// The page remembers what it was given, so the view made by the switch to
// the other mode shows the same group, through the same filter, at once.
TEST_F(PagesTest, AViewMadeLaterGetsTheGroupFilterAndHandlersAtOnce)
{
    fillMedia(3);
    OvMediaItemBase *picture = manager.addPicture(media, QStringLiteral("pic"), file(QStringLiteral("p.png")), 16);
    settle();
    OvTabContainerWidget page;
    page.setShowMode(2);
    QList<int> ran;
    page.setMenuHandlers([&ran](int id) { ran.append(id); }, [](int id) { return id == 4131; });
    page.setGroup(media, [](OvMediaItemBase *item) { return item && (item->mediaType() & MT_Video); });
    EXPECT_EQ(tilesOf(page), 3);
    EXPECT_EQ(rowsOf(page), -1);
    page.setShowMode(1);
    EXPECT_EQ(rowsOf(page), 3);
    OvMediaContainerBase *list = page.currentContainer();
    ASSERT_TRUE(list->menuExecHandler());
    list->menuExecHandler()(1405);
    EXPECT_EQ(ran, QList<int>{1405});
    EXPECT_TRUE(list->menuCheckedHandler()(4131));
    EXPECT_EQ(list->group(), media);
    page.setGroup(media, {});
    EXPECT_EQ(rowsOf(page), 4);
    EXPECT_EQ(tilesOf(page), 4);
    (void)picture;
}

TEST_F(PagesTest, TileSizeReachesOnlyAMadeGridAndAGridMadeLater)
{
    OvTabContainerWidget page;
    page.setThumbItemSize(185, 150);
    page.relayoutGrid();
    EXPECT_EQ(page.gridsMade(), 0);
    fillMedia(2);
    page.setGroup(media);
    page.setShowMode(2);
    auto *grid = dynamic_cast<OvMediaPlayContainer *>(page.currentContainer());
    ASSERT_EQ(grid->tiles().size(), 2);
    EXPECT_EQ(grid->tiles().first()->size(), QSize(185, 150));
    const int before = grid->relayoutCount();
    page.setThumbItemSize(109, 88);
    EXPECT_EQ(grid->tiles().first()->size(), QSize(109, 88));
    EXPECT_GT(grid->relayoutCount(), before);
}

TEST_F(PagesTest, ListSelectionModeOnlyWhileTheGridIsNotShown)
{
    OvTabContainerWidget page;
    page.setShowMode(1);
    auto *list = dynamic_cast<OvMediaListContainer *>(page.currentContainer());
    page.setListSelectionMode(QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->getMediaTreeWidget()->selectionMode(), QAbstractItemView::ExtendedSelection);
    page.setShowMode(2);
    page.setListSelectionMode(QAbstractItemView::SingleSelection);
    page.setShowMode(1);
    EXPECT_EQ(list->getMediaTreeWidget()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(PagesTest, InsertFolderAnswersFalseEvenWhenAFolderWasInserted)
{
    fillMedia(1);
    OvTabContainerWidget page;
    EXPECT_EQ(page.addSubFolder(), nullptr);
    EXPECT_FALSE(page.insertFolder());
    page.setShowMode(1);
    page.setGroup(media);
    auto *list = dynamic_cast<OvMediaListContainer *>(page.currentContainer());
    list->getMediaTreeWidget()->setCurrentItem(list->getMediaTreeWidget()->topLevelItem(0));
    OvMediaGroup *folder = page.addSubFolder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->parent(), media);
    EXPECT_EQ(folder->name(), QStringLiteral("文件夹"));
    const int children = media->children().size();
    EXPECT_FALSE(page.insertFolder());
    EXPECT_EQ(media->children().size(), children + 1);
}

TEST_F(PagesTest, ANewItemAndItsRemovalReachBothViews)
{
    OvTabContainerWidget page;
    page.setShowMode(1);
    page.setShowMode(2);
    page.setGroup(media);
    OvMediaItemBase *item = video(QStringLiteral("late"));
    page.addMediaNode(item);
    EXPECT_EQ(rowsOf(page), 1);
    EXPECT_EQ(tilesOf(page), 1);
    page.removeMediaNode(item);
    EXPECT_EQ(rowsOf(page), 0);
    auto *grid = dynamic_cast<OvMediaPlayContainer *>(page.container(OvTabContainerWidget::ThumbView));
    EXPECT_TRUE(grid->tiles().isEmpty());
}

struct TabSignalCase
{
    int tabs;
    int current;
    int index;
    int tabChanges;
};

class TabBarSignals : public PagesTest, public ::testing::WithParamInterface<TabSignalCase>
{
};

TEST_P(TabBarSignals, SetCurrentIndexEmitsOnceForTheSameTabTwiceForANewOneAndNeverOutOfRange)
{
    const TabSignalCase c = GetParam();
    OvTabNaviWidget bar;
    for (int i = 0; i < c.tabs; ++i)
        bar.addTab(manager.createGroup(createGuid(), QStringLiteral("tab%1").arg(i), 32, nullptr, -1, false, true),
                   new QWidget);
    bar.setCurrentIndex(c.current);
    QSignalSpy tabs(&bar, &OvTabNaviWidget::currentTabChanged);
    QSignalSpy groups(&bar, &OvTabNaviWidget::currentGroupChanged);
    bar.setCurrentIndex(c.index);
    EXPECT_EQ(tabs.count(), c.tabChanges);
    const bool moved = c.tabChanges == 2;
    EXPECT_EQ(groups.count(), moved ? 1 : 0);
    if (moved) {
        EXPECT_EQ(tabs.at(0).at(0).toInt(), c.index);
        EXPECT_EQ(groups.at(0).at(0).value<OvMediaGroup *>(), bar.groupAt(c.index));
        EXPECT_EQ(bar.groupAt(c.index)->name(), QStringLiteral("tab%1").arg(c.index));
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, TabBarSignals,
                         ::testing::Values(TabSignalCase{3, 1, 1, 1}, TabSignalCase{3, 0, 2, 2},
                                           TabSignalCase{3, 0, 3, 0}, TabSignalCase{3, 2, 7, 0}));

TEST_F(PagesTest, ChoosingATabEmitsTheIndexThenTheGroup)
{
    OvTabNaviWidget bar;
    OvMediaGroup *user = manager.createGroup(createGuid(), QStringLiteral("标签1"), 32, nullptr, -1, false, true);
    bar.addTab(media, new QWidget);
    bar.addTab(user, new QWidget);
    QStringList order;
    QObject::connect(&bar, &OvTabNaviWidget::currentTabChanged, [&order](int i) { order << QStringLiteral("tab%1").arg(i); });
    QObject::connect(&bar, &OvTabNaviWidget::currentGroupChanged,
            [&order](OvMediaGroup *g) { order << (g ? g->name() : QStringLiteral("null")); });
    bar.resize(400, 32);
    bar.show();
    QTest::mouseClick(bar.tabBar(), Qt::LeftButton, {}, bar.tabBar()->tabRect(1).center());
    EXPECT_EQ(order, (QStringList{QStringLiteral("tab1"), QStringLiteral("标签1")}));
    EXPECT_EQ(bar.page(1)->objectName(), QStringLiteral("标签1"));
    EXPECT_EQ(bar.pageOfGroup(user), bar.page(1));
    EXPECT_EQ(bar.page(2), nullptr);
    EXPECT_EQ(bar.page(-1), nullptr);
}

TEST_F(PagesTest, TheAddButtonKeepsTheRightMostPixelsAtEveryWidth)
{
    OvTabNaviWidget bar;
    QSignalSpy adds(&bar, &OvTabNaviWidget::addBtnClicked);
    bar.show();
    for (int width : {60, 300, 1111}) {
        bar.resize(width, 32);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar.addButton()->geometry(), QRect(width - 26, 0, 26, 32)) << width;
        EXPECT_EQ(bar.tabBar()->geometry(), QRect(0, 0, width, 32));
    }
    EXPECT_EQ(bar.addButton()->property("buttonID").toInt(), 11);
    EXPECT_EQ(bar.addButton()->toolTip(), QStringLiteral("添加素材"));
    QTest::mouseClick(bar.addButton(), Qt::LeftButton);
    EXPECT_EQ(adds.count(), 1);
    bar.setAddButtonEnabled(false);
    EXPECT_TRUE(bar.addButton()->isHidden());
    EXPECT_FALSE(bar.addButton()->isEnabled());
}

TEST_F(PagesTest, RemovingATabDeletesItsPageAndClearKeepsThePagesAlive)
{
    OvMediaGroup *user = manager.createGroup(createGuid(), QStringLiteral("u"), 32, nullptr, -1, false, true);
    OvMediaGroup *other = manager.createGroup(createGuid(), QStringLiteral("o"), 32, nullptr, -1, false, true);
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    QPointer<QWidget> kept = new QWidget;
    {
        OvTabNaviWidget bar;
        bar.addTab(media, first);
        bar.addTab(user, second);
        bar.removeTab(other);
        EXPECT_EQ(bar.count(), 2);
        bar.removeTab(media);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(bar.count(), 1);
        EXPECT_EQ(bar.page(0), second.data());
        EXPECT_EQ(bar.groupAt(0), user);
        bar.addTab(other, kept);
        QSignalSpy tabs(&bar, &OvTabNaviWidget::currentTabChanged);
        bar.clear();
        EXPECT_EQ(tabs.count(), 0);
        EXPECT_EQ(bar.count(), 0);
        EXPECT_FALSE(second.isNull());
        EXPECT_FALSE(kept.isNull());
    }
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(kept.isNull());
}

TEST_F(PagesTest, SubGroupEntriesHighlightOneAtATimeAndGoQuietlyOnClear)
{
    OvSubGroupWidget list;
    QSignalSpy current(&list, &OvSubGroupWidget::currentChanged);
    OvSubGroupItem *a = list.addItem(QStringLiteral("a"));
    OvSubGroupItem *b = list.addItem(QStringLiteral("b"));
    list.addItem(QStringLiteral("c"));
    list.listWidget()->setCurrentRow(1);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FALSE(a->isHighlighted());
    list.dragEnterSlot(QStringLiteral("a"));
    EXPECT_TRUE(a->isHighlighted());
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(list.listWidget()->currentRow(), 0);
    current.clear();
    list.clearItems();
    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(list.listWidget()->count(), 0);
    EXPECT_EQ(list.highlighted(), nullptr);

    list.addItem(QStringLiteral("x"));
    list.addItem(QStringLiteral("y"));
    list.removeItemNamed(QStringLiteral("nothing"));
    EXPECT_EQ(list.listWidget()->count(), 2);
    list.removeItemNamed(QStringLiteral("x"));
    current.clear();
    list.removeRow(0);
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).toInt(), -1);
}

TEST_F(PagesTest, SubGroupScrollButtonsStopAtTheEnds)
{
    OvSubGroupWidget list;
    list.resize(94, 120);
    for (int i = 0; i < 30; ++i)
        list.addItem(QStringLiteral("g%1").arg(i));
    list.show();
    QCoreApplication::processEvents();
    QScrollBar *bar = list.scrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::mouseClick(list.upButton(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseClick(list.downButton(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), qMin(bar->maximum(), bar->pageStep()));
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(list.downButton(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), bar->maximum());
    QSignalSpy adds(&list, &OvSubGroupWidget::addGroupClicked);
    QTest::mouseClick(list.addButton(), Qt::LeftButton);
    EXPECT_EQ(adds.count(), 1);
}

// The panel's folder import reaches the page's group from the tile view as
// from the list view.
TEST_F(PagesTest, AFolderIsImportedIntoThePagesGroupInEitherView)
{
    for (int mode : {int(OvTabContainerWidget::ListView), int(OvTabContainerWidget::ThumbView)}) {
        OvMediaGroup *target = manager.createGroup(createGuid(), QStringLiteral("导入%1").arg(mode), 1, nullptr, -1,
                                                   false, true);
        const QString folder = dir.filePath(QStringLiteral("import%1").arg(mode));
        QDir().mkpath(folder);
        for (const char *name : {"a.mp4", "b.png"})
            file(QStringLiteral("import%1/%2").arg(mode).arg(QLatin1String(name)));
        OvTabContainerWidget page;
        page.setGroup(target);
        page.setShowMode(mode);
        page.addFolder(folder);
        // The folder comes in as a group of its own holding its files, a
        // step per turn of the event loop.
        OvTest::turnEventsUntil([&] { return target->childCount() == 1 && target->childAt(0)->childCount() == 2; });
        runPosted();
        ASSERT_EQ(target->childCount(), 1) << "view " << mode;
        OvMediaNode *imported = target->childAt(0);
        EXPECT_EQ(imported->childCount(), 2) << "view " << mode;
    }
}
