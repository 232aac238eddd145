#pragma once
// One layer of a program on the time line: a header with the layer's icon,
// name and visibility and mute buttons, and a time area on which the
// layer's placed files and control instructions are drawn as cells along
// the ruler's axis.
//
// The row hit-tests and paints its cells and marks where file cells
// overlap; its gesture machine turns mouse input on the time area into
// selection, moves, trims and menus (the selection itself belongs to the
// program row); it renames the layer in place, toggles visibility and mute,
// reorders layers when its header is dragged onto another row of the same
// program, and takes library media and effects dropped on its time area.
// While the layer is locked the row takes no input (it still paints).
//
// The row changes nothing itself: the layer node runs the commands.
#include "timeline/OvRenderWidget.h"

#include "statemachine/StateMachine.h"

#include <QList>
#include <QPointer>
#include <QVector>

class OvLabelEditor;
class OvMenu;
class OvTimeCellItem;
class OvTimeControlItem;
class OvTimeDropFileItem;
class OvTimeFileItem;
class OvTimeLine;
class OvTimeLineLayer;
class OvTimeProgramWidget;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QListWidgetItem;
class QMouseEvent;

namespace OvUILIB {
class OvToolButton;
}

class OvTimeLayerItem : public OvRenderWidget, public StateMachine
{
    Q_OBJECT
public:
    enum HitKind { StartEdge = 0, Body = 1, EndEdge = 2 };
    enum OverlapKind { NoOverlap = 0, Containment = 1, Partial = 2 };
    // How near an edge of a file cell the pointer hits it, px.
    static constexpr double edgeReach = 5.0;
    // Half the height of the band control cells are hit in, px.
    static constexpr int controlReach = 10;
    // How far (Manhattan) the pointer moves before a press becomes a drag.
    static constexpr int dragDistance = 4;
    // Below this y of the receiving row a dropped layer goes above it.
    static constexpr int layerDropLine = 20;
    static const char *layerMimeType() { return "__dragLayerMimeType__"; }

    explicit OvTimeLayerItem(OvTimeLineLayer *layer, QWidget *parent = nullptr);
    ~OvTimeLayerItem() override;

    OvTimeLineLayer *layer() const { return m_layer; }
    OvTimeProgramWidget *programRow() const { return m_programRow; }
    OvTimeLine *ruler() const;
    void setListItem(QListWidgetItem *item) { m_listItem = item; }
    QListWidgetItem *listItem() const { return m_listItem; }
    const QList<OvTimeFileItem *> &fileCells() const { return m_fileCells; }
    const QList<OvTimeControlItem *> &controlCells() const { return m_controlCells; }
    OvTimeDropFileItem *dropPreview() const { return m_dropPreview; }
    int menuTime() const { return m_menuTime; }
    QLabel *nameLabel() const { return m_name; }
    OvLabelEditor *nameEditor() const { return m_nameEditor; }
    OvUILIB::OvToolButton *button(const QString &name) const;

    // --- cells
    void addCell(OvTimeCellItem *cell);
    void addFileCell(OvTimeFileItem *cell);
    void addControlCell(OvTimeControlItem *cell);
    void removeCell(OvTimeCellItem *cell);
    // Takes the cell out of the row and out of every selection and drop
    // list of the program row, then deletes it.
    void deleteCell(OvTimeCellItem *cell);
    void refresh();
    void setCurrent(bool current);
    void moveToIndex(int layerIndex);

    OvTimeCellItem *hitTest(const QPoint &pos, int *kind) const;
    OvTimeCellItem *hitTestFile(const QPoint &pos, int *kind) const;
    void collectSnapTimes(QVector<int> &times, bool includeSelected) const;
    void cellsInRange(const QRect &rect, QList<OvTimeCellItem *> &cells) const;
    void removeCellFromLayer(OvTimeCellItem *cell);
    int layerIndex() const;
    bool isEditable() const;

    // The layer index a dragged row of list entry `from` goes to when it is
    // dropped at y of the row of list entry `to`, in a list of `count`
    // entries showing the highest layer index on top; -1 when the order
    // stays.
    static int layerDropIndex(int from, int to, int y, int count);
    // The overlap of two spans [aStart, aEnd] and [bStart, bEnd]; for
    // containment and partial overlap, the overlapped range too.
    static int overlapKind(int aStart, int aEnd, int bStart, int bEnd, int *from = nullptr, int *to = nullptr);

    // The menus, built for the caller to run (and delete). The layer menu
    // takes the global position a paste lands at.
    OvMenu *layerMenu(bool onTimeArea, const QPoint &globalPos);
    OvMenu *cellMenu(OvTimeCellItem *cell);
    OvMenu *instructionMenu(QWidget *parent);
    void showCellMenu(OvTimeCellItem *cell);
    // The check of a new layer name: empty and taken names are refused
    // with a message.
    bool acceptName(const QString &name);

public slots:
    void changeName(const QString &name);
    void slot_menu_clicked(const QString &item, const QPoint &pos);
    void slot_mediaMenu_clicked(const QString &item);
    void slot_insertCtrl_clicked(const QString &item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildHeader();
    void paintCells(QPainter &painter);
    void markOverlaps(QPainter &painter) const;
    void filterTimeArea(QEvent *event);
    bool filterHeader(QObject *watched, QEvent *event);
    void runMenu(OvMenu *menu, const QPoint &at);
    // --- gestures
    void buildGestures();
    void post(EventPtr event);
    QPoint listPosOf(const QMouseEvent *mouse) const;
    TransitionTarget m_idle, m_pointerFree, m_pointerPressed, m_pointerDragging, m_hoverNone, m_bandIdle,
        m_banding, m_hoverBody, m_hoverEdge;
    void hoverTrack(const QMouseEvent *mouse);
    void dragBody(const QMouseEvent *mouse, int grabOffset);
    void dragEdge(const QMouseEvent *mouse, int kind);
    void endCellDrag();
    // --- drags and drops
    bool acceptsLayerDrag(const QDropEvent *event) const;
    void startLayerDrag(const QPoint &at);
    void mediaDragEnter(QDragMoveEvent *event);
    void mediaDragMove(QDragMoveEvent *event);
    void mediaDragLeave();
    void mediaDrop(QDropEvent *event);
    void clearDropState();
    bool forwardMediaDrag(QDropEvent *event);
    void showDropTip(const QPoint &at, int time);

    OvTimeLineLayer *m_layer = nullptr;
    OvTimeProgramWidget *m_programRow = nullptr;
    QListWidgetItem *m_listItem = nullptr;
    QList<OvTimeControlItem *> m_controlCells;
    mutable QList<OvTimeFileItem *> m_fileCells;
    OvTimeDropFileItem *m_dropPreview = nullptr;
    int m_menuTime = 0;
    QPoint m_headerPressPos;
    QLabel *m_name = nullptr;
    OvLabelEditor *m_nameEditor = nullptr;
};
