// The program-file page: construction, binding to a file and following the
// bus.
#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "ui/OvEditThrottle.h"
#include "effects/panels/OvEffectPanelBase.h"

#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "media/OvOfficeMedia.h"
#include "media/OvPowerPointMediaItem.h"
#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "shell/OvShellHelpers.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvToolButton.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWheelEvent>

#include <cmath>

namespace {
const int constructionMessages[] = {OvProgramFileArgPage::PrePlanMoved,   OvProgramFileArgPage::CurrentFileChanged,
                                    OvProgramFileArgPage::MediaChanged,   OvProgramFileArgPage::LockChanged,
                                    OvProgramFileArgPage::ProjectClosing, OvProgramFileArgPage::ProjectClosed,
                                    OvProgramFileArgPage::PrePlanOpened,  OvProgramFileArgPage::ProgramStopped,
                                    OvProgramFileArgPage::SoundCardsChanged};
const int fileMessages[] = {OvProgramFileArgPage::FileChanged,   OvProgramFileArgPage::FileRemoved,
                            OvProgramFileArgPage::EffectAdded,   OvProgramFileArgPage::EffectRemoved,
                            OvProgramFileArgPage::EffectChanged, OvProgramFileArgPage::EffectsAdded};
} // namespace

const QMap<qint64, int> &OvProgramFileArgPage::effectChangeFlagTypes()
{
    static const QMap<qint64, int> table = [] {
        QMap<qint64, int> map;
        for (int type = 1; type <= 14; ++type)
            map.insert(qint64(0x20000) << (type - 1), type);
        map.insert(Q_INT64_C(0x100000000), 15);
        for (int type = 16; type <= 27; ++type)
            map.insert(Q_INT64_C(0x2000000000) << (type - 16), type);
        map.insert(Q_INT64_C(0x2000000000000), 29);
        map.insert(Q_INT64_C(0x4000000000000), 28);
        return map;
    }();
    return table;
}

OvProgramFileArgPage::OvProgramFileArgPage(QStackedWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui.cmbPreplanList->aboutToShowPopup = [this] { refillPrePlanList(); };
    hideUnusedRows();
    fillModeCombos();
    setValidators();
    for (int id : constructionMessages)
        OvMsgEngine::instance()->subscribe(this, id);
    m_volumeThrottle = new OvEditThrottle(this);
    m_opacityThrottle = new OvEditThrottle(this);
    m_pictureThrottle = new OvEditThrottle(this);
    m_speedThrottle = new OvEditThrottle(this);
    registerBlockable();
    decorate();
    connectFolding();
    connectEdits();
    connectPictureEdits();
    for (QLineEdit *edit : {ui.lineEdit_XAxis, ui.lineEdit_YAxis, ui.lineEdit_Width, ui.lineEdit_Height,
                            ui.lineEdit_Angle})
        edit->installEventFilter(this);
    m_cover = new QLabel(this);
    m_cover->setObjectName(QStringLiteral("coverLabel"));
    m_cover->hide();
    ui.btn_Fold->setChecked(true);
    ui.frame_soundCard->hide();
    ui.frame_channel->hide();
    fillSoundCards();
    refreshEnableState();
}

OvProgramFileArgPage::~OvProgramFileArgPage()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

OvProgramFileItem *OvProgramFileArgPage::boundFile() const
{
    return m_fileGuard ? m_file : nullptr;
}

void OvProgramFileArgPage::hideUnusedRows()
{
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_continuePlayProgress, ui.frame_endMode_2,
                                                         ui.frame_playMode_2, ui.cmbPreplanList, ui.timeEdit_PlayTime,
                                                         ui.spinBox_playCount})
        row->hide();
}

void OvProgramFileArgPage::fillModeCombos()
{
    for (int mode = 0;; ++mode) {
        const QString text = OvMediaKinds::endModeName(mode);
        if (text.isEmpty())
            break;
        ui.cmbEndMode->addItem(text);
    }
    for (int mode = 0;; ++mode) {
        const QString text = OvMediaKinds::playModeName(mode);
        if (text.isEmpty())
            break;
        ui.cmbPlayMode->addItem(text);
    }
}

void OvProgramFileArgPage::setValidators()
{
    auto range = [this](QLineEdit *edit, int bottom, int top) {
        edit->setValidator(new QIntValidator(bottom, top, this));
    };
    range(ui.lineEdit_XAxis, 0, canvasWidth);
    range(ui.lineEdit_Width, 0, canvasWidth);
    range(ui.lineEdit_YAxis, 0, canvasHeight);
    range(ui.lineEdit_Height, 0, canvasHeight);
    range(ui.lineEdit_Volume, 0, 100);
    range(ui.lineEdit_page, 0, 99999);
    range(ui.lineEditPixSize, 6, 200);
    range(ui.lineEdit_Angle, 0, 360);
    range(ui.lineEdit_Opacity, 0, 100);
    ui.timeEdit_PlayTime->setRange(1000, ui.timeEdit_PlayTime->maximum());
    ui.spinBox_playCount->setRange(1, 999);
}

