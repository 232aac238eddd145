// The list container's answers to the operator: drags inside the tree and
// files from the desktop, the row and blank-area menus, renames and double
// clicks.
#include "ui/medialibrary/OvMediaListContainer.h"

#include "ui/medialibrary/OvMediaListItemWidget.h"
#include "ui/medialibrary/OvMediaNodeActions.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRename.h"
#include "commands/MediaRenameGroup.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvUserOperations.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

bool OvMediaListContainer::isOwnDrag(const QStringList &formats) const
{
    OvMediaGroup *shown = group();
    if (!shown)
        return false;
    const bool holdsPreplans = (shown->acceptedTypes() & preplanKind) != 0;
    for (const QString &format : formats)
        if ((format.contains(QLatin1String("ovmedia")) || format.contains(QLatin1String("ovnode")))
            && format.contains(QLatin1String("preplan")) == holdsPreplans)
            return true;
    return false;
}

QRect OvMediaListContainer::rowRectInContainer(QTreeWidgetItem *item) const
{
    const QRect inViewport = m_tree->visualItemRect(item);
    return QRect(m_tree->viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

int OvMediaListContainer::dropPositionAt(const QPoint &pos, OvMediaListItemWidget **row) const
{
    QTreeWidgetItem *item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, pos));
    if (row)
        *row = OvMediaListItemWidget::ofItem(item);
    return item ? m_tree->getLineInFolderItemModel(item, rowRectInContainer(item), pos) : 0;
}

void OvMediaListContainer::hideDropMarks()
{
    for (QLabel *mark : m_marks)
        mark->hide();
}

void OvMediaListContainer::placeDropMarks(QTreeWidgetItem *item, const QRect &rect, bool, const QPoint &pos)
{
    if (rect.height() <= 0 || rect.top() <= 0)
        return;
    QScrollBar *bar = m_tree->verticalScrollBar();
    const int rowHeight = OvMediaTreeWidget::rowHeight;
    if (bar->isVisible()) {
        int value = bar->value();
        if (m_tree->geometry().bottom() - rect.top() < 3 * rowHeight)
            value += 1;
        if (rect.top() - m_tree->geometry().top() < 2 * rowHeight)
            value -= 1;
        bar->setValue(value);
        m_dragScrollValue = bar->value();
    }
    const int w = bar->isVisible() ? 2 * bar->width() : 18;
    const int length = m_tree->width() + 18 - w - rect.x();
    m_marks[TopMark]->setGeometry(rect.x(), rect.y(), length, 2);
    m_marks[BottomMark]->setGeometry(rect.x(), rect.y() + rect.height() - 2, length, 2);
    m_marks[LeftMark]->setGeometry(rect.x(), rect.y(), 2, rect.height());
    m_marks[RightMark]->setGeometry(rect.x() + length - 2, rect.y(), 2, rect.height());
    hideDropMarks();
    if (!rect.contains(pos))
        return;
    switch (m_tree->getLineInFolderItemModel(item, rect, pos)) {
    case 1:
        m_marks[TopMark]->show();
        break;
    case 3:
        m_marks[BottomMark]->show();
        break;
    case 2:
        for (QLabel *mark : m_marks)
            mark->show();
        break;
    default:
        break;
    }
    for (QLabel *mark : m_marks)
        mark->raise();
}

void OvMediaListContainer::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls()) {
        if (acceptsDrag(data->formats(), true))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    if (!m_dragAble || !isOwnDrag(data->formats())) {
        hideDropMarks();
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QTreeWidgetItem *item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, event->pos()));
    if (!item) {
        hideDropMarks();
        return;
    }
    const OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
    placeDropMarks(item, rowRectInContainer(item), row && row->mediaGroup(), event->pos());
}

void OvMediaListContainer::dragLeaveEvent(QDragLeaveEvent *event)
{
    hideDropMarks();
    OvMediaContainerBase::dragLeaveEvent(event);
}

void OvMediaListContainer::dropEvent(QDropEvent *event)
{
    hideDropMarks();
    const QMimeData *data = event->mimeData();
    if (m_dragAble && isOwnDrag(data->formats()))
        dropRows(event->pos());
    else if (data->hasUrls())
        dropFiles(event->pos(), data->urls());
    else
        return event->ignore();
    event->acceptProposedAction();
}

void OvMediaListContainer::dropRows(const QPoint &pos)
{
    OvMediaListItemWidget *target = nullptr;
    const int position = dropPositionAt(pos, &target);
    const QList<OvMediaListItemWidget *> selected = m_tree->getSelectedItems();
    QStringList moved;
    QList<QPointer<OvMediaListItemWidget>> keep;
    for (OvMediaListItemWidget *row : selected) {
        keep.append(row);
        // A folder never goes into itself or below itself.
        if (row == target || (target && m_tree->isSubNode(row, target)) || !isAlive(row->node()))
            continue;
        moved.append(row->node()->safeId());
    }
    const QString targetId = target && target->node() ? target->node()->safeId() : QString();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::MoveMediaNodes>(moved, targetId, target ? position : 0));
    const int scrollValue = m_dragScrollValue;
    QTimer::singleShot(selectionRestoreMs, this, [this, keep, scrollValue] { restoreSelection(keep, scrollValue); });
}

void OvMediaListContainer::restoreSelection(const QList<QPointer<OvMediaListItemWidget>> &rows, int scrollValue)
{
    m_tree->clearSelection();
    for (const QPointer<OvMediaListItemWidget> &row : rows)
        if (row && row->treeWidget())
            row->setSelected(true);
    m_tree->verticalScrollBar()->setValue(scrollValue);
}

