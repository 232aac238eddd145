// The program library's rows as the page's one list paints them, driven by
// real pointer events on the list: the lit row under the pointer, clicks on
// the painted call button and on the row, the name editor that stands over
// a row only while it is renamed, and folders that make their rows only
// once they come into view.
#include "ProgramLibraryTestSupport.h"

#include "../../../stage/tests/StageTestSupport.h"
#include "OvHostStageRegistry.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"

#include "ui/mainwindow/OvLineEdit.h"

#include "support/OvOpeningFacade.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

using namespace ProgramLibraryTest;

namespace {

const QRgb rowGround = qRgb(0x1d, 0x1d, 0x1d);
const QRgb litGround = qRgb(0x22, 0x3d, 0x5d);

struct ProgramLibPaintedRowsTest : PageTest
{
    void showPage()
    {
        showFolders();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        runPosted();
    }
    QWidget *viewportOf(OvPrePlanMediaItem *item) const
    {
        return folderWidget(dynamic_cast<OvMediaGroup *>(item->parent()))->pageList()->viewport();
    }
    // The colour the list paints at a point of the row (a spot of its
    // ground, left of its pictures).
    QRgb groundOf(OvPrePlanMediaItem *item) const
    {
        OvProgreamListDispItem *shown = row(item);
        const QImage picture = viewportOf(item)->grab().toImage();
        return picture.pixel(shown->shownRect().topLeft() + QPoint(5, 5)) & 0xffffff;
    }
    // A pointer move over the list, as the window system delivers it.
    void moveTo(QWidget *viewport, const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
};

} // namespace

TEST_F(ProgramLibPaintedRowsTest, TheRowUnderThePointerIsLitAndNoRowIsAWidgetOnShow)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *b = program(QStringLiteral("B"), first);
    showPage();
    QWidget *viewport = viewportOf(a);
    for (QWidget *child : viewport->findChildren<QWidget *>())
        EXPECT_FALSE(child->isVisible()) << qPrintable(child->objectName());
    EXPECT_FALSE(row(a)->isVisible()) << "the list paints the row";
    EXPECT_EQ(groundOf(a) | 0xff000000, rowGround);
    EXPECT_EQ(groundOf(b) | 0xff000000, rowGround);

    moveTo(viewport, row(a)->shownRect().center());
    EXPECT_EQ(groundOf(a) | 0xff000000, litGround);
    EXPECT_EQ(groundOf(b) | 0xff000000, rowGround);
    moveTo(viewport, row(b)->shownRect().center());
    EXPECT_EQ(groundOf(a) | 0xff000000, rowGround);
    EXPECT_EQ(groundOf(b) | 0xff000000, litGround);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(groundOf(b) | 0xff000000, rowGround);
}

// What the window shows: the page's backing store as the screen grabs it,
// painted only where the page asked for repaints.
TEST_F(ProgramLibPaintedRowsTest, MovesOfOneTurnLeaveOnlyTheLastRowLitOnTheScreen)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    OvPrePlanMediaItem *b = program(QStringLiteral("B"), first);
    OvPrePlanMediaItem *c = program(QStringLiteral("C"), first);
    showPage();
    QWidget *viewport = viewportOf(a);
    const auto onScreen = [&](OvPrePlanMediaItem *item) {
        const QImage shot = page->screen()->grabWindow(page->winId()).toImage();
        const QPoint at = viewport->mapTo(page.get(), row(item)->shownRect().topLeft() + QPoint(5, 5));
        return shot.pixel(at) | 0xff000000;
    };
    const auto shows = [&](OvPrePlanMediaItem *lit) {
        for (OvPrePlanMediaItem *item : {a, b, c})
            if (onScreen(item) != (item == lit ? litGround : rowGround))
                return false;
        return true;
    };
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return shows(nullptr); }, 5000)) << "no row lit before a move";

    moveTo(viewport, row(a)->shownRect().center());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return shows(a); }, 5000)) << "the row under the pointer lights";
    // Three moves in one turn, one of them over a row that paints lit
    // meanwhile: only the last row stays lit.
    moveTo(viewport, row(b)->shownRect().center());
    viewport->repaint();
    moveTo(viewport, row(c)->shownRect().center());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return shows(c); }, 5000))
        << "A, B then C in one turn: C alone lit";
    // Over the call button and off it again, within the row.
    moveTo(viewport, row(c)->shownRect().topLeft() + QPoint(5, 5));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return shows(c); }, 5000));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return shows(nullptr); }, 5000)) << "the pointer left: no row lit";
}

