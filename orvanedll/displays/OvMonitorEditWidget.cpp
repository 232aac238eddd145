#include "displays/OvMonitorEditWidget.h"

#include "displays/OvAddMonitorDialog.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvListHeaderBar.h"
#include "displays/OvPaintedFieldRow.h"
#include "widgets/OvPictureButtonFrame.h"
#include "displays/OvMonitorEditPictures.h"
#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvParamField.h"
#include "stage/OvRenderFreeze.h"
#include "displays/OvScreenItem.h"
#include "displays/OvW2PortCells.h"
#include "kit/OvOrderListWidget.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "media/OvVideoPlayerLoader.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "picturecache/OvPictureCache.h"
#include "style/OvUikitResources.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "safeobject/OvGuid.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageManager.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "singleton/Instance.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUndoStack>

#include <cmath>

const QString OvMonitorEditWidget::leftStageGuid = QStringLiteral("{83CC08A9-509C-445C-930E-8DF667B1C625}");
const QString OvMonitorEditWidget::rightStageGuid = QStringLiteral("{EC872149-A375-4D63-907D-D571BBEC742F}");
bool OvMonitorEditWidget::s_linkedEdit = false;
bool OvMonitorEditWidget::s_showPrograms = false;

namespace {
enum Message { MsgMenuAction = 1006, MsgFileItemCreated = 1259, MsgCanvasInserted = 2104 };

constexpr int audioMediaType = 0x2;
const char *const realStageGuid = "{149E763C-327B-4438-A932-65C8D4131485}";
// The correction kinds a screen can take in the layout panel, by the value
// its record stores.
struct CorrectionKind
{
    int kind;
    const char *text;
};
const CorrectionKind correctionKinds[] = {
    {NoTransform, QT_TRANSLATE_NOOP("OvMonitorEditWidget", "无")},
    {SpecialEdit, QT_TRANSLATE_NOOP("OvMonitorEditWidget", "四点编辑")},
    {DeforMerge, QT_TRANSLATE_NOOP("OvMonitorEditWidget", "几何校正融合")},
    {SpecialShaped, QT_TRANSLATE_NOOP("OvMonitorEditWidget", "异形LED")},
    {Scalable, QT_TRANSLATE_NOOP("OvMonitorEditWidget", "Scalable融合")},
};
const char *const nameFieldIpPattern = "((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)";

// A layout-side field's range, by its name's suffix; the angle keeps the
// form's. `Box` is a spin box or a painted field's value.
template <class Box>
void setLayoutRange(Box *box, const QString &name)
{
    if (name == QLatin1String("spin_right_angle"))
        return;
    if (name.endsWith(QLatin1String("_x")))
        box->setRange(-49920, 49920);
    else if (name.endsWith(QLatin1String("_y")))
        box->setRange(-27904, 27904);
    else if (name.endsWith(QLatin1String("_w")))
        box->setRange(0, 49920);
    else if (name.endsWith(QLatin1String("_h")))
        box->setRange(0, 27904);
}

// The panel's check buttons: a box picture beside their text.
void giveCheckPictures(OvUILIB::OvToolButton *button)
{
    const QImage unchecked =
        OvPictureCache::image(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
    const QImage checked =
        OvPictureCache::image(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png"));
    OvUILIB::setCheckImagesWithText(button, unchecked, checked);
    button->setCheckable(true);
}

} // namespace

// ------------------------------------------------------------ construction

OvMonitorEditWidget::OvMonitorEditWidget()
{
    OvMonitorEditPictures::load();
    ui.setupUi(this);
    ui.listWidget_screen->setDragDropMode(QAbstractItemView::InternalMove);
    // Every row is 144 x 32, so the lists need not measure each one.
    ui.listWidget_monitor->setUniformItemSizes(true);
    ui.listWidget_screen->setUniformItemSizes(true);

    for (int id : {int(MsgMenuAction), int(MsgFileItemCreated), int(MsgCanvasInserted)})
        OvMsgEngine::instance()->subscribe(this, id);
    s_showPrograms = false;

    m_undoStack = new QUndoStack(this);
    m_undoStack->setUndoLimit(50);
    QAction *redo = m_undoStack->createRedoAction(this, QString());
    redo->setShortcut(QKeySequence::Redo);
    QAction *undo = m_undoStack->createUndoAction(this, QString());
    undo->setShortcut(QKeySequence::Undo);
    addAction(redo);
    addAction(undo);
    mapCanvas()->setUndoStack(m_undoStack);
    layoutCanvas()->setUndoStack(m_undoStack);

    setupCanvases();
    finishControls();
    connectControls();
    connectRows();

    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->verticalScrollBar()->hide();
    ui.scrollArea->verticalScrollBar()->setEnabled(false);
    m_constructed = true;

    for (const CorrectionKind &kind : correctionKinds)
        ui.cmb_Correct->addItem(tr(kind.text), kind.kind);
    if (ui.cmb_Correct->count() == 1)
        ui.frame_Correct->hide();
}

void OvMonitorEditWidget::setupCanvases()
{
    mapCanvas()->createViewWindow(QStringLiteral("屏幕管理_左侧画布"));
    layoutCanvas()->createViewWindow(QStringLiteral("屏幕管理_右侧画布"));
    OvStageManager *stages = OvStageManager::instance();
    m_leftStage = stages->createStage(leftStageGuid, QStringLiteral("Monitor_Left"));
    m_rightStage = stages->createStage(rightStageGuid, QStringLiteral("Monitor_Right"));
    for (OvStageItem *stage : {m_leftStage, m_rightStage})
        if (stage && stage->background())
            stage->background()->setBackColor(QColor(QStringLiteral("#0b0b0b")));
    mapCanvas()->setStage(m_leftStage);
    layoutCanvas()->setStage(m_rightStage);
    mapCanvas()->setMenuCreator([this] { return createContextMenu(); });
    for (QObject *watched : std::initializer_list<QObject *>{ui.listWidget_monitor, ui.listWidget_screen, mapCanvas(),
                                                              layoutCanvas()})
        watched->installEventFilter(this);
}

void OvMonitorEditWidget::finishControls()
{
    using namespace OvUILIB;
    // From the pictures decoded once per process: an icon made from the
    // file reads the file again on every open.
    ui.frame_monitor->setPicture(OvPictureCache::pixmap(QStringLiteral(":/monitoredit/Resources/monitoredit/icon_xianshikou.png")));
    ui.frame_screen->setPicture(OvPictureCache::pixmap(QStringLiteral(":/monitoredit/Resources/monitoredit/icon_pingmu.png")));
    const QImage add = OvPictureCache::image(QStringLiteral(":/monitoredit/Resources/monitoredit/btn_add_dis_nor_hot_pre.png"));
    ui.frame_monitor->setButtonStrip(QStringLiteral("btnAddMonitor"), add);
    ui.frame_screen->setButtonStrip(QStringLiteral("btnAddScreen"), add);
    ui.frame_monitor->setButtonTabStop(QStringLiteral("btnAddMonitor"), false);
    ui.frame_screen->setButtonTabStop(QStringLiteral("btnAddScreen"), false);
    ui.frame_screen->setButtonStrip(
        QStringLiteral("btnMoveUp"), OvPictureCache::image(QStringLiteral(":/monitoredit/Resources/monitoredit/btn_up_dis_nor_hot_pre.png")));
    ui.frame_screen->setButtonStrip(
        QStringLiteral("btnMoveDown"),
        OvPictureCache::image(QStringLiteral(":/monitoredit/Resources/monitoredit/btn_down_dis_nor_hot_pre.png")));

    mapCanvas()->addCheckableToolButton(
        QStringLiteral("btnScreenLink"), QStringLiteral(":/dialog/Resources/dialog/btn_screenlink_dis_nor_hot_pre.png"),
        QStringLiteral(":/dialog/Resources/dialog/btn_selscreenlink_dis_nor_hot_pre.png"), tr("屏幕联动"), s_linkedEdit,
        [this](bool on) { onLinkedEditToggled(on); });
    struct Split
    {
        const char *name, *tip, *picture;
        void (OvMonitorEditWidget::*action)();
    };
    const Split splits[3] = {
        {"btnSplit1x1", "1:1分屏", ":/control/Resources/control/btn_yiping_dis_nor_hot_press.png", &OvMonitorEditWidget::onSplitterScreen1X1},
        {"btnSplit1x2", "1:2分屏", ":/control/Resources/control/btn_liangping_dis_nor_hot_press.png", &OvMonitorEditWidget::onSplitterScreen1X2},
        {"btnSplit1x3", "1:3分屏", ":/control/Resources/control/btn_sanping_dis_nor_hot_press.png", &OvMonitorEditWidget::onSplitterScreen1X3}};
    for (const Split &split : splits)
        mapCanvas()->addEditToolButton(QLatin1String(split.name), QLatin1String(split.picture), tr(split.tip),
                                       [this, action = split.action] { (this->*action)(); });
    mapCanvas()->buildEditToolBar();

    layoutCanvas()->addCheckableToolButton(
        QStringLiteral("btnShowPrograms"), QStringLiteral(":/dialog/Resources/dialog/btn_noimg_dis_nor_hot_pre.png"),
        QStringLiteral(":/dialog/Resources/dialog/btn_showimg_dis_nor_hot_press.png"), tr("实时画布预览"), false,
        [this](bool shown) { onProgramsShownToggled(shown); });
    layoutCanvas()->buildEditToolBar();

    ui.lineEdit_name->setMaxLength(15);
    ui.lineEdit_name->setToolTip(tr("显示口设备名称最多为15个字符"));
    giveCheckPictures(ui.chkLocal);
    ui.btnDisplayMark->setCheckable(true);
    const QString restore = QStringLiteral(":/settingPanel/Resources/settingPanel/btn_huanyuan_dis_nor_hot_pre.png");
    setButtonImageFile(ui.btnRestoreSpecial, restore);
    // The toolkit's pictures, which the buttons above have loaded already.
    OvUikitResources::ensureLoaded();
    const QImage restoreStrip = OvPictureCache::image(restore);
    ui.frame_rotate->setButtonStrip(QStringLiteral("pBtnResetAngle"), restoreStrip);
    ui.frame_size->setButtonStrip(QStringLiteral("pBtnResize"), restoreStrip);
    ui.frame_size->setButtonStrip(QStringLiteral("pBtnRestoreFromLeft"),
                                  OvPictureCache::image(QStringLiteral(":/public/Resources/public/btn_restart_dis_nor_hot_pre.png")));
    ui.frame_size->setButtonToolTip(QStringLiteral("pBtnRestoreFromLeft"), tr("按左边重置"));

    for (const char *name : {"spinBox_left_x", "spinBox_left_w"})
        ui.frame_msMapEditPos->field(QLatin1String(name))->setRange(0, 49920);
    for (const char *name : {"spinBox_left_y", "spinBox_left_h"})
        ui.frame_msMapEditPos->field(QLatin1String(name))->setRange(0, 27904);
    for (OvPaintedFieldRow *row : {ui.frame_rotate, ui.frame_pos, ui.frame_size})
        for (const QString &name : row->fieldNames())
            setLayoutRange(row->field(name), name);

    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui.frame_msMap_rotate, ui.label_rotate, ui.lineEdit_rotate, ui.btnRestoreSpecial, ui.btn_Correct})
        hidden->hide();
    for (QWidget *idle : std::initializer_list<QWidget *>{ui.frame_10, ui.lineEdit_name, ui.chkLocal, ui.frame_rightPanel})
        idle->setEnabled(false);
}