void OvProgramFileArgPage::registerBlockable()
{
    m_blockable = {ui.timeEdit_PlayPos,    ui.timeEdit_PlayTime,
                   ui.cmbEndMode,          ui.cmbPreplanList,
                   ui.slider_volume,       ui.lineEdit_Volume,
                   ui.lineEdit_XAxis,      ui.lineEdit_YAxis,
                   ui.lineEdit_Width,      ui.lineEdit_Height,
                   ui.lineEdit_Angle,      ui.checkBox_fileAlpha,
                   ui.checkBox_YC,         ui.checkBox_playFromBeginWhenSwitch,
                   ui.spinBox_startPage,   ui.lineEdit_page,
                   ui.spinBox_playCount,   ui.lineEdit_Opacity,
                   ui.slider_opacity,      ui.cmbSoundCard,
                   ui.btnSoundChannelSet,  ui.cmbOfficeDispModel,
                   ui.lineEditPixSize,     ui.slider_speedUp,
                   ui.dSpinBox_speedUp,
                   // Loading also fills these; without them a reload would
                   // run their edits and send the values back as commands.
                   ui.timeEdit_PlayEnd,    ui.cmbPlayMode,
                   ui.slider_L,            ui.spin_L,
                   ui.slider_BH,           ui.spin_BH,
                   ui.slider_DB,           ui.spin_DB,
                   ui.slider_Top,          ui.spin_Top,
                   ui.slider_Bottom,       ui.spin_Bottom,
                   ui.slider_Left,         ui.spin_Left,
                   ui.slider_Right,        ui.spin_Right,
                   ui.te_timeCodeOffset,   ui.timeEdit_LineBegin,
                   ui.timeEdit_LineLenth};
}

void OvProgramFileArgPage::blockControls(bool block)
{
    for (QObject *control : m_blockable)
        control->blockSignals(block);
}

int OvProgramFileArgPage::addUpdateUser()
{
    if (++m_updateUsers == 1)
        m_loading = true;
    return m_updateUsers;
}

int OvProgramFileArgPage::removeUpdateUser()
{
    if (m_updateUsers > 0 && --m_updateUsers == 0)
        m_loading = false;
    return m_updateUsers;
}

void OvProgramFileArgPage::fillSoundCards()
{
    const QSignalBlocker blocker(ui.cmbSoundCard);
    const int current = ui.cmbSoundCard->currentIndex();
    ui.cmbSoundCard->clear();
    const AudioInfoList cards = OvAudioMixerManager::shared()->audioInfo();
    for (int index = 0; index < cards.cardSlots.size(); ++index)
        ui.cmbSoundCard->addItem(
            QStringLiteral("%1%2 %3").arg(tr("声卡")).arg(index + 1).arg(cards.cardSlots.at(index).deviceName));
    if (current >= 0 && current < ui.cmbSoundCard->count())
        ui.cmbSoundCard->setCurrentIndex(current);
}

// --- the bus

void OvProgramFileArgPage::customEvent(QEvent *event)
{
    const int id = int(event->type());
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    switch (id) {
    case CurrentFileChanged: {
        OvProgramFileItem *const *file = any ? any->valueAs<OvProgramFileItem *>() : nullptr;
        bindFile(file ? *file : nullptr);
        return;
    }
    case LockChanged:
        refreshEnableState();
        return;
    case ProjectClosing:
        ui.scrollArea->ensureVisible(0, 0, 50, 50);
        return;
    case ProjectClosed:
        unbind(true);
        refreshEnableState();
        return;
    case PrePlanOpened:
        // The file may be gone with the program it sat in: the cover goes
        // over the page so no edit runs on a stale view.
        unbind(true);
        refreshEnableState();
        return;
    case PrePlanMoved:
        if (boundFile() && !m_timeLineMode) {
            refillPrePlanList();
            showJumpTarget(m_file->record().nextPlayResourceId);
        }
        return;
    case SoundCardsChanged:
        addUpdateUser();
        fillSoundCards();
        if (boundFile())
            loadAudio();
        removeUpdateUser();
        return;
    case MediaChanged: {
        OvMediaItemBase *const *media = any ? any->valueAs<OvMediaItemBase *>() : nullptr;
        auto *data = dynamic_cast<OvDataEvent *>(event);
        OvMediaItemBase *item = media ? *media : data ? static_cast<OvMediaItemBase *>(data->data()) : nullptr;
        if (item && OvSafeObjectRegistry::instance()->isAlive(item))
            showMediaName(item);
        return;
    }
    default:
        break;
    }
    if (!boundFile())
        return;
    if (id == FileRemoved) {
        auto *data = dynamic_cast<OvDataEvent *>(event);
        if (data && data->data() == static_cast<void *>(m_file)) {
            unbind(true);
            refreshEnableState();
        }
        return;
    }
    if (id == FileChanged) {
        const qint64 *mask = any ? any->valueAs<qint64>() : nullptr;
        if (mask)
            reloadByMask(*mask);
        return;
    }
    if (id == RectChanged) {
        blockControls(true);
        loadGeometry();
        blockControls(false);
        return;
    }
    const int *type = any ? any->valueAs<int>() : nullptr;
    if (id == EffectsAdded) {
        if (OvRenderRectBase *rect = fileRect())
            for (const QSharedPointer<OvRenderEffectObj> &effect : rect->effectObjList())
                if (OvEffectPanelBase *panel = panelOf(effect->type()))
                    panel->foldBody();
        return;
    }
    if (!type)
        return;
    if (id == EffectRemoved) {
        if (OvEffectPanelBase *panel = m_effectPanels.value(*type)) {
            panel->hide();
            panel->setProgramFileItem(nullptr);
        }
        return;
    }
    OvEffectPanelBase *panel = panelOf(*type);
    if (!panel)
        return;
    if (id == EffectAdded) {
        if (!OvEffectPanelBase::defaultEffectParams(*type).isEmpty())
            panel->setFoldable(true);
        const QString name = effectDisplayName(*type);
        if (!name.isEmpty())
            panel->setEffectName(name);
        panel->setEnabled(true);
    }
    loadEffectPanel(*type);
}

