// The program-file page's loading: every group of controls filled from the
// bound file's record, the partial reloads by change mask, the effect
// panels, the enable state and the clearing of the controls.
#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "ui/OvEditThrottle.h"
#include "effects/panels/OvEffectPanelBase.h"

#include "commands/OvTimeLineEffects.h"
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
constexpr int noPanelEffect = 32;
constexpr int nameWidth = 150;
constexpr int loopEndMode = 4;

bool isKind(unsigned long type, unsigned long mask)
{
    return (type & mask) != 0;
}

// A time edit shows a record's milliseconds; negative ones read as 0.
void showMs(OvDurationEdit *edit, qint64 ms)
{
    edit->setMilliseconds(qMax<qint64>(0, ms));
}
} // namespace

// --- loading

void OvProgramFileArgPage::fullLoad(bool withEffects)
{
    if (!boundFile())
        return;
    const bool block = m_loading;
    if (block)
        blockControls(true);
    const st_ProgramFileInfoStru &r = m_file->record();
    const unsigned long kind = m_file->mediaType();
    showPlayMode(r.playMode);
    if (r.playMode != 0) {
        showEndMode(r.endMode);
    } else if (ui.cmbEndMode->count() > loopEndMode) {
        ui.cmbEndMode->setCurrentIndex(loopEndMode);
        ui.frame_endMode_2->hide();
        ui.spinBox_playCount->setEnabled(!isKind(kind, PlayListKind));
    }
    showJumpTarget(r.nextPlayResourceId);
    fillSoundCards();
    loadName();
    loadOffice();
    loadAudio();
    loadTime();
    loadGeometry();
    loadPicture();
    refreshEnableState();
    loadTimeCode();
    if (withEffects)
        loadEffects();
    loadMainFile();
    if (block)
        blockControls(false);
}

void OvProgramFileArgPage::reloadByMask(qint64 mask)
{
    addUpdateUser();
    if (mask == -1) {
        fullLoad(false);
        removeUpdateUser();
        return;
    }
    blockControls(true);
    if (mask & GeometryChanged)
        loadGeometry();
    if (mask & TimeSettingsChanged)
        loadTime();
    if (mask & AudioChanged)
        loadAudio();
    if (mask & OfficeChanged)
        loadOffice();
    if (mask & LockStateChanged)
        refreshEnableState();
    if (mask & MainFileChanged)
        loadMainFile();
    if (mask & PictureChanged)
        loadPicture();
    if (mask & TimeCodeChanged)
        loadTimeCode();
    OvRenderRectBase *rect = fileRect();
    for (auto bit = effectChangeFlagTypes().cbegin(); rect && bit != effectChangeFlagTypes().cend(); ++bit) {
        if (!(mask & bit.key()) || !m_effectPanels.contains(bit.value()))
            continue;
        if (OvRenderEffectObj *effect = rect->renderEffectObj(bit.value())) {
            const QSignalBlocker blocker(m_effectPanels.value(bit.value()));
            m_effectPanels.value(bit.value())->setParams(effect->getParams());
        }
    }
    blockControls(false);
    removeUpdateUser();
}

void OvProgramFileArgPage::showPlayMode(int mode)
{
    if (!boundFile() || mode < 0 || mode >= ui.cmbPlayMode->count())
        return;
    {
        const QSignalBlocker blocker(ui.cmbPlayMode);
        ui.cmbPlayMode->setCurrentIndex(mode);
    }
    if (!m_timeLineMode) {
        ui.timeEdit_PlayTime->setVisible(mode == 1);
        ui.spinBox_playCount->setVisible(mode == 2);
        ui.frame_playMode_2->setVisible(mode == 1 || mode == 2);
        if (mode != 0)
            ui.frame_endMode_2->show();
    }
    m_playMode = mode;
}