void OvMonitorEditWidget::connectControls()
{
    connectMapCanvas(true);
    connectLayoutCanvas(true);
    connect(ui.frame_monitor, &OvListHeaderBar::clicked, this, &OvMonitorEditWidget::onAddMonitorItem);
    connect(ui.frame_screen, &OvListHeaderBar::clicked, this, [this](const QString &button) {
        if (button == QLatin1String("btnAddScreen"))
            onAddScreenItem();
        else if (button == QLatin1String("btnMoveUp") || button == QLatin1String("btnMoveDown"))
            onStepMoveScreenLayer(button == QLatin1String("btnMoveUp") ? -1 : 1);
    });
    connectActions();
}

OvMonitorEditWidget::~OvMonitorEditWidget()
{
    OvMsgEngine::instance()->removeReceiver(this);
    mapCanvas()->disconnect(this);
    layoutCanvas()->disconnect(this);
    // The canvas editors drop their rectangles and let go of the stages'
    // canvases before the stages go.
    mapCanvas()->detachStage();
    layoutCanvas()->detachStage();
    OvStageManager *stages = OvStageManager::instance();
    for (const QString &id : {leftStageGuid, rightStageGuid})
        if (OvStageItem *stage = stages->stage(id))
            stages->removeStage(stage);
    m_leftStage = m_rightStage = nullptr;
    if (OvRenderRectManager *rects = OvRenderRectManager::existing())
        rects->removeRenderRectByOwner(this);
    for (const Record &record : m_itemRecords) {
        if (record->state == st_MonitorEditItem::Added && record->item) {
            delete record->item;
            record->item = nullptr;
        }
        // The display machines' passwords do not outlive the editor in memory.
        record->password.fill(QChar(0));
        record->password.clear();
    }
    m_itemRecords.clear();
    m_recordsById.clear();
}

