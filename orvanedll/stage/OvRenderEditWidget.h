#pragma once
// The canvas editor: shows the canvases of one stage through a render window
// of the player core, scrolls and zooms over a large workspace, and lets the
// operator select, move, resize, rotate, align and nudge the render
// rectangles its owner puts under it, snapping them to their neighbours
// through a collision detector. Pointer steps run as undo commands that
// merge per gesture; the new areas of program media are committed to the
// program model as one command (type 510) at the end of a gesture and after
// every nudge.
//
// Coordinates: canvas units (the rectangles' dstRect), widget pixels (Qt's
// logical pixels) and window pixels (device pixels of the render area). The
// view is the canvas point at the render area's top-left corner, a zoom
// factor from a fixed table (one canvas unit covers z device pixels) and the
// device pixel ratio.
//
// Locks: the edit list, the per-rectangle records and the selection each
// have one; none is held while a predicate, a callback or anything that may
// come back to the editor runs (lists are copied, then walked).
//
// Main thread only.
#include "stage/OvCornerSnap.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderEditChangeItem.h"
#include "stage/OvSnapLine.h"

#include "media/OvRenderRectOwner.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

class OvRectCollisionDetector;
class OvRenderRectBase;
class OvRenderWindow;
class OvStageItem;
class OvCanvasItem;
class QFrame;
class QGridLayout;
class QScrollBar;
class QSpacerItem;
class QUndoCommand;
class QUndoStack;
class QImage;
class QVBoxLayout;

namespace OvUILIB {
class OvPictureButtonFrame;
}

class OvRenderEditWidget : public QWidget, public OvRenderRectOwner, public OvPointRectMapper
{
    Q_OBJECT
public:
    // Per-rectangle permissions.
    enum EditFlag { Selectable = 1, Resizable = 2, Rotatable = 4, Snaps = 8, AllEditFlags = 0xFFFF };
    // The handles of the current rectangle.
    enum Handle {
        NoHandle = 0, RotateHandle = 1, TopLeftHandle = 2, TopRightHandle = 3, BottomLeftHandle = 4,
        BottomRightHandle = 5, TopEdgeHandle = 6, BottomEdgeHandle = 7, LeftEdgeHandle = 8, RightEdgeHandle = 9
    };
    // Alignment of the selection to its last member (the anchor).
    enum AlignMode {
        AlignLeft = 1, AlignRight = 2, AlignCentreRow = 4, AlignTop = 8, AlignBottom = 16, AlignCentreColumn = 32,
        AlignScreenVertical = 64, AlignScreenHorizontal = 128
    };
    struct EditRectInfo
    {
        int category = 0;
        bool selected = false;
        int editFlags = AllEditFlags;
        bool editDisabled = false;
    };
    using ChangeItem = OvRenderEditChangeItem;
    using Predicate = std::function<bool(OvRenderRectBase *)>;
    using MenuCreator = std::function<QWidget *()>;
    using DragEnterHandler = std::function<bool(OvRenderEditWidget *, QDragEnterEvent *)>;
    using DropHandler = std::function<bool(OvRenderEditWidget *, QDropEvent *)>;

    // Bus messages.
    enum Message {
        MsgScreenPixelRatio = 1101, MsgProjectOpened = 1158, MsgViewChanged = 2112, MsgMediaMoved = 2602
    };
    static constexpr int defaultWorkspaceWidth = 49920;
    static constexpr int defaultWorkspaceHeight = 27904;
    // The command that stores new areas of program media in the programs.
    static constexpr int changeRenderRectCommand = 510;
    // Sides shorter than this refuse a resize (outside free-corner editing).
    static constexpr int minimumSide = 16;

    explicit OvRenderEditWidget(QWidget *parent = nullptr);
    ~OvRenderEditWidget() override;

    // The process-wide device pixel ratio the main window records; 1 until
    // it has.
    static float processPixelRatio();
    static void setProcessPixelRatio(float ratio);

