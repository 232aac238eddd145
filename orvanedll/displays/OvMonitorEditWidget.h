#pragma once
// The output and screen mapping editor, the body of the framed dialog
// "屏幕管理". It shows every output and screen of the output manager in two
// lists and on two canvases of its own private stages: the left canvas
// places screens on the outputs' pixel space, the right one shows the
// screens' real layout. It edits copies (one record per item) and leaves
// the output manager alone until its result is applied.
#include "displays/OvMonitorEditWidgetUi.h"
#include "displays/st_MonitorEditItem.h"
#include "dialogs/OvDialogContentBase.h"
#include "media/OvRenderRectOwner.h"

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class OvCanvasItem;
class OvDynamicMenu;
class OvProgramFileItem;
class OvRenderEditWidget;
class QListWidget;
class QListWidgetItem;
class OvMonitorItem;
class OvMonitorRowDelegate;
class OvRenderRectBase;
class OvScreenItem;
class OvStageItem;
class QUndoStack;

class OvMonitorEditWidget : public OvDialogContentBase, public OvRenderRectOwner
{
    Q_OBJECT
public:
    using Record = QSharedPointer<st_MonitorEditItem>;

    static const QString leftStageGuid;
    static const QString rightStageGuid;
    // Shared by every editor for the life of the process.
    static bool s_linkedEdit;
    static bool s_showPrograms;

    OvMonitorEditWidget();
    ~OvMonitorEditWidget() override;

    void getFixedSize(int &width, int &height) override;
    // Turns every record into a Monitor command and runs them; a null
    // result means the dialog closes with Ok.
    void getParam(void *result) override;
    void onApply() override;

    // --- records
    void loadItems();
    // Null item: nothing.
    void addMonitorRecord(OvMonitorItem *item, int state);
    // Null item: a null record.
    Record addScreenRecord(OvScreenItem *item, int state);
    OvMonitorItem *duplicateItem(OvMonitorItem *item);
    void removeMonitorRecord(const Record &record);
    void removeScreenRecord(const Record &record);
    void releaseRecordRects(const Record &record);
    Record recordOfRect(OvRenderRectBase *rect) const;
    int recordCount(bool screens) const;
    QStringList outputNames(bool screens) const;
    QList<Record> itemRecords() const { return m_itemRecords.values(); }
    Record currentRecord() const { return m_currentRecord; }
    // Makes the record current, as a click on its list row does.
    void selectRecord(const Record &record);
    // The record's row in its list; null when it has none.
    QListWidgetItem *listRow(const Record &record) const;
    OvMonitorRowDelegate *rowDelegate(bool screens) const { return screens ? m_screenRows : m_monitorRows; }
    QString bindingText(const st_MonitorInfoStru &info) const;
    // A list label's name: at most ten bytes in the local encoding.
    static QString elidedName(const QString &name);

    // --- default names and placements
    QString nextMonitorName() const;
    QString nextScreenName() const;
    // The names of `count` screens added one after the other.
    QStringList nextScreenNames(int count) const;
    QList<Record> outputsInRows() const;
    QRectF freePlacement(bool screens) const;
    QPointF newMonitorPosition() const;
    QRectF newScreenPlacement() const;

    // The mapping canvas's context menu "MonitorEdit".
    OvDynamicMenu *createContextMenu();
    bool isMenuActionVisible(int id) const;
    bool onMenuAction(int id);

    // --- output and screen actions
    void fillOutputList();
    void updateRecordTitles(const Record &record);
    void updateMapPanel(const Record &record);
    void updateRecordGrid(const Record &record);
    void updatePhysicalArea(const Record &record);
    void syncRecordCollision(const Record &record);
    void setRecordVisible(const Record &record, bool visible);

    // --- layout actions
    // Cuts the current output into rows x columns screens; the adjuster may
    // replace each cell.
    using CellAdjuster = std::function<void(const PointRect &source, int row, int column, PointRect &cell)>;
    void splitCurrentRecord(int rows, int columns, const CellAdjuster &adjuster = {});
    static void splitRectPart(const PointRect &source, int row, int column, PointRect &cell);
    void updateLayoutPanel(const Record &record);

    // --- display machine and view switches
    void setProgramsShown(bool shown);