// 1322 x 619, less on a screen too small for it once the frame's title,
// buttons and margins are around it.
void OvMonitorEditWidget::getFixedSize(int &width, int &height)
{
    width = 1322;
    height = 619;
    fitIntoScreen(width, height);
}

// ------------------------------------------------------------ loading

// The records are loaded before the form first shows its fields: the lists
// and fields are filled while hidden, and the first paint shows them,
// instead of a paint of the empty form and a second one once loaded.
// Nothing paints while the fields are shown one by one either: a canvas's
// native window made on the way would have the half-shown form painted
// first and all of it again after.
void OvMonitorEditWidget::setVisible(bool visible)
{
    if (!visible || m_shown) {
        OvDialogContentBase::setVisible(visible);
        return;
    }
    loadItems();
    m_shown = true;
    if (ui.specialStacked->currentWidget() == ui.page_2)
        ensureVertexPage();
    deliverPolishRequests();
    settleLayouts(this);
    const bool painting = updatesEnabled();
    setUpdatesEnabled(false);
    OvDialogContentBase::setVisible(true);
    setUpdatesEnabled(painting);
}

// A push button asks its parent for room again when the polish request
// posted at its making arrives. Delivered while the form is hidden, those
// requests cost nothing; left to the event loop, they would lay the shown
// form out once more.
void OvMonitorEditWidget::deliverPolishRequests()
{
    for (QPushButton *button : findChildren<QPushButton *>())
        QCoreApplication::sendPostedEvents(button, QEvent::PolishRequest);
}

