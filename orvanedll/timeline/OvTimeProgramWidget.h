#pragma once
// The program row of the time line: the program's header (name, insert
// mark, play, stop, close, elapsed and remaining time, insert offset,
// pop-out), its ruler header, its layer rows, the effect area and the
// horizontal scroll bar. It owns the zoom and scroll of the program's
// ruler, the split of layer list and effect area, collapsing, popping out,
// and the width of the header column every time-line row shares.
//
// It never changes the program: every change goes to the program node,
// which runs commands or calls the user-operation facade.
#include "timeline/OvTimeCellItem.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class OvDataPack;
class OvDragLine;
class OvTimeCellItem;
class OvTimeLayerItem;
class OvFreeLayoutItem;
class OvMaskWidget;
class OvRenderWidget;
class OvTimeLine;
class OvTimeLineHeader;
class OvTimeLineProgram;
class OvTimePointer;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollBar;

namespace OvUILIB {
class OvToolButton;
}

class OvTimeProgramWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int listRowRole = 100;
    static constexpr int minRowHeight = 100;
    static constexpr int headerHeight = 36;

    explicit OvTimeProgramWidget(OvTimeLineProgram *program, QWidget *parent = nullptr);
    ~OvTimeProgramWidget() override;

    void setListItem(QListWidgetItem *item) { m_listItem = item; }
    QListWidgetItem *listItem() const { return m_listItem; }
    OvTimeLineProgram *program() const { return m_program; }
    OvTimeLine *timeLine() const { return m_timeLine; }
    OvTimePointer *pointer() const { return m_pointer; }
    QListWidget *layerList() const { return m_layerList; }
    QScrollBar *scrollBar() const { return m_scrollBar; }
    OvDragLine *columnLine() const { return m_columnLine; }
    OvDragLine *bottomLine() const { return m_bottomLine; }
    bool isCollapsed() const;
    bool isPoppedOut() const;
    OvFreeLayoutItem *popOutWindow() const;
    // The named button of the form ("play", "stop", "close", "out", …).
    OvUILIB::OvToolButton *button(const QString &name) const;

    void addLayerRow(int layerIndex, OvRenderWidget *row, int height);
    void removeLayerRow(OvRenderWidget *row);
    void moveLayerRow(OvRenderWidget *row, int layerIndex);
    void selectLayerRow(OvRenderWidget *row);
    OvRenderWidget *currentLayerRow() const;
    void addEffectView(QWidget *view);
    void removeEffectView(QWidget *view);
    void setPlaying(bool playing);
    void refreshName();
    void updateScrollRange();
    void refreshTimeLabels();
    void updatePointer();
    void setCloseVisible(bool visible);
    void setLayerListVisible(bool visible);
    void setNameHighlighted(bool highlighted);
    bool isNameHighlighted() const { return m_highlighted; }
    void updateMainLayout();
    // --- cell selection (the current cell and the selected cells)
    OvTimeCellItem *currentCell() const { return m_currentCell; }
    const QList<OvTimeCellItem *> &selectedCells() const { return m_selectedCells; }
    bool isCellSelected(const OvTimeCellItem *cell) const;
    void clearCellSelection();
    void setCurrentCell(OvTimeCellItem *cell);
    void selectCell(OvTimeCellItem *cell, bool additive);
    void onCurrentCellChanged(OvTimeCellItem *cell);
    // A cell about to be deleted leaves every list of the row.
    void forgetCell(OvTimeCellItem *cell);
    // The band's corners are points of the layer list's viewport (the
    // pointer's, as the layer rows pass them).
    void beginRubberBand(bool additive, const QPoint &listPos);
    void updateRubberBand(bool additive, const QPoint &listPos);
    void endRubberBand();
    bool isBanding() const { return m_banding; }
    // The earliest cell edge within 5 px of the time; true when it snapped.
    bool snapTime(int &time, bool includeSelected);
    void moveSelection(int start);
    void moveSelectionToRow(OvTimeLayerItem *row);
    void duplicateSelection();
    // The end of a move or trim: every cell it changed commits once.
    void commitSelectionTimes();
    OvTimeLayerItem *layerRowAt(const QPoint &listPos) const;
    QList<OvTimeLayerItem *> layerRows() const;
    int programLength() const;
    OvMaskWidget *bandMask() const { return m_bandMask; }
    OvMaskWidget *guideMask() const { return m_guideMask; }
    void setDropTargetCell(OvTimeCellItem *cell);
    QObject *dropTargetCell() const { return m_dropTargetCell; }
    // --- clipboard
    void copySelection();
    void cutSelection();
    void deleteSelection();
    void pasteAt(const QPoint &globalPos);

    // The header column: the width changes live on every time-line widget
    // while the column line is dragged, and is stored once at its end.
    void adjustTimeLineWidth(int delta);
    void previewTimeLineWidth(int width);
    static void applyTimeLineWidth(QObject *object, int width);

