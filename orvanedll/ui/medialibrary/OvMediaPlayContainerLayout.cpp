// The grid's layout: the group it shows and its filter, the insert index, the
// add tile's place, tiles placed row by row with their pre-plan numbers, and
// only the rows in view shown.
#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <utility>

namespace {
// Group types without an add tile: sub-programs, tools and effects.
constexpr int noAddTileTypes = 0x54;

} // namespace

bool OvMediaPlayContainer::setGroup(OvMediaGroup *shownGroup, ItemFilter filter)
{
    disconnect(m_groupWatch);
    setShownGroup(shownGroup, {});
    if (!shownGroup)
        return false;
    m_groupWatch = connect(shownGroup, &OvMediaNode::childrenChanged, this, &OvMediaPlayContainer::relayout);
    const int type = shownGroup->groupType();
    if (type == 2) {
        m_addTile->setText(tr("点击添加播放列表"));
    } else if (type == 8) {
        const bool kv = shownGroup->isReservedGroup();
        m_addTile->setText(kv ? tr("保存主KV") : tr("保存预案"));
        m_saveKv->setVisible(kv);
    } else {
        m_addTile->setText(tr("点击添加资源文件"));
    }
    setShownGroup(shownGroup, std::move(filter));
    relayout();
    return true;
}

QList<OvMediaItemBase *> OvMediaPlayContainer::groupItems(bool includeRemoved) const
{
    OvMediaGroup *shownGroup = group();
    if (!shownGroup)
        return {};
    if (includeRemoved)
        return shownGroup->collectMediaItems({}, false);
    return shownGroup->collectMediaItems([](OvMediaItemBase *item) { return !item->isRemoved(); }, false);
}

bool OvMediaPlayContainer::isVisibleHere(OvMediaItemBase *item) const
{
    return item && item->parent() == group() && (!filter() || filter()(item)) && item->isVisible();
}

int OvMediaPlayContainer::indexInGroup(const OvMediaDisplayWidget *tile) const
{
    OvMediaNode *node = tile ? tile->node() : nullptr;
    return node ? node->indexInParent() : -1;
}

void OvMediaPlayContainer::setInsertIndex(int index) const
{
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->setSelectedIndex(index);
}

void OvMediaPlayContainer::insertIndexAfterRemoval()
{
    if (!selection().isEmpty())
        setInsertIndex(indexInGroup(selection().last()));
    else if (group())
        setInsertIndex(group()->childCount());
}

void OvMediaPlayContainer::takeAddTileOut()
{
    m_addTile->hide();
    m_mediaLayout->removeWidget(m_addTile);
}

void OvMediaPlayContainer::placeAddTile()
{
    takeAddTileOut();
    if (!(group()->groupType() & ~noAddTileTypes))
        return;
    m_mediaLayout->addWidget(m_addTile, m_placedCount / m_columns, m_placedCount % m_columns);
    m_addTile->show();
    m_saveKv->setGeometry(m_addTile->width() - 25, 5, 20, 20);
}

void OvMediaPlayContainer::relayout()
{
    OvMediaGroup *shownGroup = group();
    if (!shownGroup || shownGroup->isTouched())
        return;
    // Inside a batch of the library the grid is laid out once, at its end.
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library && library->isBatching()) {
        m_relayoutPending = true;
        return;
    }
    m_relayoutPending = false;
    QMutexLocker lock(&m_tileMutex);
    ++m_relayouts;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    const int barWidth = bar->isVisible() ? bar->width() : 0;
    m_columns = std::max(1, (width() - barWidth) / (m_mediaLayout->spacing() + m_tileWidth));
    const bool prePlans = shownGroup->groupType() & 8;
    if (prePlans)
        setInsertIndex(-2);
    // Tiles are made for the rows on screen (and one row either side) and
    // stay where they are unless their cell changes; they are shown or
    // hidden only when that changes: a filter or a return to the page
    // touches only the tiles it concerns. The current tile keeps the focus
    // and stays shown.
    const QPair<int, int> rows = rowsInView();
    QSet<OvMediaDisplayWidget *> leftover(shown().cbegin(), shown().cend());
    ++m_pass;
    m_mediaLayout->beginChanges();
    m_placedCount = 0;
    m_placedItems.clear();
    int number = 1;
    for (OvMediaItemBase *item : groupItems(false)) {
        OvMediaDisplayWidget *tile = madeTileOf(item);
        if (tile)
            leftover.remove(tile);
        auto *prePlan = item->mediaType() == MT_PrePlan ? dynamic_cast<OvPrePlanMediaItem *>(item) : nullptr;
        if (prePlan)
            numberPrePlan(prePlan, tile, number++);
        if (isVisibleHere(item)) {
            placeItem(item, tile, rows);
        } else if (tile) {
            m_mediaLayout->leaveOut(tile);
            setTileShown(tile, false);
        }
    }
    // The rows of the tiles not made are the area's all the same.
    m_mediaLayout->setExtent((m_placedCount + m_columns - 1) / m_columns, std::min(m_placedCount, m_columns));
    if (m_addTileAllowed)
        placeAddTile();
    for (OvMediaDisplayWidget *tile : std::as_const(leftover))
        dropTile(tile);
    m_mediaLayout->endChanges();
    dropUnseenTiles();
    if (isVisible()) {
        OvMediaDisplayWidget *first = selection().value(0);
        if (first)
            first->setFocus();
        sendCurrent(first ? first->mediaItem() : nullptr);
    }
}