TEST_F(ProgramLibPaintedRowsTest, AClickOnThePaintedCallButtonCallsAndAClickBesideItSelects)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    if (!useRealStages())
        GTEST_SKIP() << "no player core";
    OvOpeningFacade facade;
    showPage();
    OvProgreamListDispItem *shown = row(item);
    QWidget *viewport = viewportOf(item);
    const QRect button = shown->buttonRect(shown->shownRect(), shown->callButton());
    ASSERT_FALSE(button.isNull()) << "the call button shows";
    EXPECT_EQ(shown->buttonAt(shown->shownRect(), button.center()), shown->callButton());
    // A press taken away from the button clicks nothing.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, button.center() + QPoint(0, 40));
    EXPECT_TRUE(facade.calls.isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_EQ(facade.calls, QStringList{QStringLiteral("%1 %2 0 0").arg(item->guid(), OvStageItem::preeditGuid)});
    EXPECT_FALSE(shown->entry()->isSelected()) << "a click on a button does not select its row";

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, OvProgreamListDispItem::nameRect(shown->shownRect()).center());
    EXPECT_TRUE(shown->entry()->isSelected());
    EXPECT_EQ(facade.calls.size(), 1);
    OvStageManager::instance()->setImplementation({});
}

TEST_F(ProgramLibPaintedRowsTest, TheNameEditorStandsOverTheRowOnlyWhileRenaming)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    showPage();
    OvProgreamListDispItem *shown = row(item);
    QWidget *viewport = viewportOf(item);
    EXPECT_TRUE(viewport->findChildren<OvLineEdit *>().isEmpty()) << "no editor before a rename";
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, OvProgreamListDispItem::nameRect(shown->shownRect()).center());
    page->runShortcut(QStringLiteral("F2"));
    OvLineEdit *editor = shown->nameEditor();
    ASSERT_EQ(editor->parentWidget(), viewport);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), OvProgreamListDispItem::nameRect(shown->shownRect()));
    EXPECT_EQ(editor->text(), QStringLiteral("Show"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Encore"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(OvTest::turnEventsUntil([item] { return item->name() == QLatin1String("Encore"); }, 5000));
    EXPECT_TRUE(OvTest::turnEventsUntil([viewport] { return viewport->findChildren<OvLineEdit *>().isEmpty(); }, 5000))
        << "the editor goes with the rename";
    EXPECT_EQ(shown->nameLabel()->text(), QStringLiteral("2.1  Encore"));
}

TEST_F(ProgramLibPaintedRowsTest, OneListShowsTheFoldersAndMakesRowsOnlyOnceTheyComeIntoView)
{
    QList<OvMediaGroup *> folders{first, second};
    for (int f = 3; f <= 12; ++f)
        folders << folder(QStringLiteral("节目-文件夹%1").arg(f));
    for (OvMediaGroup *group : folders)
        for (int p = 0; p < 10; ++p)
            program(QStringLiteral("%1-%2").arg(group->name()).arg(p), group);
    page->resize(600, 400);
    showPage();
    OvProgramListItemWidget *near = folderWidget(first);
    OvProgramListItemWidget *far = folderWidget(folders.last());
    QListWidget *list = page->folderList();
    EXPECT_TRUE(list->viewport()->findChildren<QWidget *>().isEmpty()) << "no widget per folder or row on the list";
    EXPECT_FALSE(near->isVisible()) << "the list paints the heads";
    EXPECT_EQ(list->count(), 13 + 12 * 10) << "a head entry per folder and an entry per row";
    EXPECT_FALSE(near->madeRows().isEmpty());
    EXPECT_EQ(far->rowCount(), 10);
    EXPECT_TRUE(far->madeRows().isEmpty()) << "a folder far out of view makes no row";
    EXPECT_EQ(folderHeight(far), 10 * 32 + OvProgramListItemWidget::headHeight + 2);

    QScrollBar *bar = list->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_TRUE(OvTest::turnEventsUntil([far] { return !far->madeRows().isEmpty(); }, 5000)) << "scrolled into view and painted";
    EXPECT_EQ(far->madeRows().first()->nameLabel()->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("13.1"));
    EXPECT_TRUE(list->viewport()->rect().contains(far->headRect()));
    EXPECT_FALSE(far->isFolderSelected());
    clickHead(far);
    EXPECT_TRUE(far->isFolderSelected());
    EXPECT_EQ(OvMediaLibraryManager::library()->activeGroup(), folders.last());
}

TEST_F(ProgramLibPaintedRowsTest, APaintedRowTellsItsNameAndItsButtonsTheirTips)
{
    OvPrePlanMediaItem *item = program(QStringLiteral("Show"), first);
    showPage();
    OvProgreamListDispItem *shown = row(item);
    QWidget *viewport = viewportOf(item);
    const auto tipAt = [viewport](const QPoint &at) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::text();
    };
    const QRect button = shown->buttonRect(shown->shownRect(), shown->callButton());
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(tipAt(button.center()), QStringLiteral("调用"));
    EXPECT_EQ(tipAt(OvProgreamListDispItem::nameRect(shown->shownRect()).center()), QStringLiteral("Show"));
    QToolTip::hideText();
}
