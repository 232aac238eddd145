#pragma once
// The thumbnail view of the media library panel: the media items of one
// group as a grid of fixed-size tiles with an add tile after the last one.
// It selects tiles (single, Ctrl and Shift), reorders them by drag through
// the move command, walks a pre-plan group with the arrow keys and starts
// the current pre-plan with Enter, adds media or saves the stage through
// the add tile, and numbers the pre-plans of a pre-plan group.
//
// Tiles are display widgets made by the one tile factory; the grid owns
// them. A tile is made when its item comes on screen or is asked for (the
// selection, a menu, the keys), and kept while it is on screen, selected,
// focused, renaming or playing; of the others the grid keeps a few hundred,
// the least recently seen going first. A group of 10,000 items costs the
// widgets of a screenful, not 10,000. Timed pre-plan starts are not the
// grid's: the schedule's one receiver opens them. Main thread only.
#include "ui/medialibrary/OvMediaContainerBase.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QRecursiveMutex>

#include <functional>

class OvPrePlanMediaItem;
class OvSlider;
class QFrame;
class OvTileGridLayout;
class QLabel;
class QScrollArea;
namespace OvUILIB {
class OvToolButton;
}

class OvMediaPlayContainer : public OvMediaContainerBase
{
    Q_OBJECT
public:
    // Makes the tile of an item of the group, with the grid as its
    // container; the grid does everything else (binding, sizing, signals).
    // The library's thumbnail tile installs itself here.
    using TileFactory = std::function<OvMediaDisplayWidget *(OvMediaGroup *group, OvMediaPlayContainer *grid)>;
    static TileFactory tileFactory;

    enum Message {
        ShowProperties = 1001,
        OpenSettings = 1003,
        StartPrePlan = 1013,
        ProjectOpening = 1151,
        ProjectOpened = 1153,
        ProjectClosing = 1159,
        CurrentItemChanged = 1275,
        BatchBegins = 1620,
        BatchEnds = 1621,
        PrePlanOpening = 1701,
        PrePlanStateChanged = 1702
    };
    enum SizeCommand { LargeTiles = 4130, MediumTiles = 4131, SmallTiles = 4132 };
    enum DropPosition { NoDrop = 0, DropBefore = 1, DropAfter = 3 };
    static constexpr int layoutSpacing = 2;
    static constexpr int visibleMargin = 50;
    static constexpr int autoScrollBand = 30;

    explicit OvMediaPlayContainer(QWidget *parent = nullptr);
    ~OvMediaPlayContainer() override;

    bool addMediaNode(OvMediaNode *node) override;
    bool dropMediaNode(OvMediaItemBase *item) override;
    bool refreshNode(OvMediaNode *node) override;
    void selectMedia(const QList<OvMediaItemBase *> &items) override;
    void setCurrentNode(OvMediaNode *node) override;
    void selectNodes(const QList<OvMediaNode *> &nodes) override;
    void clear() override;
    bool setGroup(OvMediaGroup *group, ItemFilter filter) override;
    void moveNodeTo(OvMediaNode *node, int position) override;
    bool menuVisibled(int commandId) const override;

    void setTileSize(int width, int height);
    void relayout();
    void setTileOption(bool on) { m_tileOption = on; }
    // A tile whose item is gone takes itself out (its delete button).
    void removeTile(OvMediaDisplayWidget *tile);

