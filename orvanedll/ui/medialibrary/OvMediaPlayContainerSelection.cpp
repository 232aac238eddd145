// The grid's answers to the operator: selection by mouse and by the
// library, the arrow keys and Enter in a pre-plan group, context menus, the
// add tile, and drags of tiles onto other tiles.
#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "commands/MediaMoveMediaNodes.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuCommandTable.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// One anchor of range selections for the whole process; only compared
// against tiles of a selection and replaced before it is used.
QPointer<OvMediaDisplayWidget> rangeAnchor;
// Tools and effects: a modifier click is a plain click there.
constexpr int plainClickTypes = 0x50;

bool modifierSelects(const OvMediaGroup *group, Qt::KeyboardModifier modifier)
{
    return group && (QApplication::keyboardModifiers() & modifier) && (group->groupType() & ~plainClickTypes);
}

} // namespace

void OvMediaPlayContainer::forgetRangeAnchor(const OvMediaDisplayWidget *tile)
{
    // A tile that serves another item is no anchor of the old one's.
    if (rangeAnchor == tile)
        rangeAnchor.clear();
}

void OvMediaPlayContainer::mark(OvMediaDisplayWidget *tile, bool on)
{
    if (tile)
        tile->setDisplayFlag(on ? 1 : 0);
}

void OvMediaPlayContainer::clearSelection()
{
    for (OvMediaDisplayWidget *tile : selection())
        mark(tile, false);
    selection().clear();
}

void OvMediaPlayContainer::sortSelection()
{
    std::stable_sort(selection().begin(), selection().end(),
                     [this](OvMediaDisplayWidget *a, OvMediaDisplayWidget *b) { return indexInGroup(a) < indexInGroup(b); });
}

void OvMediaPlayContainer::ensureTileVisible(QWidget *tile)
{
    m_scrollArea->ensureWidgetVisible(tile, visibleMargin, visibleMargin);
}

void OvMediaPlayContainer::onItemReleaseChoose(bool left)
{
    auto *tile = qobject_cast<OvMediaDisplayWidget *>(sender());
    OvMediaGroup *shownGroup = group();
    if (!tile || !shown().contains(tile))
        return;
    QList<OvMediaDisplayWidget *> &chosen = selection();
    setInsertIndex(indexInGroup(tile));
    const bool wasSelected = chosen.contains(tile);
    if (chosen.isEmpty())
        chosen.append(tile);
    if (modifierSelects(shownGroup, Qt::ControlModifier)) {
        mark(tile, tile->displayFlag() != 1);
        if (tile->displayFlag() == 1 && !chosen.contains(tile)) {
            chosen.prepend(tile);
        } else if (tile->displayFlag() != 1 && chosen.contains(tile)) {
            chosen.removeAll(tile);
            insertIndexAfterRemoval();
        }
    } else if (modifierSelects(shownGroup, Qt::ShiftModifier)) {
        runRowRangeSelection(tile);
    } else if (left || !wasSelected) {
        clearSelection();
        mark(tile, true);
        chosen.append(tile);
    }
    sortSelection();
    OvMediaItemBase *item = tile->mediaItem();
    const auto *parent = item ? dynamic_cast<OvMediaGroup *>(item->parent()) : nullptr;
    if (chosen.contains(tile) && item && (!parent || parent->groupType() != 64))
        sendCurrent(item);
}

void OvMediaPlayContainer::runRowRangeSelection(OvMediaDisplayWidget *tile)
{
    QList<OvMediaDisplayWidget *> &chosen = selection();
    if (chosen.size() == 1 || !chosen.contains(rangeAnchor.data()))
        rangeAnchor = chosen.size() == 1 ? chosen.first() : chosen.last();
    OvMediaDisplayWidget *anchor = rangeAnchor;
    for (OvMediaDisplayWidget *other : chosen)
        if (other != anchor)
            mark(other, false);
    chosen = {anchor};
    mark(tile, tile->displayFlag() != 1);
    if (tile->displayFlag() == 1 && tile != anchor) {
        const int a = indexInGroup(anchor);
        const int b = indexInGroup(tile);
        // Every item of the range is chosen, whether its tile is made or not.
        for (OvMediaItemBase *item : groupItems(false)) {
            const int at = item->indexInParent();
            const bool inRange = a < b ? (at > a && at <= b) : (at <= a - 1 && at >= b);
            OvMediaDisplayWidget *candidate = inRange ? tileOf(item) : nullptr;
            if (candidate && !chosen.contains(candidate))
                chosen.prepend(candidate);
        }
        for (OvMediaDisplayWidget *selected : chosen)
            mark(selected, true);
    } else if (tile->displayFlag() != 1 && chosen.contains(tile)) {
        chosen.removeAll(tile);
        insertIndexAfterRemoval();
    }
}