    // --- stage and view
    void setStage(OvStageItem *stage);
    void detachStage() { setStage(nullptr); }
    OvStageItem *stage() const;
    void createViewWindow(const QString &name);
    OvRenderWindow *viewWindow() const { return m_viewWindow; }
    QFrame *renderArea() const { return m_renderArea; }
    void setUndoStack(QUndoStack *stack);
    QUndoStack *undoStack() const { return m_undoStack; }
    void setMenuCreator(MenuCreator creator) { m_menuCreator = std::move(creator); }
    void setDragEnterHandler(DragEnterHandler handler) { m_dragEnterHandler = std::move(handler); }
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    void setPanMode(bool on);
    bool isPanMode() const { return m_panMode; }
    void setUnboundedMove(bool on) { m_unboundedMove = on; }
    bool isUnboundedMove() const { return m_unboundedMove; }
    void setWorkspaceSize(int width, int height);
    int workspaceWidth() const { return m_workspaceWidth; }
    int workspaceHeight() const { return m_workspaceHeight; }
    void setViewVisible(bool visible);
    void setViewBackColor(int colour);
    void setViewFPS(int fps);
    // The column beside the view: side widgets above the tool buttons it
    // paints, named as their widgets would be.
    OvUILIB::OvPictureButtonFrame *toolColumn() const { return m_frame; }
    // A tool with a four-state picture strip and a tip; the action, if any,
    // runs on its click.
    void addEditToolButton(const QString &name, const QString &picture, const QString &tip,
                           const std::function<void()> &action);
    // A tool that stays down when clicked, one strip for each of its states,
    // checked at first when `on`; `toggled` runs with each new state.
    void addCheckableToolButton(const QString &name, const QString &unchecked, const QString &checked,
                                const QString &tip, bool on, const std::function<void(bool)> &toggled);
    // Appends the standard buttons: back to the origin, zoom in, zoom out.
    void buildEditToolBar();
    void addSideWidget(QWidget *widget);
    void setScrollPosition(int x, int y);
    void setZoomFactor(float factor);
    float zoomFactor() const;
    int zoomIndex() const { return m_zoomIndex; }
    QList<float> zoomTable() const { return m_zoomTable; }
    QPoint viewOrigin() const { return m_viewOrigin; }
    QSize viewExtent() const { return m_viewExtent; }
    float pixelRatio() const { return m_pixelRatio; }
    QScrollBar *horizontalScrollBar() const { return m_xAxisScrollbar; }
    QScrollBar *verticalScrollBar() const { return m_yAxisScrollbar; }
    void updateSceneRect();
    PointRect viewPointRect() const;
    PointRect mapToWidget(const PointRect &canvasRect) const;
    QPointF widgetToCanvas(const QPointF &widgetPoint) const;
    PointRect mapToView(const PointRect &canvasRect) const override;
    PointRect mapToCanvas(const PointRect &widgetRect) const override;
    int mapLength(int windowPixels) const override;
    bool isCursorInWorkspace() const;
    bool isCursorOverRect(OvRenderRectBase *rect) const;
    void fitRectIntoView(PointRect &area) const;

    // --- edit set
    bool addEditRect(OvRenderRectBase *rect, int category, int flags, bool retarget = false,
                     bool withBorder = false);
    bool insertEditRect(OvRenderRectBase *rect, int category, int flags, int position);
    void applyEditFlags(OvRenderRectBase *rect, int flags);
    bool removeEditRect(OvRenderRectBase *rect);
    void refreshCollisionEntry(OvRenderRectBase *rect);
    void setRectVisible(OvRenderRectBase *rect, bool visible);
    void setRectEditDisabled(OvRenderRectBase *rect, bool disabled);
    void setRectName(OvRenderRectBase *rect, const QString &name);
    void moveRectInOrder(OvRenderRectBase *rect, int count, int mask);
    void moveRectToBottom(OvRenderRectBase *rect);
    void moveRectToTop(OvRenderRectBase *rect);

    // --- selection
    void setRectSelected(OvRenderRectBase *rect, bool selected, bool force);
    void keepSelection(const QList<OvRenderRectBase *> &kept);
    void clearSelection() { keepSelection({}); }
    void setCurrentRect(OvRenderRectBase *rect);
    OvRenderRectBase *currentRect() const { return m_currentRect; }
    OvRenderRectBase *pressedRect() const { return m_pressedRect; }
    void selectAll();