void OvProgramFileArgPage::showEndMode(int mode)
{
    if (!boundFile() || mode < 0 || mode >= ui.cmbEndMode->count())
        return;
    {
        const QSignalBlocker blocker(ui.cmbEndMode);
        ui.cmbEndMode->setCurrentIndex(mode);
    }
    if (m_file->record().playMode != 0) {
        const bool chosen = mode == chosenPrePlanEndMode;
        ui.cmbPreplanList->setVisible(chosen);
        ui.frame_endMode_2->setVisible(chosen && !m_timeLineMode);
    } else {
        ui.frame_endMode_2->hide();
    }
    ui.spinBox_playCount->setEnabled(!isKind(m_file->mediaType(), PlayListKind));
}

void OvProgramFileArgPage::refillPrePlanList()
{
    const QSignalBlocker blocker(ui.cmbPreplanList);
    const QString remembered = ui.cmbPreplanList->currentText();
    ui.cmbPreplanList->clear();
    ui.cmbPreplanList->addItem(QString(), QVariant());
    if (OvMediaGroup *library = OvMediaManager::instance()->groupOfType(8)) {
        const QList<OvMediaItemBase *> prePlans = library->collectMediaItems(
            [](OvMediaItemBase *item) { return dynamic_cast<OvPrePlanMediaItem *>(item) != nullptr; }, true);
        for (OvMediaItemBase *prePlan : prePlans) {
            auto *group = dynamic_cast<OvMediaGroup *>(prePlan->parent());
            const QString text = (group ? group->name() : QString()) + QLatin1Char('-') + prePlan->name();
            ui.cmbPreplanList->addItem(text, prePlan->record()->resourceid);
        }
    }
    const int found = ui.cmbPreplanList->findText(remembered);
    ui.cmbPreplanList->setCurrentIndex(found > 0 ? found : 0);
}

void OvProgramFileArgPage::showJumpTarget(const QString &id)
{
    if (!boundFile())
        return;
    const QSignalBlocker blocker(ui.cmbPreplanList);
    const int index = id.isEmpty() ? -1 : ui.cmbPreplanList->findData(id);
    if (index < 0) {
        ui.cmbPreplanList->setCurrentIndex(0);
        return;
    }
    auto *library = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    const QList<QPair<QString, OvMediaItemBase *>> listed =
        library ? library->prePlanGroups() : QList<QPair<QString, OvMediaItemBase *>>();
    for (const auto &entry : listed) {
        if (entry.second && entry.second->record()->resourceid == id) {
            ui.cmbPreplanList->setCurrentIndex(index);
            ui.cmbPreplanList->setItemText(index, entry.first);
            return;
        }
    }
    ui.cmbPreplanList->setCurrentIndex(0);
}

void OvProgramFileArgPage::loadName()
{
    const QString name = m_file->record().name;
    ui.label_mediaName->setText(elideText(name, ui.label_mediaName->font(), nameWidth));
    ui.label_mediaName->setToolTip(name);
}

void OvProgramFileArgPage::showMediaName(OvMediaItemBase *media)
{
    if (boundFile() && m_file->record().resourceid == media->record()->resourceid) {
        ui.label_mediaName->setText(elideText(media->name(), ui.label_mediaName->font(), nameWidth));
        ui.label_mediaName->setToolTip(media->name());
    }
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(media);
    if (!prePlan || media->name().isEmpty() || media->record()->resourceid.isEmpty())
        return;
    const int index = ui.cmbPreplanList->findData(media->record()->resourceid);
    if (index <= 0)
        return;
    // A rename reads as the grid numbers the pre-plan; the group name comes
    // back at the next refill of the list.
    const QString text = QString::number(prePlan->runningNumber()) + QLatin1Char('-') + media->name();
    if (ui.cmbPreplanList->itemText(index) != text)
        ui.cmbPreplanList->setItemText(index, text);
}