void OvMediaPlayContainer::onItemReleased()
{
    auto *tile = qobject_cast<OvMediaDisplayWidget *>(sender());
    if (!tile)
        return;
    setInsertIndex(indexInGroup(tile));
    const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
    if ((held & (Qt::ControlModifier | Qt::ShiftModifier)) || (selection().size() > 1 && selection().contains(tile)))
        return;
    clearSelection();
    mark(tile, true);
    selection().append(tile);
}

void OvMediaPlayContainer::selectMedia(const QList<OvMediaItemBase *> &items)
{
    clearSelection();
    const QSet<OvMediaItemBase *> wanted(items.cbegin(), items.cend());
    for (OvMediaItemBase *item : groupItems(false))
        if (OvMediaDisplayWidget *tile = wanted.contains(item) ? tileOf(item) : nullptr) {
            mark(tile, true);
            selection().append(tile);
            setInsertIndex(indexInGroup(tile));
            ensureTileVisible(tile);
        }
    if (group() && !selection().isEmpty())
        sortSelection();
}

void OvMediaPlayContainer::setCurrentNode(OvMediaNode *node)
{
    OvMediaDisplayWidget *tile = tileOf(node);
    clearSelection();
    if (tile) {
        mark(tile, true);
        selection().append(tile);
        if (auto *item = tile->mediaItem(); item && item->mediaType() == MT_PrePlan)
            setInsertIndex(indexInGroup(tile));
        ensureTileVisible(tile);
        tile->setFocus();
    }
    sortSelection();
}

void OvMediaPlayContainer::selectNodes(const QList<OvMediaNode *> &nodes)
{
    if (nodes.isEmpty())
        return;
    while (!selection().isEmpty()) {
        mark(selection().takeFirst(), false);
        insertIndexAfterRemoval();
    }
    const QSet<OvMediaNode *> wanted(nodes.cbegin(), nodes.cend());
    for (OvMediaItemBase *item : groupItems(false))
        if (OvMediaDisplayWidget *tile = wanted.contains(item) ? tileOf(item) : nullptr) {
            mark(tile, true);
            selection().append(tile);
            setInsertIndex(indexInGroup(tile));
            ensureTileVisible(tile);
        }
}

QList<OvMediaItemBase *> OvMediaPlayContainer::navigationItems() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaDisplayWidget *first = firstSelectedRow();
    OvMediaItemBase *current = first ? first->mediaItem() : nullptr;
    if (!library || !current || !library->isAlive(current))
        return {};
    const QList<QPair<QString, OvMediaItemBase *>> entries = library->prePlanGroups();
    QString prefix;
    for (const auto &entry : entries)
        if (entry.second == current)
            prefix = entry.first.section(QLatin1Char('-'), 0, 0);
    // The pre-plans of the shown group among them: those the grid has tiles
    // for, or makes them for on the way.
    QList<OvMediaItemBase *> inOrder;
    for (const auto &entry : entries)
        if (entry.first.section(QLatin1Char('-'), 0, 0) == prefix && belongsHere(entry.second))
            inOrder.append(entry.second);
    return inOrder;
}