    // --- queries (an empty predicate accepts every rectangle)
    bool isEditRectVisible(OvRenderRectBase *rect) const;
    bool isRectEditDisabled(OvRenderRectBase *rect) const;
    bool hasEditFlag(OvRenderRectBase *rect, int bit) const;
    int editFlags(OvRenderRectBase *rect) const;
    bool isRectSelected(OvRenderRectBase *rect) const;
    int rectCategory(OvRenderRectBase *rect) const;
    int indexOfEditRect(OvRenderRectBase *rect) const;
    // Whether the rectangle is in the edit list, in one look-up.
    bool isEditRect(OvRenderRectBase *rect) const;
    QList<OvRenderRectBase *> editRects() const;
    void forEachEditRect(const std::function<void(OvRenderRectBase *)> &function) const;
    QList<OvRenderRectBase *> findEditRects(const Predicate &predicate) const;
    QList<OvRenderRectBase *> findSelectedRects(const Predicate &predicate) const;
    OvRenderRectBase *findSelectedRect(const Predicate &predicate) const;
    int countSelectedRects(const Predicate &predicate) const;
    QList<OvRenderRectBase *> rectsAt(const QPointF &widgetPoint, const Predicate &predicate) const;
    OvRenderRectBase *rectAt(const QPointF &widgetPoint, const Predicate &predicate) const;
    OvRenderRectBase *rectUnderCursor(const Predicate &predicate) const;
    int hitHandle(const QPoint &windowPoint);
    int handle() const { return m_handle; }

    // --- overlays (snap indicators 0..3 and the rubber band)
    OvRenderRectBase *indicator(int index) const { return m_indicators[index]; }
    OvRenderRectBase *multiSelectFrame() const { return m_multiSelectFrame; }
    OvRectCollisionDetector *detector() const { return m_detector; }
    bool isSnapped() const { return m_snapped; }
    QList<OvSnapLine> snapLines() const { return m_snapLines; }
    QList<OvCornerSnap> cornerSnaps() const { return m_cornerSnaps; }
    QUuid gestureId() const { return m_gestureId; }

    // --- keyboard
    void nudgeSelection(int dx, int dy);