void OvProgramFileArgPage::loadOffice()
{
    const st_ProgramFileInfoStru &r = m_file->record();
    const unsigned long kind = m_file->mediaType();
    const bool office = isKind(kind, OfficeMedia);
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_enableOutputPage, ui.frame_startPage,
                                                         ui.frame_pageTurning})
        row->setVisible(office);
    ui.frame_officeDispModel->setVisible(office && isKind(kind, PptKind));
    if (!office)
        return;
    (r.enableSpecifyStartPage ? ui.btnSpecifyStartPage : ui.btnAutoStartPage)->setChecked(true);
    ui.checkBox_enableOutputPage->setChecked(r.bOutputPage);
    ui.lineEditPixSize->setText(QString::number(r.iOutPutPixSize));
    ui.spinBox_startPage->setValue(r.startPage);
    for (QWidget *part : std::initializer_list<QWidget *>{ui.spinBox_startPage, ui.label_24, ui.label_35})
        part->setVisible(r.enableSpecifyStartPage);
    auto *officeFile = dynamic_cast<OvProgramOfficeFileItem *>(m_file);
    ui.lineEdit_page->setText(QString::number(officeFile ? officeFile->currentPage() : r.runtime_iCurrentPage));
    auto *presentation = dynamic_cast<OvPowerPointMediaItem *>(m_file->mediaItem());
    const bool playable = presentation && presentation->isAutoPlay();
    ui.btnPlayPause->setVisible(playable);
    if (playable) {
        ui.btnPlayPause->setChecked(presentation->isPlaying());
        ui.btnPlayPause->setToolTip(presentation->isPlaying() ? tr("暂停") : tr("播放"));
    }
    if (isKind(kind, PptKind))
        ui.cmbOfficeDispModel->setCurrentIndex(r.follow ? 1 : 0);
}

void OvProgramFileArgPage::loadAudio()
{
    const st_ProgramFileInfoStru &r = m_file->record();
    ui.btnVolumCtrl->setChecked(!m_file->isAudioEnabled());
    ui.slider_volume->setValue(int(r.iVolume));
    ui.lineEdit_Volume->setText(QString::number(int(r.iVolume)));
    fillSoundCards();
    if (r.soundCard >= 0 && r.soundCard < ui.cmbSoundCard->count())
        ui.cmbSoundCard->setCurrentIndex(r.soundCard);
    // A file with sound shows its sound group: the card and the channel
    // button under the group's header, as the header's fold leaves them.
    const bool sounding = !isKind(m_file->mediaType(), SilentMedia);
    ui.frame_channelMapping->setVisible(sounding);
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_soundCard, ui.frame_channel})
        row->setVisible(sounding && !ui.btn_Fold->isChecked());
}

void OvProgramFileArgPage::loadTime()
{
    const st_ProgramFileInfoStru &r = m_file->record();
    const unsigned long kind = m_file->mediaType();
    ui.checkBox_enableTimeCut->setChecked(r.enableTimeCut);
    showMs(ui.timeEdit_LineBegin, r.offsettime);
    showMs(ui.timeEdit_LineLenth, r.playtime);
    if (!m_timeLineMode) {
        showPlayMode(r.playMode);
        showEndMode(r.endMode);
        showJumpTarget(r.nextPlayResourceId);
    }
    if (auto *view = qobject_cast<QListView *>(ui.cmbEndMode->view()))
        view->setRowHidden(1, isKind(kind, NoCountMedia));
    ui.spinBox_playCount->setValue(r.playCount);
    ui.slider_speedUp->setValue(int(std::lround(r.fSpeed * 10)));
    ui.dSpinBox_speedUp->setValue(r.fSpeed);
    m_cutStart = r.starttime;
    m_cutEnd = r.endtime;
    const bool timed = isKind(kind, TimedMedia);
    ui.frame_enableTimeCut->setVisible(timed);
    ui.frame_playstart->setVisible(timed && r.enableTimeCut);
    ui.frame_playEnd->setVisible(timed && r.enableTimeCut);
    ui.frame_speedUp->setVisible(isKind(kind, SpeedMedia));
    showMs(ui.timeEdit_PlayPos, r.starttime);
    showMs(ui.timeEdit_PlayEnd, r.endtime);
    showMs(ui.timeEdit_PlayTime, r.playtime);
}

PointRect OvProgramFileArgPage::fileCorners() const
{
    OvRenderRectBase *rect = fileRect();
    return rect ? m_file->renderRectPosition() : m_file->record().position;
}