void OvMediaListContainer::dropFiles(const QPoint &pos, const QList<QUrl> &urls)
{
    OvMediaGroup *target = group();
    OvMediaListItemWidget *row = nullptr;
    dropPositionAt(pos, &row);
    if (row && row->mediaGroup()) {
        target = row->mediaGroup();
    } else if (OvMediaListItemWidget *parentRow = row ? OvMediaListItemWidget::ofItem(row->parent()) : nullptr;
               parentRow && parentRow->mediaGroup()) {
        target = parentRow->mediaGroup();
    }
    if (!target)
        return;
    // Only local files and folders; the facade bounds how deep and how much
    // a folder brings and never follows a link out of it.
    for (const QUrl &url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            OvUserCallerImpl::instance()->importFolder(url.toLocalFile(), target->safeId());
}

void OvMediaListContainer::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    OvMediaGroup *shown = group();
    QTreeWidgetItem *item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, event->pos()));
    if (OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item)) {
        if (!shown || shown->groupType() != W6Group)
            showRowMenu(row, event->globalPos());
        return;
    }
    if (shown && shown->groupType() != ToolsGroup && shown->groupType() != W6Group)
        showBlankMenu(event->globalPos());
}

void OvMediaListContainer::showRowMenu(OvMediaListItemWidget *row, const QPoint &globalPos)
{
    // Every function asks again whether the row and its node are still
    // there: the menu may outlive them while it runs.
    QPointer<OvMediaListItemWidget> held(row);
    const auto alive = [held] { return held && isAlive(held->node()); };
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaItemMenu(
        [held, alive](int id) { return alive() && OvMediaNodeActions::fileLocationEnabled(held, id); },
        [held, alive](int id) { return alive() && held->menuVisibled(id); },
        [held, alive](int id) {
            if (alive())
                held->menuExec(id);
        },
        [held, alive](int id) { return alive() && held->menuChecked(id); });
    if (!menu)
        return;
    QPointer<OvDynamicMenu> open(menu);
    const QMetaObject::Connection closing = connect(row, &OvMediaDisplayWidget::willDelete, menu, [open] {
        if (open)
            open->close();
    });
    menu->execAt(globalPos);
    if (held && holdsRow(held))
        disconnect(closing);
    if (open)
        open->deleteLater();
}

void OvMediaListContainer::showBlankMenu(const QPoint &globalPos)
{
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaSourceLibMenu(
        {}, [this](int id) { return menuVisibled(id); }, {},
        [this](int id) {
            if (menuExecHandler())
                menuExecHandler()(id);
        });
    if (!menu)
        return;
    m_blankMenu = menu;
    menu->execAt(globalPos);
    if (m_blankMenu) {
        m_blankMenu.clear();
        delete menu;
    }
}

void OvMediaListContainer::closeMenu()
{
    if (OvDynamicMenu *menu = m_blankMenu) {
        m_blankMenu.clear();
        menu->hide();
        menu->deleteLater();
    }
}

void OvMediaListContainer::onListItemDoubleClicked(QTreeWidgetItem *item, int)
{
    OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
    OvMediaItemBase *media = row ? row->mediaItem() : nullptr;
    if (!isAlive(media))
        return;
    const int type = media->mediaType();
    if (type == MT_PrePlan)
        return openPrePlan(media);
    if ((type & OvMediaListItemWidget::officeKinds) && media->initState() != IS_Ready)
        return;
    OvMsgEngine::instance()->sendMessage(ReplaceCanvasMedia, media, true);
}

void OvMediaListContainer::openPrePlan(OvMediaItemBase *prePlan)
{
    const OvSwitchDetector *switches = Instance<OvSwitchDetector>::existing();
    if (!switches || switches->isIdle())
        OvMediaNodeActions::openOnWorkModeStage(prePlan->safeId(), 0);
}

void OvMediaListContainer::onItemTextEdit(QTreeWidgetItem *item, int, QString &name)
{
    auto *row = dynamic_cast<OvMediaListItemWidget *>(firstSelectedRow());
    if (!row)
        row = OvMediaListItemWidget::ofItem(item);
    name = name.trimmed();
    if (!row || !isAlive(row->node()))
        return;
    if (OvMediaGroup *folder = row->mediaGroup()) {
        if (name.isEmpty())
            row->setText(OvMediaListItemWidget::NameColumn, folder->name());
        else
            OvCMD::executeCommand(std::make_shared<CmdImpl::Media::RenameGroup>(folder->safeId(), name));
        row->refreshGroupName();
        return;
    }
    OvMediaItemBase *media = row->mediaItem();
    const QString old = media->record()->name;
    if (name == old)
        return;
    if (name.isEmpty()) {
        row->setText(OvMediaListItemWidget::NameColumn, old);
        if (media->mediaType() == MT_PrePlan)
            renameRefused(row);
        return;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::Rename>(media->safeId(), name));
    // What the command made of the name (or the old one, when it refused).
    row->setText(OvMediaListItemWidget::NameColumn, media->record()->name);
}

void OvMediaListContainer::renameRefused(OvMediaListItemWidget *row)
{
    QPointer<OvMediaListItemWidget> held(row);
    QTimer::singleShot(selectionRestoreMs, this, [this, held] {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaGroup *active = library ? library->activeGroup() : nullptr;
        const bool kv = active && active->isReservedGroup();
        OvTipDlg::information(this, kv ? tr("另存为主KV") : tr("另存为播放预案"),
                              kv ? tr("主KV名称为空") : tr("预案名称为空"));
        if (held && holdsRow(held))
            held->beginRename();
    });
}
