#pragma once
// The program editing area: the central panel of the work page, in which
// the operator sees and edits the stage that is shown (the real output
// stage in real work mode, the pre-edit stage in pre-edit mode, or a W6
// stage). Each fixed stage has one canvas editor, a page of the stacked
// area; while the real output is black and editing is barred the black
// page shows instead. The panel never changes the model itself: edits go
// through the user-operation facade or a command, and the panel follows the
// model through the message bus.
//
// Output frames, auto fill of the screens and saving the stage as a
// pre-plan are in OvProgramEditWidgetOutputs.cpp; the placed files'
// rectangles and the current rect in OvProgramEditWidgetCanvas.cpp; the bus
// messages in OvProgramEditWidgetMessages.cpp; the head and bottom bars'
// buttons in OvProgramEditWidgetControls.cpp.
//
// Main thread only.
#include "interfaces/PlayerTypes.h"
#include "media/OvRenderRectOwner.h"
#include "ui/programeditor/OvObjectCounter.h"

#include "invoker/OvOncePerTurn.h"
#include "kit/OvAudioIndicator.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class OvDynamicMenu;
class OvMediaGroup;
class OvMediaItemBase;
class OvMonitorItem;
class OvProgramEditWidgetUi;
class OvProgramFileItem;
class OvProgramItem;
class OvRenderEditWidget;
class OvRenderRectBase;
class OvStageItem;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class OvPrePlanMediaItem;
class OvAddOutputHint;