void OvProgramFileArgPage::loadGeometry()
{
    if (!boundFile())
        return;
    const st_ProgramFileInfoStru &r = m_file->record();
    const PointRect corners = fileCorners();
    float width = 0, height = 0;
    OvPointRectGeometry::sideLengths(corners, width, height);
    ui.lineEdit_Width->setText(QString::number(std::lround(width)));
    ui.lineEdit_Height->setText(QString::number(std::lround(height)));
    ui.lineEdit_XAxis->setText(QString::number(std::lround(corners.pt[0].x)));
    ui.lineEdit_YAxis->setText(QString::number(std::lround(corners.pt[0].y)));
    OvRenderRectBase *rect = fileRect();
    const float angle = rect ? rect->angle() : r.angle;
    ui.lineEdit_Angle->setText(QString::number(std::lround(angle)));
    ui.Chk_keepAspect->setChecked(r.keepAspect);
    if (isKind(m_file->mediaType(), LotteryKind))
        ui.frame_2->hide();
    ui.Chk_transparent->setChecked(r.transparent);
    ui.Chk_transparent->setVisible(r.keepAspect);
}

void OvProgramFileArgPage::loadPicture()
{
    const st_ProgramFileInfoStru &r = m_file->record();
    ui.checkBox_fileAlpha->setChecked(r.startAlpha);
    ui.checkBox_playFromBeginWhenSwitch->setChecked(!r.continueProgress);
    ui.checkBox_YC->setChecked(r.enableYCStretch);
    ui.lineEdit_Opacity->setText(QString::number(int(r.fAlpha * 100 + 0.5f)));
    ui.slider_opacity->setValue(int(r.fAlpha * 100 + 0.5f));
    const std::pair<QSpinBox *, OvSlider *> colours[] = {
        {ui.spin_L, ui.slider_L}, {ui.spin_DB, ui.slider_DB}, {ui.spin_BH, ui.slider_BH}};
    const float values[] = {r.fBright, r.fContrast, r.fSaturation};
    for (int index = 0; index < 3; ++index) {
        colours[index].first->setValue(int(values[index] * 100));
        colours[index].second->setValue(int(values[index] * 100));
    }
    ui.btnCutStretch->setChecked(r.clipStretch);
    (r.clipMode == 0 ? ui.radio_Rate : ui.radio_Pixel)->setChecked(true);
    ui.checkBox_H->setChecked(r.hMirror);
    ui.checkBox_V->setChecked(r.vMirror);
    rangeClipControls(r);
}

// Each side against its media size: by rate 0 to 100 per cent, by pixel 0
// to the size. A side whose size is 0 keeps what it shows.
void OvProgramFileArgPage::rangeClipControls(const st_ProgramFileInfoStru &r)
{
    struct Side
    {
        OvSlider *slider;
        QDoubleSpinBox *spin;
        float clip;
        int size;
    };
    const Side sides[] = {{ui.slider_Top, ui.spin_Top, r.clipUp, r.height},
                          {ui.slider_Bottom, ui.spin_Bottom, r.clipDown, r.height},
                          {ui.slider_Left, ui.spin_Left, r.clipLeft, r.width},
                          {ui.slider_Right, ui.spin_Right, r.clipRight, r.width}};
    for (const Side &side : sides) {
        if (side.size <= 0)
            continue;
        const QSignalBlocker sliderBlock(side.slider);
        const QSignalBlocker spinBlock(side.spin);
        const bool byRate = r.clipMode == 0;
        const double value = byRate ? side.clip * 100.0 / side.size : side.clip;
        side.slider->setRange(0, byRate ? 100 : side.size);
        side.spin->setRange(0, byRate ? 100 : side.size);
        side.spin->setDecimals(0);
        side.slider->setValue(int(value));
        side.spin->setValue(std::floor(value));
    }
}

void OvProgramFileArgPage::loadMainFile()
{
    const bool main = m_file->record().mainfile;
    ui.btnManFile->setVisible(!main);
    ui.frame_MainFiled->setVisible(main);
}