    // --- views
    OvRenderEditWidget *mapCanvas() const { return ui.renderWidget_msMapEdit; }
    OvRenderEditWidget *layoutCanvas() const { return ui.renderWidget_ScreenEffectEdit; }
    QUndoStack *undoStack() const { return m_undoStack; }
    const Ui::OvMonitorEditWidget &form() const { return ui; }
    bool isLoaded() const { return m_shown; }

signals:
    void currentRecordChanged();

public slots:
    // By a row's delete button; an id without a record does nothing.
    void onDeleteMonitor(int id);
    void onDeleteScreen(int id);
    // By an output row's visibility button: opens or closes the edited copy.
    void onItemEnabledChanged(int id);
    void onAddMonitorItem();
    void onAddScreenItem();
    void onNamedited(const QString &text);
    void onNameEditFinished();
    void onCurrentRectChanged(OvRenderRectBase *rect);
    void onRenderRectSelectedChanged(OvRenderRectBase *rect, bool selected);
    void onUpdateDisplayOutputComboBox(int count);
    void onCurrentOututChanged(int index);
    void onSplicingModeChanged(int index);
    void onSplitterScreen1X1();
    void onSplitterScreen1X2();
    void onSplitterScreen1X3();
    void onScreenLayerChanged(int from, int to);
    void onStepMoveScreenLayer(int step);
    void onRestoreScreenAngle();
    void onRestoreScreenSize();
    void onResoreSpecialEdit();
    void onRestoreFromLeft();
    void onCorrectKindChanged(int row);
    void onMergeFile();
    void onScrrenCorrect();
    void onDisplayAddressEdited(const QString &text);
    void onLocalToggled(bool local);
    void findDisplayMachine();
    void onPasswordEdited();
    void onMarksToggled(bool on);
    void onLinkedEditToggled(bool on);
    void onProgramsShownToggled(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void setVisible(bool visible) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Menu action of the canvas's context menu and of the Delete key.
    enum { MenuRoot = 1280, DeleteAction = 1289, CopyAction = 1292 };
    // Kinds of the canvases' rectangles.
    enum RectKind { OutputKind = 1, ScreenKind = 2, ProgramKind = 4 };

    void setupCanvases();
    void finishControls();
    // Before the first show: the form laid out once while hidden.
    void deliverPolishRequests();
    static void settleLayouts(QWidget *widget);
    void connectControls();
    OvRenderRectBase *createRect(OvRenderEditWidget *canvas, const st_MonitorInfoStru &info, const PointRect &corners,
                                 float angle, int group, quint32 borderColour, bool visible);
    void addFrameLabel(OvRenderRectBase *rect, const QString &text, int hPlace, int vPlace, bool visible);
    void bindMapWidgets(OvRenderRectBase *rect);
    void bindLayoutWidgets(OvRenderRectBase *rect);
    void bindVertexWidgets(OvRenderRectBase *rect);
    void ensureVertexPage();
    void bindRecordFields(const Record &record);
    void ensurePhysicalRow();
    void showPhysicalRow(bool shown);
    void ensureDisplayRow();
    void ensureMergeRow();
    void ensureOutputRow();
    void showDisplayRow(bool shown);
    Record newRecord(OvMonitorItem *item, int state, const st_MonitorInfoStru &info);
    void keepRecord(const Record &record);
    void forgetRecord(int id);
    void connectRows();
    void dropRecordViews(const Record &record, QListWidget *list);
    void takeProgramFile(OvProgramFileItem *file);
    void takeRealCanvas(OvCanvasItem *canvas);
    void addListRow(QListWidget *list, const Record &record, int row);
    bool takeListRow(QListWidget *list, const Record &record);
    QListWidgetItem *rowOfId(QListWidget *list, int id) const;
    void setRowLook(const Record &record, int role, bool on);
    void setCurrentRecord(const Record &record);
    void connectMapCanvas(bool on);
    void connectLayoutCanvas(bool on);
    void connectActions();
    void deleteSelectedRecords();
    void deleteRecord(const Record &record);
    void deleteRecordOfId(int id);
    bool checkSplitSource();
    void runCustomSplit();
    void pushLayoutReset(const PointRect &target, bool turnFirst);
    void onPhysicalToggled(bool on);
    void onPhysicalAreaEdited();
    // Apply.
    QVector<Record> recordsInApplyOrder(int *added) const;
    static void askAhead(const QVector<Record> &ordered, int at);
    void writeRectGeometry(const Record &record, st_MonitorInfoStru &info) const;
    void storeRecordPassword(const Record &record) const;
    void applyExisting(const Record &record);
    void applyAdded(const Record &record, bool staysOpen);
    // The screen an AddScreen of the copy made, or null.
    OvMonitorItem *addScreenOf(const Record &record, const QString &guid, st_MonitorInfoStru &&copy);
    // The screen rows' GUIDs bottom row first, each row's GUID taken from
    // the table by its record id (none: a record without an item).
    QStringList screenLayerList(std::vector<std::optional<QString>> &&guids) const;
    bool namesLayer(const Record &record) const;
    void applyRemoved(const Record &record);
    void dropOwnItem(const Record &record);
    bool isRecordLocal(const Record &record) const;
    QList<st_MonitorInfoStru> machineOutputs(const Record &record) const;
    bool nameTaken(const QString &name) const;
    QString nextFreeName(const QString &stem) const;
    QStringList nextFreeNames(const QString &stem, int count) const;

    Ui::OvMonitorEditWidget ui;
    int m_nextId = 0;
    QMap<int, Record> m_itemRecords;
    // The same records by id (null where a record has left): ids count up
    // from 0, so a walk over the table reads them in the map's order from
    // one run of memory and can ask for those a few steps on, which a walk
    // of the map's scattered nodes cannot. Kept by keepRecord and
    // forgetRecord alone.
    std::vector<Record> m_recordsById;
    Record m_currentRecord;
    // Set while a row's delete request is handled: the handling can open
    // a message box, whose event loop must not start a second one.
    bool m_deleting = false;
    // Where the last list row looked for by id stood (see rowOfId).
    mutable int m_rowHint = 0;
    int m_monitorCount = 0;
    QString m_nameBeforeEdit;
    bool m_nameEditDone = true;
    bool m_shown = false;
    bool m_sceneFitted = false;
    bool m_constructed = false;
    QUndoStack *m_undoStack = nullptr;
    // Set while a split adds its screens: only the last becomes current.
    bool m_addingBatch = false;
    OvMonitorRowDelegate *m_monitorRows = nullptr;
    OvMonitorRowDelegate *m_screenRows = nullptr;
    OvStageItem *m_leftStage = nullptr;
    OvStageItem *m_rightStage = nullptr;
};
