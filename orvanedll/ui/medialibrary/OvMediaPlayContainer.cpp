#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <utility>

OvMediaPlayContainer::TileFactory OvMediaPlayContainer::tileFactory = [](OvMediaGroup *, OvMediaPlayContainer *grid)
    -> OvMediaDisplayWidget * { return new OvMediaPlayerWidget(nullptr, grid, grid->tileHolder()); };

namespace {

const QString thumbSizeKey = QStringLiteral("MediaThumbSize");
const QString pictureKvKey = QStringLiteral("RT_PIC_KV");
// Group types without an add tile: sub-programs, tools and effects.
constexpr int noAddTileTypes = 0x54;
// Types whose batch end lays the grid out again (any bit outside 0x58).
constexpr int batchRelayoutMask = 0x58;

OvUILIB::OvToolButton *pictureButton(QWidget *parent, const char *name, const QString &picture)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    OvUILIB::setButtonImageFile(button, picture);
    return button;
}

} // namespace

QFont OvMediaPlayContainer::addTileFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

QRect OvMediaPlayContainer::addTileTextRect(const QRect &tile)
{
    // Below the plus sign, which the strip draws in its upper half.
    const int top = tile.top() + tile.height() * 50 / 100;
    return QRect(tile.left() + 4, top, tile.width() - 8, tile.bottom() - top - 2);
}

OvMediaPlayContainer::OvMediaPlayContainer(QWidget *parent) : OvMediaContainerBase(parent)
{
    buildWidgetTree();
    m_addTile = new OvUILIB::OvToolButton(this);
    m_addTile->setText(tr("点击添加资源文件"));
    // The strip's plus sign takes the upper half of the tile, the text the lower.
    OvUILIB::setImagePainters(
        m_addTile, QImage(QStringLiteral(":/mediaitem/Resources/mediaItem/btn_tianjiawenjianjia_dis_nor_hot_press.png")),
        {},
        [](QPainter &painter, const QString &text) {
            painter.setPen(QColor(144, 148, 159));
            painter.setFont(addTileFont());
            painter.drawText(addTileTextRect(painter.viewport()), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                             text);
        });
    m_addTile->setToolTip(m_addTile->text());
    m_mediaLayout->addWidget(m_addTile, 0, 0);
    connect(m_addTile, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onAddResourceLabelClicked);
    m_saveKv = new OvUILIB::OvToolButton(m_addTile);
    m_saveKv->setCheckable(true);
    OvUILIB::setCheckImageFiles(m_saveKv, QStringLiteral(":/control/Resources/control/btn_imgsave_dis_nor_hover_press.png"),
                                QStringLiteral(":/control/Resources/control/btn_imgsavesel_dis_nor_hover_press.png"));
    m_saveKv->hide();
    connect(m_saveKv, &QAbstractButton::clicked, this,
            [](bool on) { OvConfiger::instance()->setConfigValue(pictureKvKey, on); });
    m_dropMarker = new QLabel(this);
    m_dropMarker->setStyleSheet(QStringLiteral("border:0px;background:rgba(255, 255, 255, 180);"));
    m_dropMarker->hide();
    m_sizeBar->hide();
    installEventFilter(this);
    connect(m_btnAdd, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onLayoutSizeAdd);
    connect(m_btnSub, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onLayoutSizeSub);
    m_sizeSlider->setValue(OvConfiger::instance()->getConfigInt(thumbSizeKey));
    connect(m_sizeSlider, &QSlider::valueChanged, this, &OvMediaPlayContainer::onSliderValueChanged);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(ShowProperties), int(OpenSettings), int(ProjectOpening), int(ProjectOpened),
                   int(ProjectClosing), int(BatchBegins), int(BatchEnds), int(PrePlanOpening),
                   int(PrePlanStateChanged)})
        bus->subscribe(this, id);
    setAcceptDrops(true);
    setMouseTracking(true);
}

OvMediaPlayContainer::~OvMediaPlayContainer()
{
    QMutexLocker lock(&m_tileMutex);
    const QList<OvMediaDisplayWidget *> owned = shown();
    shown().clear();
    selection().clear();
    m_tileIndex.clear();
    m_lastSeen.clear();
    m_placedItems.clear();
    qDeleteAll(owned);
    qDeleteAll(std::exchange(m_pool, {}));
}