// Lays the form out once, deepest widget first, while it is still hidden.
// A layout tells its widget's parent to measure again each time it is laid
// out; laid out by the show, parent first, every level of the form would be
// measured once as the show reaches it and again for each child shown
// under it. Settled here, the show finds every layout done.
void OvMonitorEditWidget::settleLayouts(QWidget *widget)
{
    widget->ensurePolished();
    for (QObject *child : widget->children()) {
        auto *inner = qobject_cast<QWidget *>(child);
        if (inner && !inner->isWindow() && !inner->isHidden())
            settleLayouts(inner);
    }
    if (QLayout *layout = widget->layout())
        layout->activate();
}

// The canvases fit their scenes once they have their size. A window shown
// around the form may show it without asking it, so it loads here then.
void OvMonitorEditWidget::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        loadItems();
        m_shown = true;
    }
    if (ui.specialStacked->currentWidget() == ui.page_2)
        ensureVertexPage();
    if (!m_sceneFitted) {
        m_sceneFitted = true;
        mapCanvas()->updateSceneRect();
        layoutCanvas()->updateSceneRect();
    }
    OvDialogContentBase::showEvent(event);
}

void OvMonitorEditWidget::loadItems()
{
    // The lists lay their rows out once, after loading, instead of once per row.
    QList<QWidget *> lists{ui.listWidget_monitor, reinterpret_cast<QWidget *>(ui.listWidget_screen)};
    // The core composes nothing of the rectangles until all of them are made.
    const OvRenderFreeze batch;
    for (QWidget *list : lists)
        list->hide();
    OvMonitorManager *manager = OvMonitorManager::instance();
    for (OvMonitorItem *output : manager->monitors())
        addMonitorRecord(output, st_MonitorEditItem::Existing);
    // Each screen's row goes on top.
    Record lastScreen;
    m_addingBatch = true;
    for (OvMonitorItem *screen : manager->screens())
        if (Record record = addScreenRecord(static_cast<OvScreenItem *>(screen), st_MonitorEditItem::Existing))
            lastScreen = record;
    m_addingBatch = false;
    for (QWidget *list : lists)
        list->show();
    if (lastScreen)
        selectRecord(lastScreen);
    if (s_linkedEdit)
        for (const Record &record : m_itemRecords)
            if (record->mapRect && record->layoutRect)
                record->mapRect->addMirroring(record->layoutRect, OvRenderRectBase::MirrorGeometry);
    setProgramsShown(s_showPrograms);
}