bool OvProgramFileArgPage::otherFileSendsTimeCode(OvPrePlanMediaItem *prePlan) const
{
    for (const std::shared_ptr<st_ProgramFileInfoStru> &record : prePlan->programFiles())
        if (record && record->guid != m_file->guid() && record->bTimeCodeSnd)
            return true;
    return false;
}

// A conflict with another sending file of the pre-plan is only shown: the
// button goes off with a tool tip, the record is left as it is.
void OvProgramFileArgPage::loadTimeCode()
{
    const st_ProgramFileInfoStru &r = m_file->record();
    {
        const QSignalBlocker blocker(ui.te_timeCodeOffset);
        showMs(ui.te_timeCodeOffset, r.llTimeCodeOffset);
    }
    ui.btn_TimeCodeSend->setToolTip(QString());
    OvPrePlanMediaItem *prePlan = filePrePlan();
    if (r.bTimeCodeSnd && prePlan) {
        const bool conflict = otherFileSendsTimeCode(prePlan);
        ui.btn_TimeCodeSend->setChecked(!conflict);
        if (conflict)
            ui.btn_TimeCodeSend->setToolTip(tr("预案内已有节目发送时间码！"));
    } else if (!r.bTimeCodeSnd) {
        ui.btn_TimeCodeSend->setChecked(false);
    }
    ui.frame_timecode->show();
    ui.frame_timecode_arg0->setVisible(!ui.btn_FoldTimeCode->isChecked());
}

void OvProgramFileArgPage::loadEffects()
{
    OvRenderRectBase *rect = fileRect();
    const QList<QSharedPointer<OvRenderEffectObj>> effects =
        rect ? rect->effectObjList() : QList<QSharedPointer<OvRenderEffectObj>>();
    QList<int> types;
    for (const QSharedPointer<OvRenderEffectObj> &effect : effects)
        types << effect->type();
    for (auto panel = m_effectPanels.cbegin(); panel != m_effectPanels.cend(); ++panel)
        if (!types.contains(panel.key()))
            panel.value()->hide();
    for (int type : types)
        if (panelOf(type))
            loadEffectPanel(type);
}

void OvProgramFileArgPage::loadEffectPanel(int type)
{
    OvRenderRectBase *rect = fileRect();
    OvRenderEffectObj *effect = rect ? rect->renderEffectObj(type) : nullptr;
    OvEffectPanelBase *panel = m_effectPanels.value(type);
    if (!effect || !panel)
        return;
    const QSignalBlocker blocker(panel);
    panel->setParams(effect->getParams());
    panel->setEffectEnabled(effect->getEffectEnabled());
    panel->setEffectLineEdit(effect->getEffectLineEdit());
}

OvEffectPanelBase *OvProgramFileArgPage::panelOf(int type)
{
    if (type == noPanelEffect)
        return nullptr;
    OvEffectPanelBase *panel = m_effectPanels.value(type);
    if (!panel) {
        panel = new OvEffectPanelBase(type, this);
        panel->setObjectName(QStringLiteral("effectPanel_%1").arg(type));
        m_effectPanels.insert(type, panel);
        for (QAbstractSpinBox *box : panel->findChildren<QAbstractSpinBox *>())
            box->installEventFilter(this);
        ui.layout_EffectGroup->addWidget(panel);
    }
    panel->setProgramFileItem(boundFile());
    panel->show();
    if (OvEffectPanelBase::defaultEffectParams(type).isEmpty())
        panel->setFoldable(false);
    return panel;
}

