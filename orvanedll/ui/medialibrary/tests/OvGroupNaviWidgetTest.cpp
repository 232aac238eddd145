// The media library's group tabs on a real library: icons, the current
// tab, renaming through the rename command, the group menu, media dropped
// onto a tab, and rows dragged into a new order.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/mainwindow/OvListWidget.h"
#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"

#include "media/E_MediaType.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvBusRecorder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace MediaLibraryWidgetsTest;

namespace {

struct TabsTest : LibraryTest
{
    QStringList groupNamesInOrder() const
    {
        QStringList names;
        for (OvMediaGroup *group : manager.topGroups())
            names.append(group->name());
        return names;
    }
    OvMediaItemBase *video(const QString &name, OvMediaGroup *into)
    {
        return manager.addMediaFile(into, name, MT_Video, file(name + QStringLiteral(".mp4")), 16);
    }
    OvGroupNaviWidget bar;
};

} // namespace

TEST_F(TabsTest, IconsWrapAfterTenAndStepBackWhenATabGoes)
{
    const int start = OvGroupNaviWidget::iconCounter();
    QList<OvMediaGroup *> groups;
    for (int i = 0; i < 11; ++i)
        groups.append(manager.createGroup(createGuid(), QStringLiteral("g%1").arg(i), 32, nullptr, -1, false, true));
    for (OvMediaGroup *group : groups)
        bar.addTab(group);
    EXPECT_EQ(OvGroupNaviWidget::iconCounter(), (start + 11) % 10);
    EXPECT_EQ(bar.listWidget()->count(), 11);
    EXPECT_EQ(bar.listWidget()->currentRow(), 0);
    bar.removeTab(QStringLiteral("g3"));
    EXPECT_EQ(OvGroupNaviWidget::iconCounter(), qMax(0, (start + 11) % 10 - 1));
    EXPECT_EQ(bar.tabs().size(), 10);
    EXPECT_EQ(bar.tabName(3), QStringLiteral("g4"));
    EXPECT_TRUE(bar.tabName(-1).isEmpty());
}

TEST_F(TabsTest, TheCurrentTabIsMarkedAndAnnounced)
{
    OvMediaGroup *other = manager.createGroup(createGuid(), QStringLiteral("其他"), 32, nullptr, -1, false, true);
    OvGroupNaviItem *first = bar.addTab(media);
    OvGroupNaviItem *second = bar.addTab(other);
    bar.show();
    QSignalSpy changes(&bar, &OvGroupNaviWidget::currentChanged);
    bar.selectTab(1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toInt(), 1);
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(second->textColor(), QColor(Qt::white));
    EXPECT_EQ(first->backgroundColor(), QColor(42, 46, 58));
    bar.selectTab(5);   // outside the list: nothing
    EXPECT_EQ(changes.count(), 1);
    bar.selectTabByName(QStringLiteral("素材"));
    EXPECT_EQ(bar.currentGroupName(), QStringLiteral("素材"));
}

TEST_F(TabsTest, ARenameWithTheKeyboardRunsTheRenameCommand)
{
    OvMediaGroup *mine = manager.createGroup(createGuid(), QStringLiteral("mine"), 32, nullptr, -1, false, true);
    manager.createGroup(createGuid(), QStringLiteral("taken"), 32, nullptr, -1, false, true);
    OvGroupNaviItem *tab = bar.addTab(mine);
    bar.resize(160, 374);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    for (const QString &refused : {QString(), QStringLiteral("mine"), QStringLiteral("taken")}) {
        QTest::mouseDClick(tab, Qt::LeftButton);
        ASSERT_TRUE(tab->editor()->isVisible());
        tab->editor()->selectAll();
        if (refused.isEmpty())
            QTest::keyClick(tab->editor(), Qt::Key_Delete);
        else
            QTest::keyClicks(tab->editor(), refused);
        QTest::keyClick(tab->editor(), Qt::Key_Return);
        runPosted();
        EXPECT_EQ(mine->name(), QStringLiteral("mine")) << refused.toStdString();
        EXPECT_FALSE(tab->editor()->isVisible());
    }
    QTest::mouseDClick(tab, Qt::LeftButton);
    tab->editor()->selectAll();
    // What an input method types (QTest types ASCII only).
    tab->editor()->insert(QStringLiteral("新名"));
    QTest::keyClick(tab->editor(), Qt::Key_Return);
    EXPECT_EQ(tab->name(), QStringLiteral("新名"));
    runPosted();
    EXPECT_EQ(mine->name(), QStringLiteral("新名"));
    // A tab that may not be renamed opens no editor.
    tab->setEditable(false);
    QTest::mouseDClick(tab, Qt::LeftButton);
    EXPECT_FALSE(tab->editor()->isVisible());
}

