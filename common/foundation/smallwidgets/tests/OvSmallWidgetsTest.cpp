#include "smallwidgets/OvMenu.h"
#include "smallwidgets/OvRecordMark.h"
#include "smallwidgets/OvSimpleButtonGroup.h"
#include "smallwidgets/OvTableWidget.h"
#include "smallwidgets/OvToolTip.h"

#include <QAction>
#include <QApplication>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

TEST(OvMenuTest, TextWithShortcutAndSeparatorGivesTwoActionsAroundASeparator)
{
    OvMenu menu(QStringLiteral("Open#Ctrl+O-separator-Close"), nullptr);
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Open"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(actions[0]->isShortcutVisibleInContextMenu());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Close"));
    EXPECT_TRUE(actions[2]->shortcut().isEmpty());

    QSignalSpy clicked(&menu, &OvMenu::clicked);
    actions[0]->trigger();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("Open"));
}

TEST(OvMenuTest, TwoDashesInARowMakeAnItemWithEmptyText)
{
    OvMenu menu(QStringLiteral("A--B"), nullptr);
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[1]->text().isEmpty());
}

TEST(OvMenuTest, EnablesItemsAndSubMenusByNameAndSkipsUnknownNames)
{
    auto *sub = new QMenu;
    OvMenu menu(QStringList{QStringLiteral("A"), QStringLiteral("Sub"), QStringLiteral("B")},
                QMap<QString, QMenu *>{{QStringLiteral("Sub"), sub}}, nullptr);
    sub->setParent(&menu, sub->windowFlags());
    EXPECT_EQ(menu.itemObject(QStringLiteral("Sub")), sub);
    EXPECT_EQ(sub->title(), QStringLiteral("Sub"));
    menu.setItemsEnabled(QStringLiteral("A-Sub-Nothing"), false);
    EXPECT_FALSE(qobject_cast<QAction *>(menu.itemObject(QStringLiteral("A")))->isEnabled());
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_TRUE(qobject_cast<QAction *>(menu.itemObject(QStringLiteral("B")))->isEnabled());
}

TEST(OvMenuTest, CheckableItemReportsToggleWithItsText)
{
    OvMenu menu(QStringLiteral("Loop"), nullptr);
    auto *action = qobject_cast<QAction *>(menu.itemObject(QStringLiteral("Loop")));
    action->setCheckable(true);
    QSignalSpy toggled(&menu, &OvMenu::toggled);
    action->trigger();
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled[0][0].toString(), QStringLiteral("Loop"));
    EXPECT_TRUE(toggled[0][1].toBool());
}

TEST(OvRecordMarkTest, RecordingBadgeSaysRecAndBlinksEvery300Ms)
{
    OvRecordMark rec(true);
    OvRecordMark live(false);
    EXPECT_EQ(rec.markText(), QStringLiteral("REC"));
    EXPECT_EQ(live.markText(), QStringLiteral("LIVE"));
    EXPECT_EQ(rec.size(), QSize(54, 22));
    EXPECT_TRUE(rec.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(rec.isBlinkOn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rec.isBlinkOn(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rec.isBlinkOn(); }, 1000));
    rec.grab();  // paints without a window
}

TEST(OvSimpleButtonGroupTest, FadesInOnEnterAndOutAfterLeaving)
{
    QWidget host;
    host.resize(300, 200);
    auto *group = new OvSimpleButtonGroup(&host);
    group->addButton(new QPushButton(QStringLiteral("a")), QSize(30, 30));
    group->addButton(new QPushButton(QStringLiteral("b")), QSize(30, 30));
    group->setGeometryAdjust([](QRect &r) { r = QRect(10, 150, 60, 30); });
    host.show();
    EXPECT_NE(group->layout(), nullptr);  // laid out on the first show
    EXPECT_EQ(group->groupButtons().size(), 2);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&host, &leave);
    EXPECT_FALSE(group->isHeadingShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return group->isHidden(); }, 2000));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(group->isHeadingShown());
    EXPECT_TRUE(group->isVisible());
    EXPECT_EQ(group->fadeAnimation()->endValue().toDouble(), 1.0);

    QResizeEvent resize(QSize(400, 300), QSize(300, 200));
    QApplication::sendEvent(&host, &resize);
    EXPECT_EQ(group->geometry(), QRect(10, 150, 60, 30));
}

TEST(OvSimpleButtonGroupTest, FadeOutTimerHidesOnlyWhenTheMouseIsAway)
{
    QWidget host;
    auto *group = new OvSimpleButtonGroup(&host);
    host.show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&host, &enter);
    QMetaObject::invokeMethod(group, "fadeOut");
    EXPECT_TRUE(group->isHeadingShown());  // mouse still over the parent

    // Leaving and coming back through a move inside the hover rectangle.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&host, &leave);
    QMouseEvent move(QEvent::MouseMove, group->geometry().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&host, &move);
    EXPECT_TRUE(group->isHeadingShown());
    QMetaObject::invokeMethod(group, "fadeOut");
    EXPECT_FALSE(group->isHeadingShown());
}

TEST(OvSimpleButtonGroupTest, ForcedHiddenStopsFadingAndFixedBarShowsAtOnce)
{
    QWidget host;
    auto *group = new OvSimpleButtonGroup(&host);
    host.show();
    group->setForcedHidden(true);
    EXPECT_TRUE(group->isHidden());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(group->isHidden());
    group->setAutoFade(false);
    group->setForcedHidden(false);
    EXPECT_TRUE(group->isVisible());
}

TEST(OvTableWidgetTest, MovingWithinOneRowEmitsOnlyTheItemSignal)
{
    QStandardItemModel model(3, 3);
    OvTableWidget table;
    table.setModel(&model);
    QSignalSpy items(&table, &OvTableWidget::currentItemChanged);
    QSignalSpy rows(&table, &OvTableWidget::currentRowChanged);
    table.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(items.count(), 1);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toInt(), -1);
    table.setCurrentIndex(model.index(1, 2));
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(rows.count(), 1);
}

TEST(OvToolTipTest, FollowsTheParentSizeAndIsTheCurrentInstance)
{
    QWidget host;
    host.resize(120, 80);
    {
        OvToolTip tip(&host);
        EXPECT_EQ(OvToolTip::instance(), &tip);
        EXPECT_TRUE(tip.isHidden());
        host.resize(200, 90);
        QResizeEvent resize(QSize(200, 90), QSize(120, 80));
        QApplication::sendEvent(&host, &resize);
        EXPECT_EQ(tip.size(), QSize(200, 90));
        bool painted = false;
        tip.painter = [&](QPainter &) { painted = true; };
        tip.show();
        tip.grab();
        EXPECT_TRUE(painted);
    }
    EXPECT_EQ(OvToolTip::instance(), nullptr);
}
