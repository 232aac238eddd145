// The folder heads of the program library as the page's one list paints
// them beside the rows, driven by real pointer and keyboard events on the
// list: the lit head under the pointer and its tip, the arrow and the double
// click that open and close a folder (the rows below move up, and the
// pointer finds them in their new places), the two context menus, and the
// folder's name editor that stands over the head only while it is renamed.
#include "ProgramLibraryTestSupport.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/programeditor/OvProgramLibRowDelegate.h"

#include "support/OvWaitUntil.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace ProgramLibraryTest;

namespace {

const QRgb unlitHead = qRgb(0x1d, 0x1d, 0x1d);
const QRgb litHead = qRgb(0x22, 0x3d, 0x5d);

struct ProgramLibHeadsTest : PageTest
{
    void SetUp() override
    {
        PageTest::SetUp();
        for (const char *name : {"A", "B", "C"})
            items << program(QString::fromLatin1(name), first);
        for (const char *name : {"D", "E"})
            items << program(QString::fromLatin1(name), second);
        showFolders();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        runPosted();
    }
    QWidget *viewport() const { return page->folderList()->viewport(); }
    // A pointer move over the list, as the window system delivers it.
    void moveTo(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        runPosted();
    }
    // The colour the list paints at a point of its viewport.
    QRgb colourAt(const QPoint &at) const { return viewport()->grab().toImage().pixel(at) | 0xff000000; }
    int listRowOf(const QListWidgetItem *entry) const { return page->folderList()->row(entry); }
    // Runs the context menu the event at the point opens and answers how
    // many entries it showed; the menu is closed as soon as it is up.
    int contextMenuAt(const QPoint &at)
    {
        int shown = -1;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = 0;
            for (QAction *action : menu->actions())
                shown += action->isVisible() && !action->isSeparator();
            menu->close();
        });
        poll.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
        QApplication::sendEvent(viewport(), &event);
        EXPECT_TRUE(event.isAccepted());
        return shown;
    }

    QList<OvPrePlanMediaItem *> items;
};

} // namespace

TEST_F(ProgramLibHeadsTest, TheHeadUnderThePointerIsLitAndTellsTheFoldersName)
{
    OvProgramListItemWidget *folder = folderWidget(first);
    const QRect head = folder->headRect();
    const QPoint spot = head.topLeft() + QPoint(200, 5);
    EXPECT_EQ(colourAt(spot), unlitHead);
    moveTo(head.center());
    EXPECT_EQ(page->entryPainter()->hoveredRow(), listRowOf(folder->outerEntry()));
    EXPECT_EQ(colourAt(spot), litHead);
    // The lit head beside a selected one, to be looked at.
    clickHead(folderWidget(second));
    moveTo(head.center());
    EXPECT_EQ(colourAt(folderWidget(second)->headRect().topLeft() + QPoint(200, 5)), litHead);
    EXPECT_TRUE(viewport()->grab().save(OvTest::buildDir() + QStringLiteral("/programlibrary-heads.png")));
    // Onto the folder's first row: the head goes dark again.
    moveTo(row(items.at(0))->shownRect().center());
    EXPECT_EQ(colourAt(spot), unlitHead);

    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, head.center(), viewport()->mapToGlobal(head.center()));
    QApplication::sendEvent(viewport(), &help);
    EXPECT_EQ(QToolTip::text(), first->name());
    QToolTip::hideText();
}

TEST_F(ProgramLibHeadsTest, TheArrowAndADoubleClickOpenAndCloseTheFolderAndTheRowsBelowMoveUp)
{
    OvProgramListItemWidget *folder = folderWidget(first);
    OvProgramListItemWidget *next = folderWidget(second);
    const int head = OvProgramListItemWidget::headHeight;
    ASSERT_EQ(folderHeight(folder), 3 * 32 + head + 2);
    const int openTop = next->headRect().top();

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                      OvProgramListItemWidget::arrowRect(folder->headRect()).center());
    EXPECT_FALSE(folder->isExpanded());
    EXPECT_FALSE(folder->openButton()->isChecked());
    EXPECT_FALSE(folder->outerEntry()->isSelected()) << "a click on the arrow is the arrow's alone";
    EXPECT_EQ(folderHeight(folder), head);
    EXPECT_EQ(next->headRect().top(), openTop - 3 * 32 - 2);
    // The pointer finds the next folder's row where it now stands.
    OvProgreamListDispItem *moved = row(items.at(3));
    moveTo(moved->shownRect().center());
    EXPECT_EQ(page->entryPainter()->hoveredRow(), listRowOf(moved->entry()));

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                      OvProgramListItemWidget::arrowRect(folder->headRect()).center());
    EXPECT_TRUE(folder->isExpanded());
    EXPECT_EQ(next->headRect().top(), openTop);
    moveTo(moved->shownRect().center());
    EXPECT_EQ(page->entryPainter()->hoveredRow(), listRowOf(moved->entry()));

    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, folder->headRect().topLeft() + QPoint(120, 10));
    EXPECT_FALSE(folder->isExpanded()) << "a double click on the head closes it";
    EXPECT_TRUE(folder->rowEntries().at(0)->isHidden());
}