TEST_F(TabsTest, FixedLibrariesOfferNeitherDeleteNorRename)
{
    OvGroupNaviItem *fixed = bar.addTab(prePlans);
    OvGroupNaviItem *user = bar.addTab(manager.createGroup(createGuid(), QStringLiteral("u"), 32, nullptr, -1, false, true));
    for (int id : {1381, 1382}) {
        EXPECT_FALSE(fixed->groupMenuVisible(id)) << id;
        EXPECT_TRUE(user->groupMenuVisible(id)) << id;
    }
}

TEST_F(TabsTest, ADropMovesOnlyTheFirstItemAndNeverASecondCopyOfAFile)
{
    OvMediaGroup *target = manager.createGroup(createGuid(), QStringLiteral("目标"), 32, nullptr, -1, false, true);
    target->setAcceptedTypes(0xFFFCFBFF);
    OvGroupNaviItem *tab = bar.addTab(target);
    QList<OvMediaItemBase *> dragged{video(QStringLiteral("a"), media), video(QStringLiteral("b"), media),
                                     video(QStringLiteral("c"), media)};
    QStringList ids;
    for (OvMediaItemBase *item : dragged)
        ids.append(item->safeId());
    OvBusRecorder added{OvMediaContainerBase::MediaItemsAdded};
    ASSERT_TRUE(tab->dropMediaIds(ids));
    EXPECT_EQ(dragged[0]->parent(), target);
    EXPECT_EQ(dragged[1]->parent(), media);
    EXPECT_EQ(dragged[2]->parent(), media);
    EXPECT_EQ(added.ids, QList<int>{OvMediaContainerBase::MediaItemsAdded});

    // The group already holds a's file: a second item of it does not move.
    OvMediaItemBase *copy = manager.addMediaFile(media, QStringLiteral("a2"), MT_Video, dragged[0]->path(), 16);
    EXPECT_FALSE(tab->dropMediaIds({copy->safeId()}));
    EXPECT_EQ(copy->parent(), media);
    // The effects library takes no video.
    OvMediaGroup *effects = manager.createGroup(createGuid(), QStringLiteral("特效"), 64, nullptr, -1, false, true);
    effects->setAcceptedTypes(0x2000000);
    EXPECT_FALSE(bar.addTab(effects)->acceptsMediaIds({dragged[1]->safeId()}));
}

TEST_F(TabsTest, DraggingATabToTheTopReordersTheLibrariesThroughTheMoveCommand)
{
    const QStringList before = groupNamesInOrder();   // 素材, 预案
    OvMediaGroup *a = manager.createGroup(createGuid(), QStringLiteral("a"), 32, nullptr, -1, false, true);
    OvMediaGroup *b = manager.createGroup(createGuid(), QStringLiteral("b"), 32, nullptr, -1, false, true);
    OvMediaGroup *c = manager.createGroup(createGuid(), QStringLiteral("c"), 32, nullptr, -1, false, true);
    for (OvMediaGroup *group : {a, b, c})
        bar.addTab(group);
    // What the list's own internal move does with the dragged row.
    OvListWidget *list = bar.listWidget();
    ASSERT_TRUE(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    emit list->drop_Signal();
    runPosted();
    // The libraries no tab shows stay in front.
    EXPECT_EQ(groupNamesInOrder(), before + QStringList({"c", "a", "b"}));
}
