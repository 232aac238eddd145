// The grid's tiles: found and made for media nodes, kept in a pool when out of
// view, dropped when unseen, and the nodes added, removed, refreshed and moved
// through them.
#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <utility>

OvMediaDisplayWidget *OvMediaPlayContainer::madeTileOf(const OvMediaNode *node) const
{
    // A key may outlive its item; only a tile still bound to it counts.
    OvMediaDisplayWidget *tile = m_tileIndex.value(node);
    return tile && tile->node() == node ? tile : nullptr;
}

OvMediaDisplayWidget *OvMediaPlayContainer::tileOf(const OvMediaNode *node) const
{
    if (OvMediaDisplayWidget *tile = madeTileOf(node))
        return tile;
    if (!belongsHere(node))
        return nullptr;
    // The tiles are the view's copies of the items: asking for one makes it.
    auto *self = const_cast<OvMediaPlayContainer *>(this);
    return self->makeTile(static_cast<OvMediaItemBase *>(const_cast<OvMediaNode *>(node)));
}

bool OvMediaPlayContainer::belongsHere(const OvMediaNode *node) const
{
    // The items a layout walks: alive media items of the shown group that
    // are not being removed.
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *alive = const_cast<OvMediaNode *>(node);
    if (!node || !group() || (library && !library->isAlive(alive)))
        return false;
    return node->parent() == group() && !node->isRemoved() && dynamic_cast<const OvMediaItemBase *>(node);
}

OvMediaDisplayWidget *OvMediaPlayContainer::makeTile(OvMediaItemBase *item)
{
    OvMediaDisplayWidget *tile = createTile(item);
    const int index = m_placedItems.indexOf(item);
    if (index >= 0)
        placeAt(tile, index);
    const QPair<int, int> rows = rowsInView();
    const int row = index >= 0 ? index / m_columns : -1;
    setTileShown(tile, row >= rows.first && row <= rows.second);
    return tile;
}

void OvMediaPlayContainer::placeAt(OvMediaDisplayWidget *tile, int index)
{
    m_mediaLayout->addWidget(tile, index / m_columns, index % m_columns);
}

int OvMediaPlayContainer::keptTiles() const
{
    // A few screens' worth, and never fewer than a small group holds, so
    // that a filter and its return reuse the tiles they hid.
    const QPair<int, int> rows = rowsInView();
    return std::max(200, 3 * (rows.second - rows.first + 1) * m_columns);
}

bool OvMediaPlayContainer::holdsFocus(const QWidget *tile) const
{
    // Also while the window is not active: hidden, the focus tile would
    // hand the focus on, and the scroll area scroll back to the new holder.
    return tile->hasFocus() || window()->focusWidget() == tile;
}

bool OvMediaPlayContainer::isPinned(OvMediaDisplayWidget *tile) const
{
    // What a tile holds beyond its item: the selection mark, the focus, the
    // name editor, a playing preview, a press of the mouse (or a drag). The
    // pointer's hover is not held: the wheel scrolls tiles away from under
    // the pointer without telling them.
    // Every selected tile carries the mark, so the mark answers for the
    // selection without a walk of it.
    return tile->displayFlag() != 0 || holdsFocus(tile) || tile->isRenaming() || tile->isPreviewPlaying()
           || QWidget::mouseGrabber() == tile;
}

void OvMediaPlayContainer::dropUnseenTiles()
{
    const int kept = keptTiles();
    if (shown().size() <= kept)
        return;
    QList<QPair<quint64, OvMediaDisplayWidget *>> unseen;
    for (OvMediaDisplayWidget *tile : shown())
        if (m_lastSeen.value(tile) != m_pass && !isPinned(tile))
            unseen.append({m_lastSeen.value(tile), tile});
    std::sort(unseen.begin(), unseen.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : std::as_const(unseen)) {
        if (shown().size() <= kept)
            break;
        poolTile(entry.second);
    }
}

OvMediaDisplayWidget *OvMediaPlayContainer::tileAt(const QPoint &globalPos) const
{
    for (OvMediaDisplayWidget *tile : shownEntries())
        if (tile->isVisible() && QRect(tile->mapToGlobal(QPoint(0, 0)), tile->size()).contains(globalPos))
            return tile;
    return nullptr;
}

void OvMediaPlayContainer::poolTile(OvMediaDisplayWidget *tile)
{
    QMutexLocker lock(&m_tileMutex);
    // Taken out as a dropped tile is, but kept for the next item that needs
    // one: making and deleting a screenful of tiles at each page of a scroll
    // would cost more than the page's paint. A screenful is kept so.
    const QPair<int, int> rows = rowsInView();
    const bool keep = m_pool.size() < (rows.second - rows.first + 1) * m_columns;
    forgetRangeAnchor(tile);
    if (!keep) {
        dropTile(tile);
        return;
    }
    detachTile(tile);
    setTileShown(tile, false);
    tile->releaseNode();
    m_pool.append(tile);
}

void OvMediaPlayContainer::detachTile(OvMediaDisplayWidget *tile)
{
    m_mediaLayout->removeWidget(tile);
    shown().removeAll(tile);
    m_lastSeen.remove(tile);
    if (m_tileIndex.value(tile->node()) == tile)
        m_tileIndex.remove(tile->node());
    else
        m_tileIndex.remove(m_tileIndex.key(tile));
}