    // The entries a commit of these rectangles sends: those owned by
    // program file items.
    static QList<ChangeItem> changeItems(const QList<OvRenderRectBase *> &rects);

signals:
    void currentRenderRectChanged(OvRenderRectBase *rect);
    void renderRectSelectStateChangedSignal(OvRenderRectBase *rect, bool selected);
    void renderRectPosChangedSignal(OvRenderRectBase *rect);
    void renderRectAngleChangedSignal(OvRenderRectBase *rect);
    void renderRectSizeChangedSignal(OvRenderRectBase *rect);
    void rectDoubleClicked(OvRenderRectBase *rect);

public slots:
    void onScrollPosChanged(int);
    void onBtnBackToOrigin();
    void onBtnScaleAdd();
    void onBtnScaleSub();
    void onBtnAlign(int mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    void addTool(const QString &name, const QImage &strip, const QString &tip);
    void moveToolsLastInTabOrder();
    void registerShortcuts();
    void resetZoomTable();
    void applyZoomIndex(int index);
    void updateScrollRanges();
    void layoutView();
    void addCanvasView(OvCanvasItem *canvas);
    void createOverlayRects();
    OvRenderRectBase *createOverlayFrame(const QString &frameName, const FRAME_PROPERTY &property,
                                         const PointRect &area);
    int renderPixelWidth() const;
    int renderPixelHeight() const;
    void trackKeyState(QEvent *event);

    std::shared_ptr<EditRectInfo> infoOf(OvRenderRectBase *rect) const;
    QList<OvRenderRectBase *> selection() const;
    int detectorFlagsForAngle(OvRenderRectBase *rect) const;
    void subscribeRect(OvRenderRectBase *rect, bool allMessages);
    // Takes the rectangle into the list (-1: at the top); false when it was there.
    bool enterEditList(OvRenderRectBase *rect, int position);

    // pointer editing
    void pressLeft(QMouseEvent *event);
    void startRubberBand(const QPoint &position);
    void dragRubberBand(const QPoint &position);
    void endRubberBand();
    bool refuseLockedDrag();
    void moveCurrentRect(const QPoint &position);
    void moveSelection(const QPoint &position);
    void resizeByHandle(OvRenderRectBase *rect, int handle, QMouseEvent *event);
    void rotateByPointer(OvRenderRectBase *rect, QMouseEvent *event);
    void holdSpanningAxes(const PointRect &area, float &dx, float &dy) const;
    PointRect snapMovedArea(OvRenderRectBase *rect, const PointRect &current, const PointRect &moved);
    PointRect snapResizedArea(OvRenderRectBase *rect, int handle, const PointRect &resized, float angle,
                              bool keep);
    void updateIndicators();
    void hideSnapping();
    void runEditCommand(QUndoCommand *command);
    void commit();
    void sendMovedMedia();
    void confineCursor();
    void releaseCursor();
    QPoint windowPoint(const QPoint &widgetPoint) const;
    void finishGesture();

    // form
    QGridLayout *m_gridLayout = nullptr;
    QFrame *m_renderArea = nullptr;
    OvUILIB::OvPictureButtonFrame *m_frame = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    // Above the tools while there is no side widget.
    QSpacerItem *m_sideRoom = nullptr;
    QFrame *m_frame2 = nullptr;
    QVBoxLayout *m_widgetLayout = nullptr;
    QVBoxLayout *m_toolLayout = nullptr;
    QScrollBar *m_xAxisScrollbar = nullptr;
    QScrollBar *m_yAxisScrollbar = nullptr;

    // Guarded: a stage may go at shut-down without telling its views.
    QPointer<OvStageItem> m_stage;
    OvRenderWindow *m_viewWindow = nullptr;
    int m_workspaceWidth = defaultWorkspaceWidth;
    int m_workspaceHeight = defaultWorkspaceHeight;
    QPoint m_viewOrigin{0, 0};
    QSize m_viewExtent{0, 0};
    float m_pixelRatio = 1.0f;
    QList<float> m_zoomTable;
    int m_zoomIndex = 4;
    bool m_layoutPending = true;

    mutable QReadWriteLock m_editListLock{QReadWriteLock::Recursive};
    QList<OvRenderRectBase *> m_editList;
    // The same rectangles, asked whether one is among them: a canvas of
    // thousands of rectangles walked the list for each one it took.
    QSet<OvRenderRectBase *> m_editSet;
    std::unique_ptr<QReadWriteLock> m_infoLock;
    QMap<OvRenderRectBase *, std::shared_ptr<EditRectInfo>> m_infoMap;
    OvRenderRectBase *m_currentRect = nullptr;
    OvRenderRectBase *m_pressedRect = nullptr;
    // Recursive, and never held while calling out.
    mutable QReadWriteLock m_selectionLock{QReadWriteLock::Recursive};
    QList<OvRenderRectBase *> m_selection;

    int m_handle = NoHandle;
    bool m_pressedOnRect = false;
    bool m_moved = false;
    QPoint m_lastPointerPos{0, 0};
    PointRect m_snapFreeArea{};
    bool m_snapped = false;
    QList<OvSnapLine> m_snapLines;
    QList<OvCornerSnap> m_cornerSnaps;
    MenuCreator m_menuCreator;
    OvRectCollisionDetector *m_detector = nullptr;
    OvRenderRectBase *m_indicators[4] = {nullptr, nullptr, nullptr, nullptr};
    OvRenderRectBase *m_multiSelectFrame = nullptr;
    bool m_rubberBand = false;
    bool m_ctrlHeld = false;
    bool m_hovered = false;
    bool m_canDrag = false;
    bool m_unboundedMove = false;
    bool m_panMode = false;
    bool m_cursorConfined = false;
    bool m_confineAsked = false;
    QRect m_confinedTo;
    DragEnterHandler m_dragEnterHandler;
    DropHandler m_dropHandler;
    QUndoStack *m_undoStack = nullptr;
    QUuid m_gestureId;
};