class Q_DECL_EXPORT OvProgramEditWidget : public QWidget,
                                         public OvRenderRectOwner,
                                         public OvObjectCounter<OvProgramEditWidget>
{
    Q_OBJECT
public:
    // The bus messages the panel follows, in the order it subscribes them.
    static const QList<int> &subscribedMessages();
    // Editor kinds of the rectangles the panel puts under its editors.
    enum EditorKind { PlainOutputKind = 1, ScreenKind = 2, MediaKind = 4 };

    explicit OvProgramEditWidget(QWidget *parent = nullptr);
    ~OvProgramEditWidget() override;

    void changeStage(OvStageItem *stage);
    void switchWorkMode(bool real);
    void setHeaderMode(bool on);
    bool headerMode() const { return m_headerMode; }
    // The current stage's editor; null without a current stage.
    OvRenderEditWidget *renderEditWidget() const;
    OvRenderEditWidget *editorOf(OvStageItem *stage) const { return m_editors.value(stage); }
    OvStageItem *currentStage() const { return m_currentStage; }
    OvRenderRectBase *currentRect() const { return m_currentRect; }
    OvProgramEditWidgetUi *widgetTree() const { return m_ui.get(); }
    bool isLocked() const { return m_locked; }
    QWidget *recordMark() const { return m_recordMark; }
    OvUILIB::OvAudioIndicator *levelBar() const { return m_levelBar; }
    QLabel *compositionLabel() const { return m_compositionLabel; }
    // The note over the real stage while the project has no output.
    OvAddOutputHint *addOutputHint() const { return m_addOutputHint; }
    void updateAddOutputHint();

    void createRecordFrame4Stage(OvStageItem *stage);
    void updateHasFileFlg(OvStageItem *stage);
    static bool hasFileMark();
    void updateRenderWindowEnabled();
    void updatePlayCtrl();
    void updateKVShortCutBtnStatus();

    // Output frames, auto fill, save as pre-plan.
    void addMonitorToCanvas(OvMonitorItem *output);
    void addPrePlanMedia();
    // Why the stage cannot be saved into the group as a pre-plan now, for
    // the operator; empty when it can.
    QString prePlanSaveRefusal(const OvMediaGroup *group) const;
    // The main-KV, program or pre-plan title and label for the active group
    // type, and the saved item's kind.
    struct SaveTitles
    {
        QString title;
        QString label;
        int kind = 2;
    };
    static SaveTitles saveTitlesFor(bool reservedGroup, int groupType);

    // Media drops on the canvas. Drop kinds: what a pending drop would do.
    enum DropKind { DropNone = 0, DropPlace = 1, DropFillOutput = 2, DropReplace = 3, DropEffect = 4 };
    enum E_DropRet { DropRet_Done = 0, DropRet_Locked = 1 };
    int dropKind() const { return m_dropKind; }
    // The remote drop: the test answers 0 (unknown media, a point off the
    // editor, an effect), 2 (adding refused) or -1 (go ahead); the drop then
    // acts on the kind the test left.
    int onDrogTest(const QString &mediaId, const QPointF &editorPoint, const QPointF &canvasPoint, bool refuseAdd);
    void onDropFileToCanvars(const QString &mediaId, const QPointF &editorPoint, const QPointF &canvasPoint);
    // Placements are posted through the facade; no file item exists yet
    // when they return.
    void addMedia(OvMediaItemBase *media, const QPointF &canvasPoint);
    void addMediaInRect(OvMediaItemBase *media, const PointRect &rect, float angle, bool fit);
    bool replaceMedia(OvProgramFileItem *file, OvMediaItemBase *media);
    bool replaceMedia(const QList<OvProgramFileItem *> &files, OvMediaItemBase *media);
    QString getFileGuidOnPos(const QPointF &editorPoint) const;
    // The canvas of the current editor, in canvas units.
    QRectF canvasRect() const;

    // The canvas menu's four functions; menuFunc also serves the shortcuts
    // and menu commands nobody else took (bus 1006).
    bool menuFunc(int id);
    bool menuVisibled(int id) const;
    bool menuEnabled(int id) const;
    bool menuChecked(int id) const;
    OvDynamicMenu *createCanvasMenu();

    // Controls.
    void buttonClicked(int id);
    void shortCutActOnFileEffect(int effectType);
    QMenu *createOutputMenu();
    QMenu *createScreenMenu();
    // The KV keys: index 0 red, 1 green, 2 blue.
    static OvPrePlanMediaItem *kvPrePlan(int index);
    static QList<OvPrePlanMediaItem *> mainKvPrePlans();
    void clickKvKey(int index);
    void setKvKeyIndex(int index) { m_kvKeyIndex = index; }
    int kvKeyIndex() const { return m_kvKeyIndex; }
    OvDynamicMenu *createKvBindingMenu();
    void menuKVExec(int id);
    bool menuKVChecked(int id) const;
    QObject *shortcutHandler() const { return m_shortcutHandler; }

public slots:
    void onVolumeChanged(int value);
    void onDisableGlobalVoluneStateChanged(bool disabled);
    void onEditMonitor();
    void onDisplayScreenList();
    void onSreenHighLight(QAction *action);
    void onCurRenderRectChanged(OvRenderRectBase *rect);
    void onRenderRectDoubleClicked(OvRenderRectBase *rect);
    void onBtnOutputClicked();
    void onBtnOutputMenuClicked();
    void onProjectEditModeChanged(QAbstractButton *button, bool checked);
    void onBtnAutoFillScreen();
    void onDragMoveCanvas(bool on);
    void onScreenLayerChanged();
    void onMonitorPropertyChanged(OvMonitorItem *item);
    void onTimeCodeSendEnable(bool on);
    void onTimeCodeSendString(const QString &text);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // stages
    void adoptStage(OvStageItem *stage);
    void dropStage(OvStageItem *stage);
    void makeLevelBar(OvRenderEditWidget *editor);
    void connectEditor(OvRenderEditWidget *editor, bool on);
    void showStagePage();
    void applyBlackState(bool black);
    void applyLock();
    static bool hasLocalOutput();

    // controls
    void initCtrlButtons();
    void initShortcut();
    void initTimeCode();
    void setupKVButtons();
    void paintWorkModeButtons();
    void dropShortcuts();
    QWidget *createEditMenu();
    void KVPrePlanShortChutSettingMenu();
    void showShortMenuAt(const QString &at);
    void showKvHoverTip(int index);

    // drops
    E_DropRet dropMediaProcess(OvMediaItemBase *media, const QPointF &editorPoint);
    bool dropBatch(const QStringList &ids, const QStringList &batch, const QPointF &editorPoint);
    // The drop kind of a point (1 place, 2 fill an output, 3 replace).
    int dropKindAt(const QPointF &editorPoint) const;
    OvProgramFileItem *replaceableFileAt(const QPointF &editorPoint) const;
    OvMonitorItem *outputFrameAt(const QPointF &editorPoint) const;
    OvRenderRectBase *effectTargetAt(const QPointF &editorPoint) const;
    QPointF editorPointOf(const QPoint &panelPoint) const;
    bool fillOutput(OvMediaItemBase *media, OvMonitorItem *output);

    // canvas menu
    OvRenderRectBase *contextRect() const;
    bool cursorOnEmptyCanvas() const;
    void deleteRects(bool all);
    void updatePrePlanFromStage();
    void resetRotation();
    void resetScale();
    void setAsMainFile();
    void restackCurrent(int id);

    // placed files
    void showProgramFile(OvProgramFileItem *file);
    void removeProgramFile(OvProgramFileItem *file);
    // index: the file's new index among its program's files, -1 unknown.
    void restackProgramFile(OvProgramFileItem *file, int index);
    void selectCurrentFile(OvProgramFileItem *file);
    void announceProgramChangedSoon(OvProgramItem *program);
    void replaceFromLibrary(OvMediaItemBase *media);
    void projectClosing();
    int frameCount(OvRenderEditWidget *editor) const;

    // screens and outputs
    void labelScreenRects();
    void showOutputsOnCanvas();
    void restackScreen(QObject *screen, int place);
    QList<OvRenderRectBase *> screenRectsIn(OvRenderEditWidget *editor, OvMonitorItem *screen) const;
    void updateScenes();
    void placeRecordMark(bool on, int mode);

    std::unique_ptr<OvProgramEditWidgetUi> m_ui;
    int m_kvKeyIndex = 0;
    bool m_headerMode = true;
    QMap<OvStageItem *, OvRenderEditWidget *> m_editors;
    OvStageItem *m_currentStage = nullptr;
    OvRenderRectBase *m_currentRect = nullptr;
    int m_currentRectId = 0;
    int m_dropKind = 0;
    bool m_locked = false;
    QObject *m_shortcutHandler = nullptr;
    QPointer<QWidget> m_recordMark;
    QLabel *m_compositionLabel = nullptr;
    OvAddOutputHint *m_addOutputHint = nullptr;
    QPointer<OvUILIB::OvAudioIndicator> m_levelBar;
    QSet<OvProgramItem *> m_changedPrograms;
    // Each editor's scene follows its frames once the changes of this turn
    // of the event loop are in: an output editor's Apply frames thousands.
    OvOncePerTurn m_scenesLater{this, [this] { updateScenes(); }};
    // The application-wide shortcuts this panel registered.
    QStringList m_globalShortcuts;
};