// ------------------------------------------------------------ rows built on demand

// Makes the four-corner page before it first shows, with its ranges, and
// binds its fields to the current screen's layout rectangle, whose corners
// then show; other screens' are bound as they become current.
void OvMonitorEditWidget::ensureVertexPage()
{
    if (ui.hasVertexPage())
        return;
    ui.buildVertexPage();
    for (QSpinBox *box : ui.page_2->findChildren<QSpinBox *>())
        setLayoutRange(box, box->objectName());
    if (m_currentRecord && m_currentRecord->layoutRect)
        bindVertexWidgets(m_currentRecord->layoutRect);
}

// Makes the physical-area row the first time an output shows it, with its
// check pictures and its connections.
void OvMonitorEditWidget::ensurePhysicalRow()
{
    if (ui.hasPhysicalRow())
        return;
    ui.buildPhysicalRow();
    giveCheckPictures(ui.chk_physical);
    connect(ui.chk_physical, &QAbstractButton::toggled, this, &OvMonitorEditWidget::onPhysicalToggled);
    for (QSpinBox *box : {ui.spinBox_phy_x, ui.spinBox_phy_y, ui.spinBox_phy_w, ui.spinBox_phy_h})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvMonitorEditWidget::onPhysicalAreaEdited);
}

// Makes the display-output row the first time an output shows it, with the
// W2 picture and the connections; the W2 button and the splicing mode stay
// hidden.
void OvMonitorEditWidget::ensureOutputRow()
{
    if (ui.hasOutputRow())
        return;
    ui.buildOutputRow();
    OvUILIB::setButtonImageFile(ui.btnW2Setting, QStringLiteral(":/dialog/Resources/dialog/btn_W2_dis_nor_hot_pre.png"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{ui.btnW2Setting, ui.label_21, ui.comboBox_SplicingMode})
        hidden->hide();
    const auto comboIndex = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.comboBox_output, comboIndex, this, &OvMonitorEditWidget::onCurrentOututChanged);
    connect(ui.comboBox_SplicingMode, comboIndex, this, &OvMonitorEditWidget::onSplicingModeChanged);
    connect(ui.btnW2Setting, &QAbstractButton::clicked, this, [this] {
        OvW2PortCells::shared()->showSettings(this);
        fillOutputList();
    });
}

// Makes the merge-file row the first time a screen of that correction
// shows it, its file field read-only and its chooser connected.
void OvMonitorEditWidget::ensureMergeRow()
{
    if (ui.hasMergeRow())
        return;
    ui.buildMergeRow();
    ui.edit_MergeFile->setReadOnly(true);
    connect(ui.btn_MergeFile, &QAbstractButton::clicked, this, &OvMonitorEditWidget::onMergeFile);
}

// Makes the display-machine row the first time a remote output shows it,
// with the address validator, the find picture and the connections.
void OvMonitorEditWidget::ensureDisplayRow()
{
    if (ui.hasDisplayRow())
        return;
    ui.buildDisplayRow();
    ui.lineEdit_ip->setValidator(
        new QRegExpValidator(QRegExp(QLatin1String(nameFieldIpPattern), Qt::CaseSensitive), ui.lineEdit_ip));
    OvUILIB::setButtonImageFile(ui.btnFind, QStringLiteral(":/dialog/Resources/dialog/btn_dlianjie_dis_nor_hot_pre.png"));
    connect(ui.lineEdit_ip, &QLineEdit::textChanged, this, &OvMonitorEditWidget::onDisplayAddressEdited);
    connect(ui.btnFind, &QAbstractButton::clicked, this, &OvMonitorEditWidget::findDisplayMachine);
    connect(ui.frmPwd->lineEdit(), &QLineEdit::textChanged, this, &OvMonitorEditWidget::onPasswordEdited);
}

