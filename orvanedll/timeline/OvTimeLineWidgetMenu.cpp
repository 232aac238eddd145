// The panel's actions behind the work page's Time line menu entries: each
// acts on the current row through the row's own buttons, so the menu and
// the row do the same thing.
#include "timeline/OvTimeLineWidget.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "widgets/OvToolButton.h"

#include <QAction>

namespace {
struct MenuEntryDef
{
    int id;
    const char *text;
    const char *button;
    bool checkable;
};

const MenuEntryDef menuEntries[] = {
    {OvTimeLineWidget::MenuZoomIn, QT_TRANSLATE_NOOP("OvTimeLineWidget", "放大时间间隔"), "large", false},
    {OvTimeLineWidget::MenuZoomOut, QT_TRANSLATE_NOOP("OvTimeLineWidget", "缩小时间间隔"), "little", false},
    {OvTimeLineWidget::MenuPlay, QT_TRANSLATE_NOOP("OvTimeLineWidget", "播放/暂停"), "play", false},
    {OvTimeLineWidget::MenuStop, QT_TRANSLATE_NOOP("OvTimeLineWidget", "停止"), "stop", false},
    {OvTimeLineWidget::MenuCollapse, QT_TRANSLATE_NOOP("OvTimeLineWidget", "折叠节目"), "extend", true},
    {OvTimeLineWidget::MenuPopOut, QT_TRANSLATE_NOOP("OvTimeLineWidget", "弹出节目"), "out", true},
};

const MenuEntryDef *entryOf(int id)
{
    for (const MenuEntryDef &entry : menuEntries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}
} // namespace

void OvTimeLineWidget::buildMenuActions()
{
    for (const MenuEntryDef &entry : menuEntries) {
        auto *action = new QAction(tr(entry.text), this);
        action->setData(entry.id);
        action->setCheckable(entry.checkable);
        connect(action, &QAction::triggered, this, [this, id = entry.id] { runMenu(id); });
        m_menuActions.append(action);
    }
}

OvTimeProgramWidget *OvTimeLineWidget::currentRow() const
{
    OvTimeLineCanvas *canvas = m_manager ? m_manager->current() : nullptr;
    if (!canvas)
        return nullptr;
    if (OvTimeLineProgram *program = canvas->currentProgram())
        return program->row();
    return canvas->list()->rowAt(0);
}

QAction *OvTimeLineWidget::menuAction(int id) const
{
    for (QAction *action : m_menuActions) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

void OvTimeLineWidget::refreshMenuActions() const
{
    OvTimeProgramWidget *row = currentRow();
    for (QAction *action : m_menuActions) {
        const MenuEntryDef *entry = entryOf(action->data().toInt());
        OvUILIB::OvToolButton *button = row ? row->button(QString::fromLatin1(entry->button)) : nullptr;
        // An entry acts exactly when the row's button would.
        action->setEnabled(button && button->isEnabled() && !button->isHidden());
        action->setChecked(button && button->isChecked());
    }
}

bool OvTimeLineWidget::isMenuEnabled(int id) const
{
    refreshMenuActions();
    QAction *action = menuAction(id);
    return action && action->isEnabled();
}

bool OvTimeLineWidget::isMenuVisible(int id) const { return menuAction(id) != nullptr; }

bool OvTimeLineWidget::isMenuChecked(int id) const
{
    refreshMenuActions();
    QAction *action = menuAction(id);
    return action && action->isChecked();
}

bool OvTimeLineWidget::runMenu(int id)
{
    refreshMenuActions();
    const MenuEntryDef *entry = entryOf(id);
    OvTimeProgramWidget *row = currentRow();
    OvUILIB::OvToolButton *button = entry && row ? row->button(QString::fromLatin1(entry->button)) : nullptr;
    if (!button || !button->isEnabled() || button->isHidden())
        return false;
    button->click();
    return true;
}