signals:
    void cellRegionChanged(OvTimeCellItem *cell);

public slots:
    void on_addLayer_clicked();
    void on_insertLayer_clicked();
    void on_removeLayer_clicked();
    void on_setting_clicked();
    void on_play_clicked();
    void on_play_toggled(bool checked);
    void on_stop_clicked();
    void on_close_clicked();
    void on_up_clicked();
    void on_down_clicked();
    void on_extend_toggled(bool checked);
    void on_out_clicked();
    void on_large_clicked();
    void on_little_clicked();
    void on_expand_clicked();
    void on_shrink_clicked();
    // Opens the key-frame kinds of the current file cell's file at the
    // button's top-right corner.
    void on_addEffect_clicked();
    void changeLayer(QListWidgetItem *curr, QListWidgetItem *org);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QWidget *buildHeader();
    QWidget *buildBody();
    QWidget *buildRulerBar();
    QWidget *buildCentre();
    QWidget *buildScrollBar();
    void buildOverlays();
    void buildColumnLine();
    void connectParts();
    OvUILIB::OvToolButton *makeButton(const QString &name, int size, const QString &tip);
    void applySplitRatio();
    void collapse();
    void expand();
    void popOut();
    void updateOutButton();
    void takeBack();
    void showNameMenu(const QPoint &at);
    void paintCollapsedProgress(QWidget *header);
    bool filterColumnDrag(QEvent *event);
    OvTimeProgramWidget *neighbourRow(int step) const;
    QWidget *popOutHost() const;
    QList<QObject *> columnWidgets() const;

    OvTimeLineProgram *m_program = nullptr;
    OvTimeLine *m_timeLine = nullptr;
    OvTimePointer *m_pointer = nullptr;
    OvMaskWidget *m_guideMask = nullptr;
    OvMaskWidget *m_effectMask = nullptr;
    OvMaskWidget *m_bandMask = nullptr;
    QHBoxLayout *m_effectLayout = nullptr;
    QListWidgetItem *m_listItem = nullptr;
    double m_splitRatio = 1.0;
    bool m_layerEcho = false;
    int m_savedHeight = 375;
    bool m_highlighted = false;
    bool m_mainFollowsList = false;
    QPointer<OvFreeLayoutItem> m_popOut;
    OvDragLine *m_columnLine = nullptr;
    OvDragLine *m_bottomLine = nullptr;
    int m_columnDragStart = 0;
    bool m_columnDragging = false;
    // --- selection
    void setSelectionSource(int source) { m_selectionSource = source; }
    void removeFromSelection(OvTimeCellItem *cell);
    void toggleInSelection(OvTimeCellItem *cell);
    void showEffectMaskOf(OvTimeCellItem *cell);
    // The key-frame view of a file cell's node; null for any other cell.
    static QWidget *effectViewOf(const OvTimeCellItem *cell);
    int bandRowAt(const QPoint &listPos) const;
    QList<OvTimeCellItem *> bandHitsAt(const QPoint &listPos) const;
    void adoptBandSelection(bool additive, const QList<OvTimeCellItem *> &hits);
    void followCell(const OvTimeCellItem *cell);
    OvDataPack packOfCell(const OvTimeCellItem *cell) const;
    OvTimeCellItem *addCellPack(int layerIndex, const OvDataPack &pack);
    void refusePaste(const QPoint &globalPos, const QString &why);
    void pasteCells(OvTimeLayerItem *target, const QPoint &globalPos);
    enum SelectionSource { FromOutside = 0, FromRow = 1, FromPaste = 2, FromDuplicate = 3 };
    QPointer<OvTimeCellItem> m_currentCell;
    QList<OvTimeCellItem *> m_selectedCells;
    QRect m_bandRect;
    QList<OvTimeCellItem *> m_bandHits;
    int m_bandStartRow = -1;
    int m_bandScroll = 0;
    bool m_banding = false;
    int m_selectionSource = FromOutside;
    QObject *m_dropTargetCell = nullptr;

    QWidget *m_header = nullptr;
    QFrame *m_title = nullptr;
    QLabel *m_chabo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_beginTime = nullptr;
    QLabel *m_endTime = nullptr;
    QLabel *m_offsetTime = nullptr;
    QFrame *m_body = nullptr;
    QWidget *m_timeLeft = nullptr;
    OvTimeLineHeader *m_ruler = nullptr;
    QWidget *m_centre = nullptr;
    QListWidget *m_layerList = nullptr;
    QWidget *m_splitter = nullptr;
    QWidget *m_effectArea = nullptr;
    QWidget *m_downLeft = nullptr;
    QScrollBar *m_scrollBar = nullptr;
};