void OvMonitorEditWidget::showDisplayRow(bool shown)
{
    if (shown)
        ensureDisplayRow();
    if (ui.hasDisplayRow())
        ui.frame_msMap_Display->setVisible(shown);
}

// Shows the physical-area row for an output and hides it for a screen; a
// row never made stays unmade while screens are current.
void OvMonitorEditWidget::showPhysicalRow(bool shown)
{
    if (shown)
        ensurePhysicalRow();
    if (ui.hasPhysicalRow())
        ui.frame_physicDisplay->setVisible(shown);
}

// ------------------------------------------------------------ adding

void OvMonitorEditWidget::onAddMonitorItem()
{
    auto *body = new OvAddMonitorDialog(nextMonitorName(), 49920, 27904);
    body->setParam(this);
    OvFrameDialog dialog(tr("添加显示口"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    dialog.setMargin(18, 13, 18, 11);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    st_MonitorInfoStru info;
    dialog.getResult(&info);
    const QPointF origin = newMonitorPosition();
    info.guid = createGuid();
    info.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(origin.x(), origin.y(), info.width, info.height);
    info.position = info.posInSrceenMangeDlg;
    auto *item = new OvMonitorItem(info.guid, OvMonitorItem::Unpublished{});
    item->setInfo(info);
    addMonitorRecord(item, st_MonitorEditItem::Added);
    mapCanvas()->updateSceneRect();
}

void OvMonitorEditWidget::onAddScreenItem()
{
    st_MonitorInfoStru info;
    info.guid = createGuid();
    info.name = nextScreenName();
    info.posInSrceenMangeDlg = OvPointRectGeometry::pointRectFromQRectF(newScreenPlacement());
    info.position = info.posInSrceenMangeDlg;
    info.width = float(newScreenPlacement().width());
    info.height = float(newScreenPlacement().height());
    // One unset plain layer: the special-shape editor starts from it, and
    // the record's text reads back as a screen of this version.
    info.spcialShaped = OvScreenItem::LEDSpecialDataToString({SpecialLayerData()}, 0);
    auto *item = new OvScreenItem(info.guid, OvMonitorItem::Unpublished{});
    item->setInfo(info);
    addScreenRecord(item, st_MonitorEditItem::Added);
    mapCanvas()->updateSceneRect();
    layoutCanvas()->updateSceneRect();
}

// ------------------------------------------------------------ events

bool OvMonitorEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool ours = watched == ui.listWidget_screen || watched == ui.listWidget_monitor || watched == mapCanvas()
                      || watched == layoutCanvas();
    if (ours && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        onMenuAction(DeleteAction);
        return true;
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvMonitorEditWidget::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case MsgMenuAction:
        if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *id = message->valueAs<int>())
                onMenuAction(*id);
        break;
    case MsgFileItemCreated:
        if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event))
            if (OvProgramFileItem *const *file = message->valueAs<OvProgramFileItem *>())
                takeProgramFile(*file);
        break;
    case MsgCanvasInserted:
        if (const auto *message = dynamic_cast<OvDataEvent *>(event))
            takeRealCanvas(static_cast<OvCanvasItem *>(message->data()));
        break;
    default:
        break;
    }
}

// A picture file placed on the real stage joins the layout canvas, so that
// the screens can be laid over what the stage shows.
void OvMonitorEditWidget::takeProgramFile(OvProgramFileItem *file)
{
    if (!file || !(file->mediaType() & ~unsigned(audioMediaType)) || !file->renderRect())
        return;
    OvProgramItem *program = file->program();
    OvStageItem *stage = program ? program->performStage() : nullptr;
    if (!stage || stage->guid() != QLatin1String(realStageGuid))
        return;
    layoutCanvas()->insertEditRect(file->renderRect(), ProgramKind, s_showPrograms ? OvRenderEditWidget::Snaps : 0,
                                   INT_MAX);
}

void OvMonitorEditWidget::takeRealCanvas(OvCanvasItem *canvas)
{
    if (!s_showPrograms || !canvas || !m_rightStage || m_rightStage->indexOfCanvas(canvas) >= 0)
        return;
    OvStageItem *stage = canvas->stage();
    if (stage && stage->guid() == QLatin1String(realStageGuid))
        m_rightStage->insertCanvas(canvas, -1);
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvMonitorEditWidget.cpp"