void OvProgramFileArgPage::refreshEnableState()
{
    if (!boundFile()) {
        m_cover->resize(size());
        m_cover->setStyleSheet(QStringLiteral("background:#1D1D1D;"));
        m_cover->raise();
        m_cover->show();
        return;
    }
    const unsigned long kind = m_file->mediaType();
    const bool playList = isKind(kind, PlayListKind);
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_10, ui.frame_11, ui.frame_5, ui.frame_9,
                                                         ui.frame_cut_mode, ui.frame_mode})
        row->setEnabled(!playList);
    m_cover->hide();
    for (QWidget *area : std::initializer_list<QWidget *>{ui.frame_name, ui.frame_layer, ui.frame_pageTurning,
                                                          ui.frame_officeDispModel, ui.container_base})
        area->setEnabled(true);
    m_locked = m_file->isLocked();
    ui.btn_Lock->setChecked(m_locked);
    ui.btn_Lock->setToolTip(m_locked ? tr("解锁") : tr("锁定"));
    ui.btn_Lock->setEnabled(true);
    const bool audio = isKind(kind, AudioKind);
    for (QWidget *control : std::initializer_list<QWidget *>{ui.btnMoveUpLayer, ui.btnMoveDownLayer,
                                                             ui.btnMoveToTopLayer, ui.btnMoveToButtonLayer,
                                                             ui.frame_rotate, ui.frame_position, ui.frame_size})
        control->setEnabled(!m_locked && !audio);
    ui.frame_filealpha_enabled->setEnabled(!m_locked && !isKind(kind, NoAlphaMedia));
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui.frame_volume, ui.frame_playstart, ui.frame_playEnd, ui.frame_endMode, ui.frame_endMode_2,
             ui.frame_pageTurning, ui.frame_officeDispModel, ui.frame_startPage, ui.frame_continuePlayProgress,
             ui.frame_playMode, ui.frame_playMode_2, ui.checkBox_enableTimeCut, ui.checkBox_YC, ui.frame_2})
        control->setEnabled(!m_locked);
    for (OvEffectPanelBase *panel : m_effectPanels)
        panel->setEnabled(!m_locked);
    applyKeyFrameLocks(m_locked);
}

// On a playing time-line program a row driven by a key-frame line is not
// edited by hand, nor is an effect panel whose effect has a key-frame kind.
// A line only takes a row away: a row the lock or the kind of file already
// disabled stays so when the program stops.
void OvProgramFileArgPage::applyKeyFrameLocks(bool locked)
{
    OvProgramItem *program = fileProgram();
    const bool driven = program && program->dataType() == timeLineDataType && !locked && program->isProgramPlaying();
    ui.frame_opacity->setEnabled(true);
    const std::pair<QWidget *, int> rows[] = {{ui.frame_position, 0}, {ui.frame_size, 1}, {ui.frame_rotate, 2},
                                              {ui.frame_volume, 3}, {ui.frame_opacity, 6}};
    for (const auto &[row, kind] : rows)
        if (driven && OvTimeLineEffects::instance()->keyFrameLineOfKind(m_file, kind))
            row->setEnabled(false);
    OvRenderRectBase *rect = driven ? fileRect() : nullptr;
    for (OvEffectPanelBase *panel : m_effectPanels)
        panel->setHeldByTimeLine(rect && rect->renderEffectObj(panel->effectType()) &&
                                 g_EffectTimeLineMap().contains(panel->effectType()));
}

void OvProgramFileArgPage::clearControls()
{
    blockControls(true);
    ui.label_mediaName->clear();
    ui.label_mediaName->setToolTip(QString());
    ui.timeEdit_PlayTime->setMilliseconds(0);
    ui.btn_Lock->setChecked(false);
    ui.btnVolumCtrl->setChecked(false);
    ui.slider_volume->setValue(100);
    ui.lineEdit_Volume->setText(QStringLiteral("100"));
    for (QLineEdit *edit : {ui.lineEdit_XAxis, ui.lineEdit_YAxis, ui.lineEdit_Width, ui.lineEdit_Height,
                            ui.lineEdit_Angle})
        edit->setText(QStringLiteral("0"));
    ui.checkBox_fileAlpha->setChecked(true);
    ui.checkBox_playFromBeginWhenSwitch->setChecked(true);
    ui.lineEdit_page->setText(QStringLiteral("1"));
    ui.spinBox_startPage->setValue(1);
    ui.spinBox_playCount->setValue(1);
    ui.slider_speedUp->setValue(10);
    ui.dSpinBox_speedUp->setValue(1.0);
    m_cutStart = 0;
    m_cutEnd = 0;
    blockControls(false);
}
