// The key-frame kinds of a placed file where the time line offers them: the
// cell menu's "效果" and the program row's add-effect button.
#include "TimeLineTestRows.h"

#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeProgramWidget.h"

#include "widgets/OvToolButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace TimeEffectRowTest {

// Triggers the entry (in the sub-menu when one is named) of the popup menu
// that opens next, and closes the menu.
void triggerInNextMenu(const QString &subMenu, const QString &entry)
{
    QTimer::singleShot(0, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QMenu *holder = menu;
        for (QAction *action : menu->actions()) {
            if (!subMenu.isEmpty() && action->text() == subMenu)
                holder = action->menu();
        }
        for (QAction *action : holder ? holder->actions() : QList<QAction *>()) {
            if (action->text() == entry)
                action->trigger();
        }
        menu->close();
    });
}

TEST(TimeEffectRow, AFileCellOffersItsKindsInTheCellMenuAndAtTheAddEffectButton)
{
    g_EffectTimeLineMap().clear();
    TimeLineTest::Rows rows(1);
    OvTimeFileItem *cell = rows.place(0, QStringLiteral("a"), 1000, 1000);
    ASSERT_TRUE(cell);
    OvTimeEffect *set = cell->node()->file()->timeEffect();
    ASSERT_TRUE(set);
    OvUILIB::OvToolButton *addEffect = rows.row->button(QStringLiteral("addEffect"));
    EXPECT_FALSE(addEffect->isEnabled()) << "no current cell";
    rows.row->selectCell(cell, false);
    ASSERT_TRUE(addEffect->isEnabled());

    triggerInNextMenu(QString(), QStringLiteral("透明度"));
    addEffect->click();
    EXPECT_TRUE(set->isOn(6));

    triggerInNextMenu(QStringLiteral("效果"), QStringLiteral("透明度"));
    rows.layerRow(0)->showCellMenu(cell);
    EXPECT_FALSE(set->isOn(6));
    triggerInNextMenu(QStringLiteral("效果"), QStringLiteral("音量"));
    rows.layerRow(0)->showCellMenu(cell);
    EXPECT_TRUE(set->isOn(3));
}

} // namespace TimeEffectRowTest