bool OvMediaPlayContainer::handleKey(QKeyEvent *event)
{
    OvMediaDisplayWidget *first = selection().value(0);
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter starts the pre-plan only while the library still holds it.
        if (first && !first->isRenaming() && isAlive(first->node())) {
            OvMsgEngine::instance()->sendPointer(StartPrePlan, static_cast<void *>(first), false);
            sendCurrent(first->mediaItem());
        }
        return true;
    }
    int step = 0;
    switch (key) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -m_columns; break;
    case Qt::Key_Down: step = m_columns; break;
    default: return false;
    }
    const QList<OvMediaItemBase *> order = navigationItems();
    const int at = first ? order.indexOf(first->mediaItem()) : -1;
    const int target = at + step;
    OvMediaDisplayWidget *next = at >= 0 && target >= 0 && target < order.size() ? tileOf(order.at(target)) : nullptr;
    if (next) {
        clearSelection();
        mark(next, true);
        selection().append(next);
        setInsertIndex(indexInGroup(next));
        ensureTileVisible(next);
        next->setFocus();
    }
    if (OvMediaDisplayWidget *now = selection().value(0))
        sendCurrent(now->mediaItem());
    return true;
}

bool OvMediaPlayContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && group() && group()->groupType() == 8) {
        const bool onTile = shown().contains(qobject_cast<OvMediaDisplayWidget *>(watched));
        if (onTile) {
            handleKey(static_cast<QKeyEvent *>(event));
            m_handledKey = event;
            QMetaObject::invokeMethod(this, [this] { m_handledKey = nullptr; }, Qt::QueuedConnection);
        } else if (watched == this && event != m_handledKey) {
            handleKey(static_cast<QKeyEvent *>(event));
        }
    }
    // The key goes on to the tile as well.
    return OvMediaContainerBase::eventFilter(watched, event);
}

void OvMediaPlayContainer::contextMenuEvent(QContextMenuEvent *event)
{
    if (OvMediaDisplayWidget *tile = tileAt(event->globalPos())) {
        QMetaObject::invokeMethod(tile, "itemMouseReleaseSignal", Q_ARG(bool, false));
        QContextMenuEvent forTile(event->reason(), tile->mapFromGlobal(event->globalPos()), event->globalPos());
        QCoreApplication::sendEvent(tile, &forTile);
        event->accept();
        return;
    }
    OvMediaContainerBase::contextMenuEvent(event);
}

void OvMediaPlayContainer::onAddResourceLabelClicked()
{
    OvMediaGroup *shownGroup = group();
    if (!shownGroup)
        return;
    const auto exec = [this](int id) {
        if (menuExecHandler())
            menuExecHandler()(id);
    };
    switch (shownGroup->groupType()) {
    case 2:
        return exec(1395);
    case 4:
        return exec(1384);
    case 8: {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        const int saved = library ? library->selectedIndex() : -1;
        setInsertIndex(shownGroup->childCount());
        OvMediaGroup *active = library ? library->activeGroup() : nullptr;
        int command = 1399;
        if (active && active->isReservedGroup())
            command = OvConfiger::instance()->getConfigBool(QStringLiteral("RT_PIC_KV")) ? 1421 : 1422;
        runMenuCommand(command);
        setInsertIndex(saved);
        return;
    }
    default:
        break;
    }
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaSourceLibMenu(
        {}, [this](int id) { return menuVisibled(id); }, {}, exec);
    if (!menu)
        return;
    menu->execAt(QCursor::pos());
    delete menu;
}

bool OvMediaPlayContainer::dragQualifies(const QStringList &formats) const
{
    const bool holdsPreplans = group() && (group()->acceptedTypes() & preplanKind);
    for (const QString &format : formats) {
        const bool media = format.contains(QLatin1String("ovmedia")) && !format.contains(QLatin1String("entrance"))
                           && !format.contains(QLatin1String("effect"));
        if (media || format.contains(QLatin1String("ovnode")))
            return format.contains(QLatin1String("preplan")) == holdsPreplans;
    }
    return false;
}

