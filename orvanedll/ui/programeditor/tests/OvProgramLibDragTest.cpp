// The program library page's drag format and drops on the real media
// library: the cumulative format names, where a drag may land over folder
// heads and rows, and the moves a drop makes through the move command.
#include "ProgramLibraryTestSupport.h"

#include "ui/programeditor/OvProgramLibDragFormat.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "support/OvOpeningFacade.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

using namespace ProgramLibraryTest;
namespace Format = OvProgramLibDragFormat;

namespace {

struct ProgramLibDragTest : PageTest
{
    void SetUp() override
    {
        PageTest::SetUp();
        kv = program(QStringLiteral("KV"), mainKv);
        a = program(QStringLiteral("A"), first);
        b = program(QStringLiteral("B"), first);
        c = program(QStringLiteral("C"), second);
        showFolders();
        page->show();
        runPosted();
    }
    // The formats a drag of the folder and its rows carries.
    std::unique_ptr<QMimeData> dragOf(OvMediaGroup *folder, const QList<OvPrePlanMediaItem *> &rows)
    {
        auto mime = std::make_unique<QMimeData>();
        Format::Writer writer(mime.get());
        writer.addFolder(folder->safeId(), folder == mainKv);
        for (OvPrePlanMediaItem *item : rows)
            writer.addRow(item->safeId(), item->createType() != 0);
        return mime;
    }
    // A point of the page on the folder's head (upper or lower half).
    QPoint onHead(OvMediaGroup *folder, bool upper) const
    {
        QListWidget *list = page->folderList();
        const QRect item = list->visualItemRect(folderWidget(folder)->outerEntry());
        const QPoint topLeft = list->viewport()->mapTo(page.get(), item.topLeft());
        return topLeft + QPoint(40, upper ? 6 : 26);
    }
    QPoint onRow(OvPrePlanMediaItem *item, bool upper) const
    {
        OvProgreamListDispItem *shown = row(item);
        QListWidget *inner = folderWidget(dynamic_cast<OvMediaGroup *>(item->parent()))->pageList();
        const QRect rect = inner->visualItemRect(shown->entry());
        return inner->viewport()->mapTo(page.get(), rect.topLeft()) + QPoint(40, upper ? 5 : 25);
    }
    // The drag enters first: Qt hands moves and drops only to the widget
    // that accepted the enter.
    void enter(QMimeData *mime, const QPoint &at)
    {
        QDragEnterEvent entering(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &entering);
    }
    bool moveOver(QMimeData *mime, const QPoint &at)
    {
        enter(mime, at);
        QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &move);
        return move.isAccepted();
    }
    void dropAt(QMimeData *mime, const QPoint &at)
    {
        enter(mime, at);
        QDropEvent drop(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &drop);
        runPosted();
    }
    int visibleMarks() const
    {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            shown += page->mark(i)->isVisibleTo(page.get());
        return shown;
    }

    OvPrePlanMediaItem *kv = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

} // namespace

TEST(ProgramLibDragFormat, NamesGrowFromTheFolderAndEachFormatHoldsOneId)
{
    QMimeData folderOnly;
    Format::Writer(&folderOnly).addFolder(QStringLiteral("{f}"), false);
    EXPECT_EQ(folderOnly.formats(), QStringList{QStringLiteral("ovprogramlib/normalfolder/")});
    EXPECT_EQ(Format::kindsOf(&folderOnly), int(Format::NormalFolder));

    QMimeData rows;
    Format::Writer writer(&rows);
    writer.addFolder(QStringLiteral("{f}"), false);
    writer.addRow(QStringLiteral("{r1}"), false);
    writer.addRow(QStringLiteral("{r2}"), false);
    const QString folder = QStringLiteral("ovprogramlib/normalfolder/");
    const QString media = QStringLiteral("ovprogramlib/normalmedia/");
    const QStringList formats = rows.formats();
    EXPECT_EQ(QSet<QString>(formats.begin(), formats.end()),
              (QSet<QString>{folder, folder + media, folder + media + media}));
    EXPECT_EQ(Format::readId(rows.data(folder + media + media)), QStringLiteral("{r2}"));
    EXPECT_EQ(Format::kindsOf(&rows), Format::NormalFolder | Format::NormalMedia);
    EXPECT_EQ(Format::readIds(&rows).size(), 3);

    QMimeData kvRows;
    Format::Writer kvWriter(&kvRows);
    kvWriter.addFolder(QStringLiteral("{k}"), true);
    kvWriter.addRow(QStringLiteral("{kr}"), true);
    EXPECT_EQ(Format::kindsOf(&kvRows), Format::KvFolder | Format::KvMedia);

    QMimeData foreign;
    foreign.setData(QStringLiteral("ovprogramlib/normalmedia/"), QByteArray("\xff\xff\xff\x7f junk", 9));
    foreign.setText(QStringLiteral("plain"));
    EXPECT_TRUE(Format::readIds(&foreign).isEmpty()) << "a format without a readable id gives nothing";
}

TEST_F(ProgramLibDragTest, RowsOverAnotherFoldersHeadGoIntoIt)
{
    auto mime = dragOf(first, {a, b});
    ASSERT_TRUE(moveOver(mime.get(), onHead(second, true)));
    EXPECT_EQ(page->dropTargetId(), second->safeId());
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::Into));
    EXPECT_EQ(visibleMarks(), 4);
    dropAt(mime.get(), onHead(second, true));
    EXPECT_EQ(namesIn(second), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(namesIn(first).isEmpty());
    EXPECT_TRUE(page->dropTargetId().isEmpty()) << "the drop clears the drag state";
    // The rows follow the move the library reports once for each folder.
    EXPECT_TRUE(folderWidget(first)->rows().isEmpty());
    ASSERT_EQ(folderWidget(second)->rows().size(), 3);
    EXPECT_TRUE(row(a));
    EXPECT_EQ(row(b)->nameLabel()->text(), QStringLiteral("3.3  B"));
}