TEST_F(ProgramLibHeadsTest, TheHeadAndTheRowsOpenTheirOwnMenus)
{
    OvProgramListItemWidget *folder = folderWidget(first);
    const int onHead = contextMenuAt(folder->headRect().center());
    clickHead(folder);
    OvProgreamListDispItem *shown = row(items.at(1));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                      OvProgreamListDispItem::nameRect(shown->shownRect()).center());
    ASSERT_TRUE(shown->entry()->isSelected());
    const int onRow = contextMenuAt(OvProgreamListDispItem::nameRect(shown->shownRect()).center());
    EXPECT_GE(onHead, 5) << "the folder's commands";
    EXPECT_GE(onRow, 8) << "the item commands";
    EXPECT_NE(onHead, onRow);
}

TEST_F(ProgramLibHeadsTest, TheFoldersNameEditorStandsOverItsHeadOnlyWhileRenaming)
{
    OvProgramListItemWidget *folder = folderWidget(second);
    EXPECT_TRUE(viewport()->findChildren<OvLineEdit *>().isEmpty()) << "no editor before a rename";
    clickHead(folder);
    ASSERT_TRUE(folder->isFolderSelected());
    page->runShortcut(QStringLiteral("F2"));
    const QList<OvLineEdit *> editors = viewport()->findChildren<OvLineEdit *>();
    ASSERT_EQ(editors.size(), 1);
    OvLineEdit *editor = editors.first();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), OvProgramListItemWidget::nameRect(folder->headRect()).topLeft());
    EXPECT_EQ(editor->text(), second->name());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Encore"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(OvTest::turnEventsUntil([this] { return viewport()->findChildren<OvLineEdit *>().isEmpty(); }, 5000))
        << "the editor goes with the rename";
    EXPECT_EQ(second->name(), QStringLiteral("Encore"));
    EXPECT_EQ(folder->nameLabel()->text(), QStringLiteral("3  Encore"));
}

TEST_F(ProgramLibHeadsTest, FoldersAndRowsAreNeverSelectedTogether)
{
    const auto clickRow = [this](OvPrePlanMediaItem *item, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers,
                          OvProgreamListDispItem::nameRect(row(item)->shownRect()).center());
    };
    OvProgramListItemWidget *next = folderWidget(second);
    // A range from a row of one folder to a row of the next passes the
    // next folder's head: the rows are chosen, not the folder.
    clickRow(items.at(1), Qt::NoModifier);
    clickRow(items.at(3), Qt::ShiftModifier);
    QList<OvProgramLibItemWidget *> chosen = page->selectedItemWidgets();
    EXPECT_EQ(chosen.size(), 3);
    EXPECT_FALSE(chosen.contains(next));
    EXPECT_FALSE(next->outerEntry()->isSelected());
    EXPECT_TRUE(row(items.at(2))->entry()->isSelected());

    // A head clicked with Ctrl takes the selection from the rows.
    clickHead(next, Qt::ControlModifier);
    chosen = page->selectedItemWidgets();
    EXPECT_EQ(chosen, (QList<OvProgramLibItemWidget *>{next}));
    // And a row clicked with Ctrl takes it back from the head.
    clickRow(items.at(4), Qt::ControlModifier);
    EXPECT_EQ(page->selectedItemWidgets(), (QList<OvProgramLibItemWidget *>{row(items.at(4))}));
    EXPECT_EQ(manager.activeGroup(), second);
}

TEST_F(ProgramLibHeadsTest, ThePointerFindsEveryEntryWhereTheListShowsIt)
{
    QListWidget *list = page->folderList();
    const auto everyEntryFound = [&](const char *step) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *entry = list->item(row);
            const QRect shown = list->visualItemRect(entry);
            if (entry->isHidden() || !list->viewport()->rect().contains(shown.center()))
                continue;
            QRect place;
            EXPECT_EQ(page->entryPainter()->rowAtPoint(shown.center(), &place), row) << step << " row " << row;
            EXPECT_EQ(place.top(), shown.top()) << step << " row " << row;
            EXPECT_EQ(place.height(), shown.height()) << step << " row " << row;
        }
    };
    everyEntryFound("all open");
    folderWidget(first)->setExpanded(false);
    everyEntryFound("first folder closed");
    items.at(3)->setVisible(false);
    everyEntryFound("an item hidden");
    folderWidget(first)->setExpanded(true);
    program(QStringLiteral("F"), second);
    everyEntryFound("a row added");
    // Scrolled: the list is made short enough to scroll.
    page->resize(600, 120);
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [bar] {
            bar->setValue(bar->maximum());
            return bar->value() > 0;
        },
        5000));
    everyEntryFound("scrolled to the end");
}