void OvMediaPlayContainer::numberPrePlan(OvPrePlanMediaItem *prePlan, OvMediaDisplayWidget *tile, int number)
{
    // Numbered with or without a tile: a tile made later reads it.
    prePlan->setRunningNumber(number);
    if (tile) {
        tile->setPrePlanNumber(number);
        tile->refreshState();
    }
}

void OvMediaPlayContainer::placeItem(OvMediaItemBase *item, OvMediaDisplayWidget *tile, const QPair<int, int> &rows)
{
    const int row = m_placedCount / m_columns;
    const bool onScreen = row >= rows.first && row <= rows.second;
    if (!tile && onScreen)
        tile = createTile(item);
    if (tile) {
        placeAt(tile, m_placedCount);
        if (item->mediaType() == MT_PrePlan && tile->displayFlag() == 1)
            setInsertIndex(item->indexInParent());
        if (onScreen)
            m_lastSeen[tile] = m_pass;
        setTileShown(tile, onScreen || tile == selection().value(0) || holdsFocus(tile));
    }
    ++m_placedCount;
    m_placedItems.append(item);
}

void OvMediaPlayContainer::setTileShown(QWidget *tile, bool shown)
{
    // A tile never shown or hidden by hand would be shown by its layout
    // later: it is told once either way.
    if (tile->isHidden() != shown && tile->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    // A page holds a tile for every item but shows a screenful, and Qt walks
    // all the tiles of a page for each one it paints and each page switch.
    // Shown tiles go to the top of the stacking order, so that a paint looks
    // only at the shown ones above it; hidden tiles have their updates held,
    // so that a switch's holding and freeing of the page's updates passes
    // them by.
    if (shown) {
        tile->raise();
        tile->setUpdatesEnabled(true);
    }
    tile->setVisible(shown);
    if (!shown)
        tile->setUpdatesEnabled(false);
}

QPair<int, int> OvMediaPlayContainer::rowsInView() const
{
    // Before the first show the viewport has no size of its own yet: the
    // grid's height bounds it. One row either side is shown as well.
    const int viewHeight = std::max(m_scrollArea->viewport()->height(), height());
    const int top = m_containerArea->layout()->contentsMargins().top() + m_mediaLayout->contentsMargins().top();
    const int rowHeight = std::max(1, m_tileHeight + m_mediaLayout->spacing());
    const int value = m_scrollArea->verticalScrollBar()->value();
    return {std::max(0, (value - top) / rowHeight - 1), (value + viewHeight - top) / rowHeight + 1};
}

void OvMediaPlayContainer::showTilesInView()
{
    if (!group())
        return;
    const QPair<int, int> rows = rowsInView();
    OvMediaDisplayWidget *current = selection().value(0);
    const int first = rows.first * m_columns;
    const int last = std::min<int>(m_placedItems.size(), (rows.second + 1) * m_columns);
    ++m_pass;
    m_mediaLayout->beginChanges();
    // The rows coming on screen take the tiles of the rows that left it,
    // moved and bound again while shown: hiding a page of tiles and showing
    // another would tell the area's layout of each one. Only beyond those
    // are tiles made or taken from the pool; the tiles left over are
    // hidden, and beyond a few screens' worth dropped.
    QList<OvMediaDisplayWidget *> leaving = tilesLeavingView(first, last);
    for (int index = first; index < last; ++index) {
        OvMediaItemBase *item = m_placedItems.at(index);
        OvMediaDisplayWidget *tile = madeTileOf(item);
        if (!tile && belongsHere(item)) {
            if (!leaving.isEmpty()) {
                tile = leaving.takeLast();
                rebindTile(tile, item);
            } else {
                tile = createTile(item);
            }
            placeAt(tile, index);
        }
        if (!tile)
            continue;
        m_lastSeen[tile] = m_pass;
        setTileShown(tile, true);
    }
    for (OvMediaDisplayWidget *tile : shown())
        if (m_lastSeen.value(tile) != m_pass)
            setTileShown(tile, (tile == current || holdsFocus(tile)) && m_mediaLayout->isPlaced(tile));
    m_mediaLayout->endChanges();
    dropUnseenTiles();
}

QList<OvMediaDisplayWidget *> OvMediaPlayContainer::tilesLeavingView(int firstIndex, int endIndex)
{
    // The shown ones are taken first (last in the list), then those already
    // hidden: a view one row taller than the last would otherwise make a
    // row of tiles, and the hidden ones pile up until they are dropped.
    QList<OvMediaDisplayWidget *> shownLeaving, hiddenLeaving;
    for (OvMediaDisplayWidget *tile : shown()) {
        if (isPinned(tile))
            continue;
        const int index = m_mediaLayout->indexOf(tile);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        if (index >= 0)
            m_mediaLayout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        const int placed = row < 0 ? -1 : row * m_columns + column;
        if (placed < firstIndex || placed >= endIndex)
            (tile->isHidden() ? hiddenLeaving : shownLeaving).append(tile);
    }
    return hiddenLeaving + shownLeaving;
}