void OvMediaPlayContainer::dragMoveEvent(QDragMoveEvent *event)
{
    const QList<OvMediaItemBase *> items = groupItems(true);
    OvMediaDisplayWidget *tile = tileAt(mapToGlobal(event->pos()));
    const bool qualifies = dragQualifies(event->mimeData()->formats());
    if (qualifies || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
    if (!tile) {
        m_dropPosition = NoDrop;
        m_dropTarget.clear();
        m_dropMarker->hide();
        return;
    }
    m_dropTarget = tile->mediaItem();
    const int targetIndex = items.indexOf(m_dropTarget.data());
    const QRect place(mapFromGlobal(tile->mapToGlobal(QPoint(0, 0))), tile->size());
    const int half = place.width() / 2;
    if (qualifies) {
        const bool leftHalf = event->pos().x() < place.x() + (place.width() - half);
        m_dropPosition = leftHalf ? DropBefore : DropAfter;
        m_dropMarker->setGeometry(leftHalf ? place.x() - 2 : place.x() + place.width(), place.y(), 2, place.height());
        m_dropMarker->show();
        m_dropMarker->raise();
    }
    autoScrollDuringDrag(event->pos(), targetIndex, items);
}

void OvMediaPlayContainer::autoScrollDuringDrag(const QPoint &pos, int targetIndex,
                                                const QList<OvMediaItemBase *> &items)
{
    const int count = items.size();
    const int columns = std::max(1, m_columns);
    const int rows = (count + 1 + columns - 1) / columns;
    const int row = (targetIndex + 1 + columns - 1) / columns;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    const auto showItem = [this, &items](int index) {
        if (index >= 0 && index < items.size())
            if (OvMediaDisplayWidget *tile = tileOf(items.at(index)))
                ensureTileVisible(tile);
    };
    if (pos.y() > height() - autoScrollBand && rows >= row) {
        if (count % columns == 0)
            ensureTileVisible(m_addTile);
        else if (rows != row)
            showItem(row * columns);
        else
            showItem((row - 1) * columns);
    } else if (pos.y() < autoScrollBand && bar->maximum() > 0) {
        const double top = double(bar->value()) / bar->maximum()
                           * (rows - double(height()) / (m_mediaLayout->spacing() + m_tileHeight));
        showItem(columns * (int(std::ceil(top)) - 1));
    }
}

void OvMediaPlayContainer::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropMarker->hide();
    OvMediaContainerBase::dragLeaveEvent(event);
}

void OvMediaPlayContainer::dropEvent(QDropEvent *event)
{
    if (!dragQualifies(event->mimeData()->formats())) {
        OvMediaContainerBase::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    if (m_dropPosition == NoDrop || !m_dropTarget)
        return;
    QStringList ids;
    QList<OvMediaItemBase *> moved;
    for (OvMediaDisplayWidget *tile : selection())
        if (OvMediaItemBase *item = tile->mediaItem(); item && isAlive(item)) {
            ids.append(item->safeId());
            moved.append(item);
        }
    OvCMD::executeCommand(
        std::make_shared<CmdImpl::Media::MoveMediaNodes>(ids, m_dropTarget->safeId(), m_dropPosition));
    OvMsgEngine::instance()->sendMessage(MediaItemsAdded, moved, true);
    m_dropMarker->hide();
    m_dropPosition = NoDrop;
}

void OvMediaPlayContainer::onPrePlanOpening(QEvent *event)
{
    OvMediaGroup *shownGroup = group();
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *opened = message ? message->valueAs<std::pair<OvStageItem *, OvPrePlanMediaItem *>>() : nullptr;
    if (!shownGroup || shownGroup->groupType() != 8 || !opened || !opened->second)
        return;
    OvPrePlanMediaItem *source = opened->second->cloneSource(true);
    if (!source)
        source = opened->second;
    if (source->parent() != shownGroup)
        return;
    // Only the selected tiles carry a mark; the source's tile is made when
    // it has none.
    clearSelection();
    if (OvMediaDisplayWidget *tile = tileOf(source)) {
        mark(tile, true);
        selection().append(tile);
        setInsertIndex(source->indexInParent());
    }
}

void OvMediaPlayContainer::onPrePlanStateChanged(QEvent *event)
{
    OvMediaGroup *shownGroup = group();
    // Sent as the pre-plan's pointer (or as a null pre-plan value).
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    auto *prePlan = message ? static_cast<OvPrePlanMediaItem *>(message->data()) : nullptr;
    if (!shownGroup || shownGroup->groupType() != 8 || !prePlan || !isAlive(prePlan))
        return;
    OvPrePlanMediaItem *source = prePlan->cloneSource(true);
    if (!source)
        source = prePlan;
    if (source->parent() == shownGroup)
        sendCurrent(source);
}
