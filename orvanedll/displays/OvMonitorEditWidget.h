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

class OvCanvasItem;
class OvDynamicMenu;
class OvProgramFileItem;
class OvRenderEditWidget;
class QListWidget;
class OvMonitorItem;
class OvMonitorLabel;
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
    void selectRecordLabel(OvMonitorLabel *label);
    QString bindingText(const st_MonitorInfoStru &info) const;

    // --- default names and placements
    QString nextMonitorName() const;
    QString nextScreenName() const;
    QList<Record> outputsInRows() const;
    QRectF freePlacement(bool screens) const;
    QPointF newMonitorPosition() const;
    QRectF newScreenPlacement() const;

    // The mapping canvas's context menu: delete and copy the current item;
    // the split and reset entries say they are not available yet.
    OvDynamicMenu *createContextMenu();

    // --- views
    OvRenderEditWidget *mapCanvas() const { return ui.renderWidget_msMapEdit; }
    OvRenderEditWidget *layoutCanvas() const { return ui.renderWidget_ScreenEffectEdit; }
    QUndoStack *undoStack() const { return m_undoStack; }
    const Ui::OvMonitorEditWidget &form() const { return ui; }
    bool isLoaded() const { return m_shown; }

signals:
    void currentRecordChanged();

public slots:
    void onDeleteMonitor();
    void onItemEnabledChanged();
    void onAddMonitorItem();
    void onAddScreenItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Menu action of the canvas's context menu and of the Delete key.
    enum { MenuRoot = 1280, DeleteAction = 1289, CopyAction = 1292 };

    void setupCanvases();
    void finishControls();
    void connectControls();
    OvRenderRectBase *createRect(OvRenderEditWidget *canvas, const st_MonitorInfoStru &info, const PointRect &corners,
                                 float angle, int group, quint32 borderColour, bool visible);
    void addFrameLabel(OvRenderRectBase *rect, const QString &text, int hPlace, int vPlace, bool visible);
    void bindMapWidgets(OvRenderRectBase *rect);
    void bindLayoutWidgets(OvRenderRectBase *rect);
    Record newRecord(OvMonitorItem *item, int state, OvMonitorLabel *label, const st_MonitorInfoStru &info);
    OvMonitorLabel *makeLabel(OvMonitorItem *item, bool screen, const st_MonitorInfoStru &info);
    void dropRecordViews(const Record &record, QListWidget *list);
    void takeProgramFile(OvProgramFileItem *file);
    void takeRealCanvas(OvCanvasItem *canvas);
    void addListRow(QListWidget *list, const Record &record, int row);
    void takeListRow(QListWidget *list, const Record &record);
    void setRecordVisible(const Record &record, bool visible);
    void onMenuAction(int id);
    void onCurrentRectChanged(OvRenderRectBase *rect);
    void setCurrentRecord(const Record &record);
    bool nameTaken(const QString &name) const;
    QString nextFreeName(const QString &stem) const;

    Ui::OvMonitorEditWidget ui;
    int m_nextId = 0;
    QMap<int, Record> m_itemRecords;
    Record m_currentRecord;
    // Set while a label's delete request is handled: the handling can open
    // a message box, whose event loop must not start a second one.
    bool m_deleting = false;
    QList<OvMonitorLabel *> m_labels;
    int m_monitorCount = 0;
    QString m_nameBeforeEdit;
    bool m_nameEditDone = true;
    bool m_shown = false;
    bool m_constructed = false;
    QUndoStack *m_undoStack = nullptr;
    OvStageItem *m_leftStage = nullptr;
    OvStageItem *m_rightStage = nullptr;
};