TEST_F(ProgramLibDragTest, RowsBeforeAndAfterARowKeepTheirOrder)
{
    auto mime = dragOf(first, {a, b});
    ASSERT_TRUE(moveOver(mime.get(), onRow(c, false)));
    EXPECT_EQ(page->dropTargetId(), c->safeId());
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::After));
    EXPECT_EQ(visibleMarks(), 1);
    dropAt(mime.get(), onRow(c, false));
    EXPECT_EQ(namesIn(second), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    auto back = dragOf(second, {a, b});
    ASSERT_TRUE(moveOver(back.get(), onRow(c, true)));
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::Before));
    dropAt(back.get(), onRow(c, true));
    EXPECT_EQ(namesIn(second), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(ProgramLibDragTest, TheMainKvFolderKeepsItsRowsAndTakesNoOthers)
{
    auto kvRows = dragOf(mainKv, {kv});
    EXPECT_FALSE(moveOver(kvRows.get(), onRow(c, true))) << "main-KV rows never go between ordinary rows";
    EXPECT_TRUE(page->dropTargetId().isEmpty());
    EXPECT_EQ(visibleMarks(), 0);
    auto rows = dragOf(first, {a});
    EXPECT_FALSE(moveOver(rows.get(), onRow(kv, true)));
    EXPECT_FALSE(moveOver(rows.get(), onHead(mainKv, true)));
    dropAt(rows.get(), onHead(mainKv, true));
    EXPECT_EQ(a->parent(), first);
    EXPECT_EQ(namesIn(mainKv), QStringList{QStringLiteral("KV")});
}

TEST_F(ProgramLibDragTest, AFolderAfterTheCollapsedMainKvFolderShowsTheLineButStays)
{
    folderWidget(mainKv)->setExpanded(false);
    runPosted();
    auto folderOnly = dragOf(second, {});
    ASSERT_TRUE(moveOver(folderOnly.get(), onHead(mainKv, false)));
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::After));
    dropAt(folderOnly.get(), onHead(mainKv, false));
    EXPECT_EQ(second->indexInParent(), 2);
    // Before an ordinary folder it moves.
    ASSERT_TRUE(moveOver(folderOnly.get(), onHead(first, true)));
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::Before));
    dropAt(folderOnly.get(), onHead(first, true));
    EXPECT_EQ(second->indexInParent(), 1);
    EXPECT_EQ(page->folderWidgets().value(1), folderWidget(second)) << "the page shows the folders in their new order";
    EXPECT_EQ(folderWidget(second)->nameLabel()->text(), QStringLiteral("2  节目-文件夹2"));
}

TEST_F(ProgramLibDragTest, ADropWhoseTargetIsGoneMovesNothingAndEndsTheDrag)
{
    auto mime = dragOf(first, {a});
    ASSERT_TRUE(moveOver(mime.get(), onRow(c, true)));
    ASSERT_TRUE(manager.removeItem(c));
    dropAt(mime.get(), QPoint(5, 5));
    EXPECT_EQ(a->parent(), first);
    EXPECT_TRUE(page->dropTargetId().isEmpty());
    EXPECT_EQ(page->dropPosition(), int(OvContainerListViewWidget::NoDrop));
    EXPECT_FALSE(page->overlay()->isVisibleTo(page.get()));
}

TEST_F(ProgramLibDragTest, ShortcutsActOnTheSelectionOnly)
{
    OvOpeningFacade facade;
    folderWidget(first)->setFolderSelected(true);
    page->runShortcut(QStringLiteral("Enter"));
    EXPECT_TRUE(facade.calls.isEmpty()) << "a selected folder is not opened";
    // A click on a row clears the other selections, as the page's list
    // reports it.
    OvProgreamListDispItem *shown = row(a);
    shown->entry()->setSelected(true);
    emit folderWidget(first)->pageList()->itemClicked(shown->entry());
    page->runShortcut(QStringLiteral("F2"));
    EXPECT_TRUE(row(a)->nameEditor()->isVisibleTo(row(a)));
    selectRows({b});
    page->runShortcut(QStringLiteral("Ctrl+C"));
    EXPECT_EQ(page->clipboard().value(OvProgramLibItemWidget::CopyMode), (QStringList{a->safeId(), b->safeId()}));
}

TEST_F(ProgramLibDragTest, ClicksSelectRowsAcrossFoldersOnlyWithCtrlAndAHeadSelectsItsFolder)
{
    const auto clickRow = [this](OvPrePlanMediaItem *item, Qt::KeyboardModifiers modifiers) {
        QListWidget *inner = folderWidget(dynamic_cast<OvMediaGroup *>(item->parent()))->pageList();
        const QRect rect = inner->visualItemRect(row(item)->entry());
        QTest::mouseClick(inner->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    clickRow(a, Qt::NoModifier);
    clickRow(c, Qt::ControlModifier);
    EXPECT_TRUE(row(a)->entry()->isSelected()) << "Ctrl keeps the other folder's selection";
    EXPECT_TRUE(row(c)->entry()->isSelected());
    clickRow(b, Qt::NoModifier);
    EXPECT_FALSE(row(c)->entry()->isSelected());
    EXPECT_TRUE(row(b)->entry()->isSelected());

    OvProgramListItemWidget *folder = folderWidget(first);
    clickHead(folder);
    EXPECT_TRUE(folder->selectedItemWidgets().isEmpty());
    EXPECT_FALSE(row(b)->entry()->isSelected());
    EXPECT_TRUE(page->selectedItemWidgets().contains(folder));
    EXPECT_EQ(manager.activeGroup(), first);
}
