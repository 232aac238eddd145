// The two context menus of a program library folder: the head's folder
// commands and the rows' item commands, both the shared "MediaItem" menu
// with this folder's functions.
#include "ui/programeditor/OvProgramListItemWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"

#include "menus/OvMenuManager.h"

#include <QListWidget>

int OvProgramListItemWidget::selectedRowCount() const
{
    return selectedEntries().size();
}

bool OvProgramListItemWidget::menuEnabled(int id) const
{
    if (id != PasteCommand)
        return true;
    OvContainerListViewWidget *owner = page();
    if (!owner)
        return false;
    const bool ownSide = isMainKvGroup(folder());
    const QMap<int, QStringList> clipboard = owner->clipboard();
    for (const QStringList &ids : clipboard) {
        for (const QString &id : ids) {
            bool known = false;
            const bool kvSide = idIsOnMainKvSide(id, &known);
            if (known && kvSide == ownSide)
                return true;
        }
    }
    return false;
}

bool OvProgramListItemWidget::headMenuVisibled(int id) const
{
    const OvMediaGroup *shown = folder();
    const bool ordinary = shown && !shown->isReservedGroup();
    switch (id) {
    case DeleteCommand:
        return ordinary && shown->parent() && shown->parent()->childCount() > 2;
    case RenameCommand:
    case CutCommand:
    case CopyCommand:
    case PasteCommand:
        return ordinary;
    default:
        return false;
    }
}

bool OvProgramListItemWidget::listMenuVisibled(int id) const
{
    const bool one = selectedRowCount() == 1;
    switch (id) {
    case DeleteCommand:
        for (OvProgramLibItemWidget *row : selectedItemWidgets())
            if (row->prePlan())
                return true;
        return false;
    case RenameCommand:
    case NewCopyCommand:
    case ProgramTypeMenu:
    case CallTypeCommand:
    case InsertTypeCommand:
    case UpdateCommand:
        return one;
    case RedKeyCommand:
    case GreenKeyCommand:
    case YellowKeyCommand:
        return isMainKvGroup(folder());
    case CutCommand:
    case CopyCommand:
    case PasteCommand:
        return true;
    default:
        return false;
    }
}

bool OvProgramListItemWidget::menuChecked(int id) const
{
    OvProgreamListDispItem *row = currentRow();
    OvPrePlanMediaItem *shown = row ? row->prePlan() : nullptr;
    if (!shown)
        return false;
    switch (id) {
    case RedKeyCommand:
    case GreenKeyCommand:
    case YellowKeyCommand:
        return shown->kvShortcut() == id - RedKeyCommand;
    case CallTypeCommand:
        return selectedRowCount() > 0 && shown->invokeType() == PPIT_MainProgram;
    case InsertTypeCommand:
        return selectedRowCount() > 0 && shown->invokeType() == PPIT_Insert;
    default:
        return false;
    }
}

void OvProgramListItemWidget::headMenuFunc(int id)
{
    switch (id) {
    case DeleteCommand:
    case RenameCommand:
    case CutCommand:
    case CopyCommand:
    case PasteCommand:
        menuFunc(id);
        break;
    default:
        break;
    }
}

void OvProgramListItemWidget::listMenuFunc(int id)
{
    OvProgreamListDispItem *current = currentRow();
    switch (id) {
    case DeleteCommand:
        for (QListWidgetItem *entry : selectedEntries())
            if (OvProgreamListDispItem *row = rowOf(entry))
                return row->menuFunc(id);
        return;
    case RenameCommand:
    case InsertTypeCommand:
    case UpdateCommand:
        if (current)
            current->menuFunc(id);
        return;
    case RedKeyCommand:
    case GreenKeyCommand:
    case YellowKeyCommand:
        if (current && current->prePlan())
            current->menuFunc(id);
        return;
    case CallTypeCommand:
        if (current && selectedRowCount() > 0)
            current->menuFunc(id);
        return;
    case NewCopyCommand:
    case CutCommand:
    case CopyCommand:
    case PasteCommand: {
        QList<OvProgreamListDispItem *> rows;
        for (QListWidgetItem *entry : selectedEntries())
            if (OvProgreamListDispItem *row = rowOf(entry))
                rows.append(row);
        for (OvProgreamListDispItem *row : rows)
            row->menuFunc(id);
        return;
    }
    default:
        return;
    }
}

void OvProgramListItemWidget::runMenu(const QPoint &globalPoint, bool onHead)
{
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaItemMenu(
        [this](int id) { return menuEnabled(id); },
        [this, onHead](int id) { return onHead ? headMenuVisibled(id) : listMenuVisibled(id); },
        [this, onHead](int id) { onHead ? headMenuFunc(id) : listMenuFunc(id); },
        [this](int id) { return menuChecked(id); });
    if (!menu)
        return;
    menu->execAt(globalPoint);
    delete menu;
}