    // What the grid shows, for its callers and tests.
    int columns() const { return m_columns; }
    int placedCount() const { return m_placedCount; }
    int relayoutCount() const { return m_relayouts; }
    // The tiles made so far.
    QList<OvMediaDisplayWidget *> tiles() const { return shownEntries(); }
    // The tile of an item of the shown group, made when it has none yet (a
    // tile is the view's copy of its item: asking for it makes it); null
    // for anything else.
    OvMediaDisplayWidget *tileOf(const OvMediaNode *node) const;
    // The tile of the node if one is made, never making one.
    OvMediaDisplayWidget *madeTileOf(const OvMediaNode *node) const;
    // How many tiles off screen the grid keeps at most.
    int keptTiles() const;
    OvUILIB::OvToolButton *addTile() const { return m_addTile; }
    OvUILIB::OvToolButton *saveKvToggle() const { return m_saveKv; }
    QLabel *dropMarker() const { return m_dropMarker; }
    OvTileGridLayout *mediaLayout() const { return m_mediaLayout; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The widget the tiles live in.
    QWidget *tileHolder() const { return m_containerArea; }
    bool addTileAllowed() const { return m_addTileAllowed; }
    // Where and in which font the add tile writes its text.
    static QFont addTileFont();
    static QRect addTileTextRect(const QRect &tile);
    // The tile under the global point, or null.
    OvMediaDisplayWidget *tileAt(const QPoint &globalPos) const;

public slots:
    void onAddResourceLabelClicked();
    virtual void onItemPlay();
    virtual void onItemReleaseChoose(bool left);
    virtual void onItemReleased();
    void onLayoutSizeAdd();
    void onLayoutSizeSub();
    void onSliderValueChanged(int value);
    void setThumbViewSliderVisible(bool visible);
    void onItemVisibleChanged();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildWidgetTree();
    OvMediaDisplayWidget *createTile(OvMediaItemBase *item);
    OvMediaDisplayWidget *makeTile(OvMediaItemBase *item);
    // Binds a shown tile whose item left the screen to another item, in
    // place: a scroll moves its tiles rather than hiding and showing them.
    void rebindTile(OvMediaDisplayWidget *tile, OvMediaItemBase *item);
    void bindTile(OvMediaDisplayWidget *tile, OvMediaItemBase *item);
    bool belongsHere(const OvMediaNode *node) const;
    // Places a tile at the cell of the placed item at that index.
    void placeAt(OvMediaDisplayWidget *tile, int index);
    // One step of a layout: a pre-plan's number, an accepted item's cell
    // (its tile made when its row is on screen).
    void numberPrePlan(OvPrePlanMediaItem *prePlan, OvMediaDisplayWidget *tile, int number);
    void placeItem(OvMediaItemBase *item, OvMediaDisplayWidget *tile, const QPair<int, int> &rows);
    bool holdsFocus(const QWidget *tile) const;
    // Whether the tile must stay made (see the header comment).
    bool isPinned(OvMediaDisplayWidget *tile) const;
    // Deletes the least recently seen tiles beyond keptTiles().
    void dropUnseenTiles();
    void ensurePlacedVisible(int index);
    QList<OvMediaItemBase *> groupItems(bool includeRemoved) const;
    bool isVisibleHere(OvMediaItemBase *item) const;
    int indexInGroup(const OvMediaDisplayWidget *tile) const;
    void setInsertIndex(int index) const;
    void insertIndexAfterRemoval();
    void mark(OvMediaDisplayWidget *tile, bool on);
    void clearSelection();
    void sortSelection();
    void ensureTileVisible(QWidget *tile);
    void sendCurrent(OvMediaItemBase *item);
    void placeAddTile();
    // The first and last row of tiles on screen, with one row either side.
    QPair<int, int> rowsInView() const;
    // Shows the placed tiles in those rows and hides the others.
    void showTilesInView();
    // The shown tiles outside the rows in view that hold nothing of their
    // own (see isPinned), for the rows coming on screen.
    QList<OvMediaDisplayWidget *> tilesLeavingView(int firstIndex, int endIndex);
    static void setTileShown(QWidget *tile, bool shown);
    void takeAddTileOut();
    void dropTile(OvMediaDisplayWidget *tile);
    // Out of the layout, the tile list and the lookups.
    void detachTile(OvMediaDisplayWidget *tile);
    // Lets the tile's item go and keeps the tile for another.
    void poolTile(OvMediaDisplayWidget *tile);
    static void forgetRangeAnchor(const OvMediaDisplayWidget *tile);
    void runSizeCommand();
    void runRowRangeSelection(OvMediaDisplayWidget *tile);
    QList<OvMediaItemBase *> navigationItems() const;
    bool handleKey(QKeyEvent *event);
    bool dragQualifies(const QStringList &formats) const;
    void autoScrollDuringDrag(const QPoint &pos, int targetIndex, const QList<OvMediaItemBase *> &items);
    void onPrePlanOpening(QEvent *event);
    void onPrePlanStateChanged(QEvent *event);
    void runTileCommand(const OvMediaNode *node, int command);

    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_containerArea = nullptr;
    OvTileGridLayout *m_mediaLayout = nullptr;
    QFrame *m_sizeBar = nullptr;
    OvUILIB::OvToolButton *m_btnSub = nullptr;
    OvUILIB::OvToolButton *m_btnAdd = nullptr;
    OvSlider *m_sizeSlider = nullptr;
    QRecursiveMutex m_tileMutex;
    int m_placedCount = 0;
    int m_columns = 1;
    int m_tileWidth = 138;
    int m_tileHeight = 112;
    bool m_tileOption = false;
    int m_dropPosition = NoDrop;
    QPointer<OvMediaItemBase> m_dropTarget;
    OvUILIB::OvToolButton *m_addTile = nullptr;
    OvUILIB::OvToolButton *m_saveKv = nullptr;
    QLabel *m_dropMarker = nullptr;
    bool m_addTileAllowed = true;
    int m_relayouts = 0;
    // A layout asked for during a library batch, run when the batch ends.
    bool m_relayoutPending = false;
    // The key press handled on a tile, so that it is not handled again when
    // it goes on up to the grid.
    const QEvent *m_handledKey = nullptr;
    QMetaObject::Connection m_groupWatch;
    // The tile of each item, beside the tile list: a layout looks every
    // item's tile up.
    QHash<const OvMediaNode *, OvMediaDisplayWidget *> m_tileIndex;
    // The items the last layout placed, in their order (null where one was
    // dropped since).
    QList<OvMediaItemBase *> m_placedItems;
    // When each tile was last on screen, in passes of the layout and of the
    // scrolling.
    QHash<OvMediaDisplayWidget *, quint64> m_lastSeen;
    quint64 m_pass = 0;
    // Tiles bound to no item, hidden, for the next items that need one.
    QList<OvMediaDisplayWidget *> m_pool;
};