void OvMediaPlayContainer::dropTile(OvMediaDisplayWidget *tile)
{
    QMutexLocker lock(&m_tileMutex);
    if (selection().removeAll(tile) > 0)
        insertIndexAfterRemoval();
    detachTile(tile);
    tile->hide();
    tile->deleteLater();
}

OvMediaDisplayWidget *OvMediaPlayContainer::createTile(OvMediaItemBase *item)
{
    QMutexLocker lock(&m_tileMutex);
    // A tile let go by rows that left the screen serves again; only when
    // there is none is one made.
    OvMediaDisplayWidget *tile = m_pool.isEmpty() ? nullptr : m_pool.takeLast();
    if (!tile) {
        tile = tileFactory(dynamic_cast<OvMediaGroup *>(item->parent()), this);
        // Below the shown tiles until it is shown itself (see setTileShown).
        tile->lower();
        tile->installEventFilter(this);
        connect(tile, SIGNAL(itemMouseReleaseSignal(bool)), this, SLOT(onItemReleaseChoose(bool)));
        connect(tile, SIGNAL(playSignal()), this, SLOT(onItemPlay()));
    }
    tile->setTileOption(m_tileOption);
    tile->setFixedSize(m_tileWidth, m_tileHeight);
    shown().append(tile);
    bindTile(tile, item);
    return tile;
}

void OvMediaPlayContainer::rebindTile(OvMediaDisplayWidget *tile, OvMediaItemBase *item)
{
    QMutexLocker lock(&m_tileMutex);
    forgetRangeAnchor(tile);
    if (m_tileIndex.value(tile->node()) == tile)
        m_tileIndex.remove(tile->node());
    tile->releaseNode();
    bindTile(tile, item);
}

void OvMediaPlayContainer::bindTile(OvMediaDisplayWidget *tile, OvMediaItemBase *item)
{
    m_lastSeen.insert(tile, m_pass);
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(item);
    // A tile made again for a pre-plan shows its number and shortcut as the
    // first one did.
    if (prePlan && prePlan->runningNumber() > 0)
        tile->setPrePlanNumber(prePlan->runningNumber());
    tile->setNode(item);
    if (prePlan)
        tile->onShortCutChanged(prePlan->shortcut());
    m_tileIndex.insert(item, tile);
}

bool OvMediaPlayContainer::addMediaNode(OvMediaNode *node)
{
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    if (!item)
        return false;
    // The new item becomes the current one, so its tile is made at once
    // (it may not be the shown group's yet).
    if (!madeTileOf(item))
        createTile(item);
    setCurrentNode(item);
    relayout();
    connect(item, &OvMediaNode::visibleChanged, this, &OvMediaPlayContainer::onItemVisibleChanged,
            Qt::UniqueConnection);
    return true;
}

bool OvMediaPlayContainer::dropMediaNode(OvMediaItemBase *item)
{
    QMutexLocker lock(&m_tileMutex);
    OvMediaDisplayWidget *tile = madeTileOf(item);
    // An item placed off screen has no tile, but its cell is taken all the
    // same; its place is emptied so that no tile is made for it.
    const int placed = item ? m_placedItems.indexOf(item) : -1;
    if (placed >= 0)
        m_placedItems[placed] = nullptr;
    if (!tile && placed < 0)
        return false;
    if (tile) {
        mark(tile, false);
        if (selection().removeAll(tile) > 0)
            insertIndexAfterRemoval();
        m_mediaLayout->removeWidget(tile);
        shown().removeAll(tile);
        m_lastSeen.remove(tile);
        m_tileIndex.remove(item);
        delete tile;
    }
    if (placed >= 0 && isVisible())
        relayout();
    return true;
}

void OvMediaPlayContainer::removeTile(OvMediaDisplayWidget *tile)
{
    if (!shown().contains(tile))
        return;
    dropTile(tile);
    relayout();
}

bool OvMediaPlayContainer::refreshNode(OvMediaNode *node)
{
    // An item without a tile needs none: its tile reads it when made.
    OvMediaDisplayWidget *tile = madeTileOf(node);
    if (tile)
        tile->refreshState();
    return tile != nullptr || belongsHere(node);
}

// A closed project's pages held thousands of tiles: they leave the grid
// at once and are deleted over the next turns, not in this one.
void OvMediaPlayContainer::clear()
{
    QList<OvMediaDisplayWidget *> owned;
    {
        QMutexLocker lock(&m_tileMutex);
        owned = std::exchange(shown(), {});
        owned += std::exchange(m_pool, {});
        // Out of their cells now: a tile waiting for its turn takes none.
        m_mediaLayout->beginChanges();
        for (OvMediaDisplayWidget *tile : std::as_const(owned))
            m_mediaLayout->removeWidget(tile);
        m_mediaLayout->endChanges();
        selection().clear();
        m_tileIndex.clear();
        m_lastSeen.clear();
        m_placedItems.clear();
    }
    OvMediaDisplayWidget::reapLater(owned);
}

void OvMediaPlayContainer::moveNodeTo(OvMediaNode *node, int position)
{
    OvMediaDisplayWidget *tile = madeTileOf(node);
    const int index = shown().indexOf(tile);
    if (tile && position >= 0 && position != index && position < shown().size())
        shown().move(index, position);
}