void OvMediaPlayContainer::buildWidgetTree()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiOvMediaPlayContainer"));
    resize(1059, 358);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // No border and a dark area, set without style sheets: a style sheet
    // here would make every tile ask the style sheet for its frame when it
    // is made, for a thousand tiles a good part of the grid's first paint.
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->verticalScrollBar()->setTracking(true);
    m_scrollArea->verticalScrollBar()->setSingleStep(10);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &OvMediaPlayContainer::showTilesInView);
    m_containerArea = new QWidget();
    m_containerArea->setObjectName(QStringLiteral("containerArea"));
    QPalette dark = m_containerArea->palette();
    dark.setColor(QPalette::Window, QColor(0x0b, 0x0b, 0x0b));
    m_containerArea->setPalette(dark);
    m_containerArea->setAutoFillBackground(true);
    auto *grid = new QGridLayout(m_containerArea);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(1, 1, 1, 1);
    m_mediaLayout = new OvTileGridLayout();
    m_mediaLayout->setObjectName(QStringLiteral("mediaLayout"));
    m_mediaLayout->setSpacing(layoutSpacing);
    const QMargins defaults = m_mediaLayout->contentsMargins();
    m_mediaLayout->setContentsMargins(2, 2, defaults.right(), defaults.bottom());
    grid->addLayout(m_mediaLayout, 0, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_scrollArea->setWidget(m_containerArea);
    column->addWidget(m_scrollArea);
    m_sizeBar = new QFrame(this);
    m_sizeBar->setObjectName(QStringLiteral("frame"));
    m_sizeBar->setFixedHeight(20);
    m_sizeBar->setStyleSheet(QStringLiteral("background:#2C2D2E;"));
    auto *bar = new QHBoxLayout(m_sizeBar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addItem(new QSpacerItem(800, 15, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSub = pictureButton(m_sizeBar, "btnSub",
                             QStringLiteral(":/control/Resources/control/btn_littleyuan_dis_nor_hover_press.png"));
    m_sizeSlider = new OvSlider(m_sizeBar);
    m_sizeSlider->setObjectName(QStringLiteral("layoutSizeSlider"));
    m_sizeSlider->setOrientation(Qt::Horizontal);
    m_sizeSlider->setFixedWidth(114);
    m_sizeSlider->setRange(0, 2);
    m_sizeSlider->setSingleStep(1);
    m_sizeSlider->setPageStep(1);
    m_sizeSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{border-image:url(:/control/Resources/control/icon_huatiao.png);height:7px;}"
        "QSlider::handle:horizontal{image:url(:/control/Resources/control/icon_huakuai2.png);width:12px;}"));
    m_btnAdd = pictureButton(m_sizeBar, "btnAdd",
                             QStringLiteral(":/control/Resources/control/btn_bigyuan_dis_nor_hover_press.png"));
    bar->addWidget(m_btnSub);
    bar->addWidget(m_sizeSlider);
    bar->addWidget(m_btnAdd);
    bar->addItem(new QSpacerItem(15, 15, QSizePolicy::Fixed, QSizePolicy::Fixed));
    column->addWidget(m_sizeBar);
}

void OvMediaPlayContainer::setThumbViewSliderVisible(bool visible)
{
    m_sizeBar->setVisible(visible);
}

void OvMediaPlayContainer::onLayoutSizeAdd()
{
    m_sizeSlider->setValue(m_sizeSlider->value() + 1);
    runSizeCommand();
}

void OvMediaPlayContainer::onLayoutSizeSub()
{
    m_sizeSlider->setValue(m_sizeSlider->value() - 1);
    runSizeCommand();
}

void OvMediaPlayContainer::onSliderValueChanged(int)
{
    runSizeCommand();
}

void OvMediaPlayContainer::runSizeCommand()
{
    static const int commands[] = {SmallTiles, MediumTiles, LargeTiles};
    runMenuCommand(commands[qBound(0, m_sizeSlider->value(), 2)]);
}

void OvMediaPlayContainer::setTileSize(int width, int height)
{
    m_tileWidth = width;
    m_tileHeight = height;
    m_mediaLayout->setCellSize(QSize(width, height));
    for (OvMediaDisplayWidget *tile : shown())
        tile->setFixedSize(width, height);
    m_addTile->setFixedSize(width - 4, height - 4);
}

bool OvMediaPlayContainer::menuVisibled(int commandId) const
{
    if (commandId >= 4129 && commandId <= 4132)
        return group() && group()->groupType() == 8;
    return OvMediaContainerBase::menuVisibled(commandId);
}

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
    ++m_pass;
    m_mediaLayout->beginChanges();
    // The rows coming on screen get their tiles; the tiles of the others
    // are hidden, and beyond a few screens' worth dropped.
    const int last = std::min<int>(m_placedItems.size(), (rows.second + 1) * m_columns);
    for (int index = rows.first * m_columns; index < last; ++index) {
        OvMediaItemBase *item = m_placedItems.at(index);
        OvMediaDisplayWidget *tile = madeTileOf(item);
        if (!tile && belongsHere(item)) {
            tile = createTile(item);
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
    return tile;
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

void OvMediaPlayContainer::clear()
{
    QMutexLocker lock(&m_tileMutex);
    const QList<OvMediaDisplayWidget *> owned = shown();
    shown().clear();
    selection().clear();
    m_tileIndex.clear();
    m_lastSeen.clear();
    m_placedItems.clear();
    qDeleteAll(owned);
    qDeleteAll(std::exchange(m_pool, {}));
}

void OvMediaPlayContainer::moveNodeTo(OvMediaNode *node, int position)
{
    OvMediaDisplayWidget *tile = madeTileOf(node);
    const int index = shown().indexOf(tile);
    if (tile && position >= 0 && position != index && position < shown().size())
        shown().move(index, position);
}

void OvMediaPlayContainer::onItemVisibleChanged()
{
    relayout();
}

void OvMediaPlayContainer::sendCurrent(OvMediaItemBase *item)
{
    OvMsgEngine::instance()->sendPointer(CurrentItemChanged, static_cast<void *>(item), false);
}

void OvMediaPlayContainer::onItemPlay()
{
    auto *playing = qobject_cast<OvMediaDisplayWidget *>(sender());
    for (OvMediaDisplayWidget *tile : shown())
        if (tile != playing && tile->mediaItem() && tile->isPreviewPlaying())
            QMetaObject::invokeMethod(tile, "onBtnClicked_Stop");
}

void OvMediaPlayContainer::runTileCommand(const OvMediaNode *node, int command)
{
    OvMediaGroup *shownGroup = group();
    OvMediaDisplayWidget *tile = tileOf(node);
    const auto *parent = tile ? dynamic_cast<OvMediaGroup *>(tile->node()->parent()) : nullptr;
    if (shownGroup && parent && (parent->groupType() & shownGroup->groupType()))
        tile->menuExec(command);
}

void OvMediaPlayContainer::customEvent(QEvent *event)
{
    event->accept();
    OvMediaGroup *shownGroup = group();
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    switch (int(event->type())) {
    case ShowProperties:
        if (message)
            runTileCommand(static_cast<const OvMediaNode *>(message->data()), 1385);
        break;
    case OpenSettings:
        if (message)
            runTileCommand(static_cast<const OvMediaNode *>(message->data()), 1386);
        break;
    case ProjectOpening:
    case ProjectOpened:
        m_addTileAllowed = true;
        break;
    case ProjectClosing:
        m_addTileAllowed = false;
        takeAddTileOut();
        clear();
        disconnect(m_groupWatch);
        setShownGroup(nullptr, {});
        break;
    case BatchBegins:
        if (shownGroup && shownGroup->groupType() != 8)
            takeAddTileOut();
        break;
    case BatchEnds:
        if (shownGroup && (m_relayoutPending || (shownGroup->groupType() & ~batchRelayoutMask)))
            relayout();
        break;
    case PrePlanOpening:
        onPrePlanOpening(event);
        break;
    case PrePlanStateChanged:
        onPrePlanStateChanged(event);
        break;
    default:
        OvMediaContainerBase::customEvent(event);
        break;
    }
}

void OvMediaPlayContainer::resizeEvent(QResizeEvent *event)
{
    OvMediaContainerBase::resizeEvent(event);
    relayout();
}

void OvMediaPlayContainer::showEvent(QShowEvent *event)
{
    OvMediaContainerBase::showEvent(event);
    m_saveKv->setChecked(OvConfiger::instance()->getConfigBool(pictureKvKey));
    OvMediaDisplayWidget *first = selection().value(0);
    if (first)
        first->setFocus();
    sendCurrent(first ? first->mediaItem() : nullptr);
}