bool OvProgramFileArgPage::eventFilter(QObject *watched, QEvent *event)
{
    // A geometry field left empty or half typed sends nothing: it shows the
    // file's geometry again.
    if (event->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && !edit->hasAcceptableInput() && boundFile()) {
            blockControls(true);
            loadGeometry();
            blockControls(false);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel && watched != this) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->hasFocus())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OvProgramFileArgPage::resizeEvent(QResizeEvent *event)
{
    refreshEnableState();
    QWidget::resizeEvent(event);
}

// --- binding

void OvProgramFileArgPage::bindFile(OvProgramFileItem *file)
{
    addUpdateUser();
    m_volumeThrottle->cancel();
    m_opacityThrottle->cancel();
    m_pictureThrottle->cancel();
    m_speedThrottle->cancel();
    refillPrePlanList();
    unsubscribeFile();
    if (!file) {
        m_file = nullptr;
        m_fileGuard = nullptr;
        m_rect = nullptr;
        ui.label_mediaName->clear();
        ui.label_mediaName->setToolTip(QString());
    } else if (OvSafeObjectRegistry::instance()->isAlive(file)) {
        m_file = file;
        m_fileGuard = file;
        m_fileGuid = file->guid();
        m_rect = file->renderRect();
        OvPrePlanMediaItem *prePlan = filePrePlan();
        m_timeLineMode = prePlan && prePlan->dataType() == timeLineDataType;
        for (QWidget *row : std::initializer_list<QWidget *>{ui.btn_Lock, ui.frame_layer, ui.frame_2,
                                                             ui.frame_playMode, ui.frame_endMode})
            row->setVisible(!m_timeLineMode);
        if (m_timeLineMode) {
            ui.frame_playMode_2->hide();
            ui.frame_endMode_2->hide();
        }
        ui.frame_playstart_2->setVisible(m_timeLineMode);
        ui.frame_playstart_3->setVisible(m_timeLineMode);
        subscribeFile();
        fullLoad(true);
    }
    refreshEnableState();
    removeUpdateUser();
}

void OvProgramFileArgPage::subscribeFile()
{
    for (int id : fileMessages)
        OvMsgEngine::instance()->subscribe(this, id, m_file);
    if (m_rect)
        OvMsgEngine::instance()->subscribe(this, RectChanged, m_rect);
}

void OvProgramFileArgPage::unsubscribeFile()
{
    for (int id : fileMessages)
        OvMsgEngine::instance()->unsubscribe(this, id);
    OvMsgEngine::instance()->unsubscribe(this, RectChanged);
}

void OvProgramFileArgPage::unbind(bool clear)
{
    unsubscribeFile();
    if (clear)
        clearControls();
    m_file = nullptr;
    m_fileGuard = nullptr;
    m_rect = nullptr;
    // A frame left bound to the file would still act on it.
    for (OvEffectPanelBase *panel : m_effectPanels)
        panel->setProgramFileItem(nullptr);
}

OvProgramItem *OvProgramFileArgPage::fileProgram() const
{
    return boundFile() ? m_file->program() : nullptr;
}

OvPrePlanMediaItem *OvProgramFileArgPage::filePrePlan() const
{
    return OvPrePlanMediaItem::ofProgram(fileProgram());
}

OvRenderRectBase *OvProgramFileArgPage::fileRect() const
{
    if (!boundFile())
        return nullptr;
    OvRenderRectBase *rect = m_file->renderRect();
    return rect && OvSafeObjectRegistry::instance()->isAlive(rect) ? rect : nullptr;
}
