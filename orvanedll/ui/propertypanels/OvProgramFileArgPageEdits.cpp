// The program-file page's edits: the controls' looks and connections, and
// every edit slot. Each edit builds a copy of the file's record with the
// changed fields and runs the command that applies it on every station;
// the file's own record changes only through the command.
#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "ui/propertypanels/OvEditThrottle.h"
#include "ui/propertypanels/OvFileSoundChannelSetDlg.h"
#include "ui/propertypanels/OvPanelPictures.h"

#include "commands/MediaOfficeChanagePage.h"
#include "commands/MediaOfficePlayPause.h"
#include "commands/MediaOfficePrevNext.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileBaseSetting.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileLock.h"
#include "commands/ProgramFileOfficeSetting.h"
#include "commands/ProgramFileSetMute.h"
#include "commands/ProgramFileSetVolume.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditChangeItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <tuple>

namespace {
const QString pictures = QStringLiteral(":/settingPanel/Resources/settingPanel/");
const char normalBorder[] = "border:1px solid rgb(62,68,83);";
const char errorBorder[] = "border:1px solid rgb(255,00,00);";
enum LayerCommand { ToTop = 1588, ToBottom = 1589, DownOne = 1590, UpOne = 1591 };

QString picture(const char *name)
{
    return pictures + QLatin1String(name);
}

// The check pictures are read once per process; a build without them
// falls back to the toolkit's check-box look.
void checkLook(OvUILIB::OvToolButton *button)
{
    static const QImage unchecked(picture("btn_notcheck_dis_nor_hot_pre.png"));
    static const QImage checked(picture("btn_check_dis_nor_hot_pre.png"));
    button->setCheckable(true);
    if (unchecked.isNull() || checked.isNull())
        OvUILIB::setCheckBoxStyle(button);
    else
        OvUILIB::setCheckImagesWithText(button, unchecked, checked);
}

// A picture strip, or where the build has no picture a flat text button
// with the given mark, so the button never paints as nothing.
void stripLook(OvUILIB::OvToolButton *button, const QString &path, const QString &mark)
{
    if (!QImage(path).isNull()) {
        OvUILIB::setButtonImageFile(button, path);
        return;
    }
    if (button->text().isEmpty())
        button->setText(mark);
    OvUILIB::setTextButtonStyle(button);
}

void twoStateLook(OvUILIB::OvToolButton *button, const QString &released, const QString &pressed)
{
    button->setCheckable(true);
    OvPanelPictures::setCheckPictures(button, released, pressed);
}

QString withShortcut(const QString &text, const char *keys)
{
    return text + QStringLiteral("[%1]").arg(QLatin1String(keys));
}

int textValue(const QLineEdit *edit, bool *ok = nullptr)
{
    return edit->text().toInt(ok);
}
} // namespace

// --- looks and connections

void OvProgramFileArgPage::decorate()
{
    const std::tuple<OvUILIB::OvToolButton *, const char *, QString, const char *, const char *> layers[] = {
        {ui.btnMoveUpLayer, "btn_shangyiceng_dis_nor_hot_press.png", tr("上移一层"), "Ctrl+]", "\u2191"},
        {ui.btnMoveDownLayer, "btn_xiayiceng_dis_nor_hot_press.png", tr("下移一层"), "Ctrl+[", "\u2193"},
        {ui.btnMoveToTopLayer, "btn_zhiding_dis_nor_hot_press.png", tr("置顶"), "Ctrl+Shift+]", "\u21c8"},
        {ui.btnMoveToButtonLayer, "btn_zhidi_dis_nor_hot_press.png", tr("置底"), "Ctrl+Shift+[", "\u21ca"}};
    for (const auto &[button, file, text, keys, mark] : layers) {
        stripLook(button, picture(file), QString::fromUtf8(mark));
        button->setToolTip(withShortcut(text, keys));
    }
    twoStateLook(ui.btnVolumCtrl, QStringLiteral(":/control/Resources/control/btn_yinliang_dis_nor_hot_press.png"),
                 QStringLiteral(":/control/Resources/control/btn_yinliangjing_dis_nor_hot_press.png"));
    for (OvUILIB::OvToolButton *fold : {ui.btnBaseGroup, ui.btn_Fold, ui.btn_FoldHsLA, ui.btn_FoldClip,
                                        ui.btn_FoldMirror, ui.btn_FoldTimeCode})
        twoStateLook(fold, picture("btn_openfile_dis_nor_hot_pre.png"), picture("btn_closefile_dis_nor_hot_pre.png"));
    twoStateLook(ui.btn_Lock, picture("btn_lock_dis_nor_hot_press.png"), picture("btn_lock2_dis_nor_hot_press.png"));
    twoStateLook(ui.btnPlayPause, picture("btn_PPTplay_dis_nor_hot_press.png"),
                 picture("btn_PPTpause_dis_nor_hot_press.png"));
    for (OvUILIB::OvToolButton *strip : {ui.btnPrevPage, ui.btnNextPage, ui.btnManFile})
        stripLook(strip, picture("btn_fanye_dis_nor_hot_pre.png"), QString());
    const QString restoreMark = QStringLiteral("\u21ba");
    for (OvUILIB::OvToolButton *restore : {ui.btnRestoreRotate, ui.btnRestoreStartTime, ui.btnRestoreEndTime})
        stripLook(restore, picture("btn_huanyuan_dis_nor_hot_pre.png"), restoreMark);
    ui.btnRestoreRotate->setToolTip(tr("旋转设置还原"));
    for (OvUILIB::OvToolButton *acquire : {ui.btnAcquireStartTime, ui.btnAcquireEndTime}) {
        stripLook(acquire, picture("btn_daodangqian_dis_nor_hot_pre2.png"), QStringLiteral("\u21e5"));
        acquire->setToolTip(tr("获取当前时间"));
    }
    for (OvUILIB::OvToolButton *restore : {ui.btn_ChannelMappingRestore, ui.btn_RestoreClip, ui.btn_RestoreHSLA,
                                           ui.btn_RestoreMirror}) {
        stripLook(restore, picture("btn_revert_dis_nor_hot_press.png"), restoreMark);
        restore->setToolTip(tr("还原"));
    }
    stripLook(ui.btnSoundChannelSet, picture("btn_set_dis_nor_hot_pre.png"), QStringLiteral("\u2699"));
    ui.btnSoundChannelSet->setToolTip(tr("声道映射"));
    for (OvUILIB::OvToolButton *check :
         {ui.btnCutStretch, ui.checkBox_H, ui.checkBox_V, ui.btn_TimeCodeSend, ui.checkBox_playFromBeginWhenSwitch,
          ui.checkBox_fileAlpha, ui.checkBox_YC, ui.Chk_keepAspect, ui.Chk_transparent, ui.checkBox_enableTimeCut,
          ui.checkBox_enableOutputPage})
        checkLook(check);
    m_clipModes = new QButtonGroup(this);
    m_startPageModes = new QButtonGroup(this);
    for (auto [group, first, second] : {std::make_tuple(m_clipModes, ui.radio_Rate, ui.radio_Pixel),
                                        std::make_tuple(m_startPageModes, ui.btnAutoStartPage, ui.btnSpecifyStartPage)}) {
        for (OvUILIB::OvToolButton *radio : {first, second}) {
            radio->setCheckable(true);
            OvUILIB::setRadioStyle(radio);
            group->addButton(radio);
        }
        group->setExclusive(true);
    }
    ui.Chk_transparent->hide();
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_channelMapping, ui.frame_channel, ui.frame_soundCard})
        row->hide();
    ui.frame_timecode->show();
    ui.frame_timecode_arg0->show();
}

void OvProgramFileArgPage::connectFolding()
{
    auto fold = [this](QAbstractButton *button, std::initializer_list<QWidget *> rows) {
        const QList<QWidget *> folded(rows);
        connect(button, &QAbstractButton::toggled, this, [folded](bool pressed) {
            for (QWidget *row : folded)
                row->setHidden(pressed);
        });
    };
    fold(ui.btn_Fold, {ui.frame_soundCard, ui.frame_channel});
    fold(ui.btn_FoldHsLA, {ui.frame_6, ui.frame_7, ui.frame_8});
    fold(ui.btn_FoldMirror, {ui.frame_3});
    fold(ui.btn_FoldTimeCode, {ui.frame_timecode_arg0});
    fold(ui.btn_FoldClip, {ui.frame_cut_mode, ui.frame_mode, ui.frame_5, ui.frame_9, ui.frame_10, ui.frame_11});
    fold(ui.btnBaseGroup, {ui.container_base});
    for (QAbstractButton *button : {ui.btn_FoldClip, ui.btn_FoldHsLA, ui.btn_FoldMirror, ui.btn_FoldTimeCode})
        button->setChecked(true);
    // The mirror section has no built-in rows on this page: its header
    // stays hidden, so its rows stay hidden too.
    ui.frame_3->hide();
}

void OvProgramFileArgPage::connectEdits()
{
    using P = OvProgramFileArgPage;
    connect(ui.slider_volume, &QSlider::valueChanged, this, &P::onVolumeChanged);
    connect(ui.slider_volume, &QSlider::sliderReleased, m_volumeThrottle, &OvEditThrottle::flush);
    connect(ui.lineEdit_Volume, &QLineEdit::textChanged, this, &P::onVolumeChanged);
    connect(ui.lineEdit_Angle, &QLineEdit::editingFinished, this, &P::onRotateAngleChanged);
    connect(ui.timeEdit_PlayTime, &OvDurationEdit::valueChanged, this, &P::onTimeChange);
    for (OvDurationEdit *edit : {ui.timeEdit_PlayPos, ui.timeEdit_PlayEnd}) {
        connect(edit, &QAbstractSpinBox::editingFinished, this, &P::onTimeChange);
        connect(edit, &OvDurationEdit::valueChanged, this, &P::onTimeCutEffectiveDetector);
    }
    connect(ui.timeEdit_LineBegin, &QAbstractSpinBox::editingFinished, this, &P::onLineEditBeginTimeChange);
    connect(ui.timeEdit_LineLenth, &QAbstractSpinBox::editingFinished, this, &P::onLineEditLengthChange);
    for (QLineEdit *edit : {ui.lineEdit_XAxis, ui.lineEdit_YAxis, ui.lineEdit_Width, ui.lineEdit_Height})
        connect(edit, &QLineEdit::editingFinished, this, &P::onPositionChange);
    connect(ui.btnVolumCtrl, &QAbstractButton::clicked, this, &P::onBtnVolumeClicked);
    connect(ui.btn_Lock, &QAbstractButton::clicked, this, &P::onBtnLockClicked);
    connect(ui.checkBox_fileAlpha, &QAbstractButton::clicked, this, &P::onFileAlphaClicked);
    connect(ui.checkBox_YC, &QAbstractButton::clicked, this, &P::onYCStretchClicked);
    connect(ui.btnMoveToTopLayer, &QAbstractButton::clicked, this, &P::onBtnMoveToTopLayerClicked);
    connect(ui.btnMoveToButtonLayer, &QAbstractButton::clicked, this, &P::onBtnMoveToButtonLayerClicked);
    connect(ui.btnMoveUpLayer, &QAbstractButton::clicked, this, &P::onBtnMoveUpLayerClicked);
    connect(ui.btnMoveDownLayer, &QAbstractButton::clicked, this, &P::onBtnMoveDownLayerClicked);
    connect(ui.checkBox_playFromBeginWhenSwitch, &QAbstractButton::clicked, this, &P::onPlayFromBeginWhenSwitchClicked);
    connect(ui.cmbEndMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &P::onComboBoxEndModeCurIndexChanged);
    connect(ui.cmbPlayMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &P::onComboBoxPlayModeCurIndexChanged);
    connect(ui.cmbPreplanList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &P::onComboBoxJumpResourceNameCurIndexChanged);
    connect(ui.spinBox_playCount, &QAbstractSpinBox::editingFinished, this, &P::onPlayCountChanged);
    connect(ui.lineEdit_page, &QLineEdit::editingFinished, this, &P::onLineEditPageChanged);
    connect(ui.btnPrevPage, &QAbstractButton::clicked, this, &P::onBtnPrevPageClicked);
    connect(ui.btnNextPage, &QAbstractButton::clicked, this, &P::onBtnNextPageClicked);
    connect(ui.spinBox_startPage, qOverload<int>(&QSpinBox::valueChanged), this, &P::onStartPageChanged);
    connect(ui.btnPlayPause, &QAbstractButton::clicked, this, &P::onBtnPlayPauseClicked);
    connect(ui.btnManFile, &QAbstractButton::clicked, this, &P::onMainFileSwitchClicked);
    connect(ui.btnAcquireStartTime, &QAbstractButton::clicked, this, &P::onBtnAcquireStartTimeClicked);
    connect(ui.btnAcquireEndTime, &QAbstractButton::clicked, this, &P::onBtnAcquireEndTimeClicked);
    connect(ui.btnAutoStartPage, &QAbstractButton::clicked, this, &P::onStartPageSettingModeChanged);
    connect(ui.btnSpecifyStartPage, &QAbstractButton::clicked, this, &P::onStartPageSettingModeChanged);
    connect(ui.checkBox_enableTimeCut, &QAbstractButton::clicked, this, &P::onCheckBox_enableTimeCutClicked);
    connect(ui.checkBox_enableOutputPage, &QAbstractButton::clicked, this, &P::onCheckBox_enableOutputPageClicked);
    connect(ui.lineEditPixSize, &QLineEdit::editingFinished, this, &P::onLineEditPixSizeChanged);
    connect(ui.btnRestoreStartTime, &QAbstractButton::clicked, this, &P::onBtnRestoreStartTimeClicked);
    connect(ui.btnRestoreEndTime, &QAbstractButton::clicked, this, &P::onBtnRestoreEndTimeClicked);
    connect(ui.btnRestoreRotate, &QAbstractButton::clicked, this, &P::onBtnRestoreRotateClicked);
    connect(ui.Chk_keepAspect, &QAbstractButton::clicked, this, &P::onCheckBoxKeepAspect);
    connect(ui.Chk_transparent, &QAbstractButton::clicked, this, &P::onCheckBoxTransparent);
    connect(ui.cmbSoundCard, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &P::onComboBoxSoundCardCurIndexChanged);
    connect(ui.btn_ChannelMappingRestore, &QAbstractButton::clicked, this, &P::onBtnChannelMappingRestoreClicked);
    connect(ui.btnSoundChannelSet, &QAbstractButton::clicked, this, &P::onBtnnSoundChannelSetClicked);
    connect(ui.btn_TimeCodeSend, &QAbstractButton::clicked, this, &P::onTimeCodeSendChanged);
    connect(ui.te_timeCodeOffset, &QAbstractSpinBox::editingFinished, this, &P::onTimeCodeEditingFinished);
    connect(ui.cmbOfficeDispModel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &P::onComboBoxcmbOfficeDispModelCurIndexChanged);
    connect(ui.slider_speedUp, &OvSlider::sliderClicked, this, &P::onSpeedUpChanged);
    connect(ui.slider_speedUp, &QSlider::sliderReleased, this, &P::onSpeedUpChanged);
    connect(ui.dSpinBox_speedUp, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &P::onSpeedUpChanged);
}

void OvProgramFileArgPage::connectPictureEdits()
{
    using P = OvProgramFileArgPage;
    for (OvSlider *slider : {ui.slider_BH, ui.slider_L, ui.slider_DB}) {
        connect(slider, &QSlider::valueChanged, this, &P::onBrightContrastSatuChagnge);
        connect(slider, &QSlider::sliderReleased, m_pictureThrottle, &OvEditThrottle::flush);
    }
    for (QSpinBox *spin : {ui.spin_BH, ui.spin_L, ui.spin_DB})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &P::onBrightContrastSatuChagnge);
    for (OvSlider *slider : {ui.slider_Top, ui.slider_Bottom, ui.slider_Left, ui.slider_Right}) {
        connect(slider, &QSlider::valueChanged, this, &P::onClipChange);
        connect(slider, &QSlider::sliderReleased, m_pictureThrottle, &OvEditThrottle::flush);
    }
    for (QDoubleSpinBox *spin : {ui.spin_Top, ui.spin_Bottom, ui.spin_Left, ui.spin_Right})
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &P::onClipChange);
    connect(ui.btnCutStretch, &QAbstractButton::clicked, this, &P::onClipChange);
    connect(ui.radio_Rate, &QAbstractButton::clicked, this, &P::onClipModeChange);
    connect(ui.radio_Pixel, &QAbstractButton::clicked, this, &P::onClipModeChange);
    connect(ui.checkBox_H, &QAbstractButton::clicked, this, &P::onMirrorChange);
    connect(ui.checkBox_V, &QAbstractButton::clicked, this, &P::onMirrorChange);
    connect(ui.btn_RestoreClip, &QAbstractButton::clicked, this, &P::onBtnRestoreClipClicked);
    connect(ui.btn_RestoreHSLA, &QAbstractButton::clicked, this, &P::onBtnRestoreHSLAClicked);
    connect(ui.btn_RestoreMirror, &QAbstractButton::clicked, this, &P::onBtnRestoreMirrorClicked);
    connect(ui.slider_opacity, &QSlider::valueChanged, this, &P::onOpacityChanged);
    connect(ui.slider_opacity, &QSlider::sliderReleased, m_opacityThrottle, &OvEditThrottle::flush);
    connect(ui.lineEdit_Opacity, &QLineEdit::textChanged, this, &P::onOpacityChanged);
}

// --- helpers

bool OvProgramFileArgPage::editable() const
{
    return boundFile() && !m_loading;
}

st_ProgramFileInfoStru OvProgramFileArgPage::recordCopy() const
{
    return m_file->record();
}

void OvProgramFileArgPage::baseSetting(qint64 mask, const st_ProgramFileInfoStru &record)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::BaseSetting>(m_fileGuid, mask, record,
                                                                              QMap<int, bool>()));
}

void OvProgramFileArgPage::sendChange(qint64 mask, const std::function<void(st_ProgramFileInfoStru &)> &change)
{
    st_ProgramFileInfoStru record = recordCopy();
    change(record);
    baseSetting(mask, record);
}

void OvProgramFileArgPage::refuse(const QString &title, const QString &text)
{
    OvTipDlg::warning(this, title, text, OvFrameDialog::Ok);
}

qint64 OvProgramFileArgPage::mediaDuration() const
{
    OvMediaItemBase *media = boundFile() ? m_file->mediaItem() : nullptr;
    return media ? media->record()->duration : 0;
}

int OvProgramFileArgPage::mediaWidth() const
{
    return m_file->record().width;
}

int OvProgramFileArgPage::mediaHeight() const
{
    return m_file->record().height;
}

int OvProgramFileArgPage::officePageCount() const
{
    auto *office = boundFile() ? dynamic_cast<OvOfficeMedia *>(m_file->mediaItem()) : nullptr;
    return office ? office->pageCount() : 0;
}

void OvProgramFileArgPage::throttled(OvEditThrottle *throttle, bool sliderHeld, std::function<void()> change)
{
    if (sliderHeld)
        throttle->request(std::move(change));
    else {
        throttle->cancel();
        change();
    }
}

// The slider and its text show one value: the one that changed sets the
// other (whose re-entry then finds both equal). False when nothing is left
// to send.
bool OvProgramFileArgPage::pairSliderAndText(OvSlider *slider, QLineEdit *edit, int &value)
{
    if (sender() == slider) {
        value = slider->value();
        if (value == textValue(edit) && !edit->text().isEmpty())
            return false;
        const QSignalBlocker blocker(edit);
        edit->setText(QString::number(value));
        return true;
    }
    bool ok = false;
    value = textValue(edit, &ok);
    if (!ok || value == slider->value())
        return false;
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
    return true;
}

// --- play and end modes

void OvProgramFileArgPage::onComboBoxPlayModeCurIndexChanged(int index)
{
    if (!editable())
        return;
    ui.spinBox_playCount->setEnabled(true);
    const unsigned long kind = m_file->mediaType();
    const bool playList = kind & PlayListKind;
    if (index == m_file->record().playMode)
        return;
    auto putBack = [this] {
        const QSignalBlocker blocker(ui.cmbPlayMode);
        ui.cmbPlayMode->setCurrentIndex(m_playMode);
    };
    if (index == 2) {
        if (kind & NoCountMedia) {
            putBack();
            refuse(tr("设置错误"), tr("该类型不支持设置播放次数！"));
            return;
        }
        if (playList) {
            {
                const QSignalBlocker blocker(ui.spinBox_playCount);
                ui.spinBox_playCount->setValue(1);
            }
            st_ProgramFileInfoStru count = recordCopy();
            count.playCount = 1;
            baseSetting(CmdImpl::ProgramFile::BaseSetting::PlayModeAndCount, count);
            ui.spinBox_playCount->setEnabled(false);
        }
    } else {
        {
            const QSignalBlocker blocker(ui.spinBox_playCount);
            ui.spinBox_playCount->setValue(1);
        }
        if (index == 1 && playList) {
            putBack();
            if (m_playMode == 2)
                ui.spinBox_playCount->setEnabled(false);
            refuse(tr("设置错误"), tr("播放列表不支持设置指定时长！"));
            return;
        }
    }
    ui.frame_playMode_2->setVisible(index == 1 || index == 2);
    m_playMode = index;
    st_ProgramFileInfoStru r = recordCopy();
    r.playMode = index;
    if (index == 1 && m_file->mediaItem())
        r.playtime = mediaDuration();
    r.endMode = index == 0 ? 4 : 0;
    {
        const QSignalBlocker blocker(ui.cmbEndMode);
        ui.cmbEndMode->setCurrentIndex(r.endMode);
    }
    baseSetting(CmdImpl::ProgramFile::BaseSetting::PlayModeAndCount | CmdImpl::ProgramFile::BaseSetting::EndOfPlay,
                r);
}

void OvProgramFileArgPage::onComboBoxEndModeCurIndexChanged(int index)
{
    if (!editable() || index < 0 || index == m_file->record().endMode)
        return;
    st_ProgramFileInfoStru r = recordCopy();
    r.endMode = index;
    if (index == 4) {
        r.playMode = 0;
    } else if (r.playMode == 0) {
        if (m_file->mediaType() & (TimedMedia | PlayListKind)) {
            r.playMode = 2;
            r.playCount = 1;
        } else {
            r.playMode = 1;
            r.playtime = 60000;
        }
    }
    baseSetting(CmdImpl::ProgramFile::BaseSetting::EndOfPlay, r);
}

void OvProgramFileArgPage::onComboBoxJumpResourceNameCurIndexChanged(int index)
{
    if (!editable() || index < 0)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::EndOfPlay, [&](st_ProgramFileInfoStru &r) {
        r.nextPlayResourceId = ui.cmbPreplanList->itemData(index).toString();
    });
}

void OvProgramFileArgPage::onPlayCountChanged()
{
    if (!editable())
        return;
    const int count = ui.spinBox_playCount->value();
    if (count < 1 || count == m_file->record().playCount)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::PlayModeAndCount, [&](st_ProgramFileInfoStru &r) {
        r.playCount = count;
    });
}

// --- time cut

void OvProgramFileArgPage::onCheckBox_enableTimeCutClicked()
{
    if (!editable() || ui.checkBox_enableTimeCut->isChecked() == m_file->record().enableTimeCut)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::TimeCut, [&](st_ProgramFileInfoStru &r) {
        r.enableTimeCut = ui.checkBox_enableTimeCut->isChecked();
    });
}

void OvProgramFileArgPage::onTimeChange()
{
    if (!editable())
        return;
    const qint64 start = ui.timeEdit_PlayPos->milliseconds();
    const qint64 duration = ui.timeEdit_PlayTime->milliseconds();
    const qint64 end = ui.timeEdit_PlayEnd->milliseconds();
    if (ui.checkBox_enableTimeCut->isChecked()) {
        if (start < end && end != 0) {
            if (end > mediaDuration()) {
                ui.timeEdit_PlayEnd->setMilliseconds(m_cutEnd);
                refuse(tr("设置错误"), tr("结束时间不能大于媒体时长！"));
                return;
            }
        } else if (duration != 0) {
            ui.timeEdit_PlayPos->setMilliseconds(m_cutStart);
            ui.timeEdit_PlayEnd->setMilliseconds(m_cutEnd);
            refuse(tr("设置错误"), tr("结束时间不能小于等于开始时间！"));
            return;
        }
    }
    st_ProgramFileInfoStru r = recordCopy();
    r.playtime = duration;
    r.starttime = start;
    r.endtime = end;
    const QObject *from = sender();
    if (from == ui.timeEdit_PlayPos || from == ui.timeEdit_PlayEnd) {
        if (start != m_file->record().starttime || end != m_file->record().endtime)
            baseSetting(CmdImpl::ProgramFile::BaseSetting::TimeCut, r);
    } else if (from == ui.timeEdit_PlayTime && r.playMode == 1) {
        baseSetting(CmdImpl::ProgramFile::BaseSetting::PlayModeAndCount, r);
    }
    m_cutStart = start;
    m_cutEnd = end;
    if (OvProgramItem *program = fileProgram())
        program->updateDuration();
}

void OvProgramFileArgPage::onTimeCutEffectiveDetector()
{
    if (!editable())
        return;
    const QString normal = QLatin1String(normalBorder);
    const QString error = QLatin1String(errorBorder);
    const qint64 start = ui.timeEdit_PlayPos->milliseconds();
    const qint64 end = ui.timeEdit_PlayEnd->milliseconds();
    const qint64 duration = mediaDuration();
    if (!ui.checkBox_enableTimeCut->isChecked()) {
        ui.timeEdit_PlayPos->setStyleSheet(normal);
        ui.timeEdit_PlayEnd->setStyleSheet(normal);
        return;
    }
    if (start > duration) {
        ui.timeEdit_PlayPos->setStyleSheet(error);
        ui.timeEdit_PlayEnd->setStyleSheet(normal);
        return;
    }
    ui.timeEdit_PlayPos->setStyleSheet(normal);
    const bool ordered = start < end && end != 0;
    const bool wrong = (ordered && end > duration) || (!ordered && duration != 0);
    ui.timeEdit_PlayEnd->setStyleSheet(wrong ? error : normal);
}

void OvProgramFileArgPage::onBtnAcquireStartTimeClicked()
{
    if (!boundFile() || !(m_file->mediaType() & TimedMedia))
        return;
    const qint64 position = m_file->corePosition();
    if (m_file->record().endtime >= position) {
        ui.timeEdit_PlayPos->setMilliseconds(position);
        emit ui.timeEdit_PlayPos->editingFinished();
    } else {
        refuse(tr("设置错误"), tr("开始时间不能大于结束时间！"));
    }
}

void OvProgramFileArgPage::onBtnAcquireEndTimeClicked()
{
    if (!boundFile() || !(m_file->mediaType() & TimedMedia))
        return;
    const qint64 end = m_file->corePosition() + m_file->record().starttime;
    if (end >= m_file->record().starttime) {
        ui.timeEdit_PlayEnd->setMilliseconds(end);
        emit ui.timeEdit_PlayEnd->editingFinished();
    } else {
        refuse(tr("设置错误"), tr("起始时间不能大于结束时间！"));
    }
}

void OvProgramFileArgPage::onBtnRestoreStartTimeClicked()
{
    ui.timeEdit_PlayPos->setMilliseconds(0);
    emit ui.timeEdit_PlayPos->editingFinished();
}

void OvProgramFileArgPage::onBtnRestoreEndTimeClicked()
{
    ui.timeEdit_PlayEnd->setMilliseconds(mediaDuration());
    emit ui.timeEdit_PlayEnd->editingFinished();
}

// Time-line programs: the line's begin and length go to the time line.
void OvProgramFileArgPage::onLineEditBeginTimeChange()
{
    if (boundFile())
        OvMsgEngine::instance()->sendMessage(
            TimeLineFileChanged, std::make_tuple(m_file, QStringLiteral("offset"), ui.timeEdit_LineBegin->milliseconds()));
}

void OvProgramFileArgPage::onLineEditLengthChange()
{
    if (boundFile())
        OvMsgEngine::instance()->sendMessage(TimeLineFileChanged, std::make_tuple(m_file, QStringLiteral("duration"),
                                                                                  ui.timeEdit_LineLenth->milliseconds()));
}

void OvProgramFileArgPage::onSpeedUpChanged()
{
    if (!editable())
        return;
    int tenths = 0;
    if (sender() == ui.slider_speedUp) {
        tenths = ui.slider_speedUp->value();
        if (tenths == int(std::lround(ui.dSpinBox_speedUp->value() * 10)))
            return;
        const QSignalBlocker blocker(ui.dSpinBox_speedUp);
        ui.dSpinBox_speedUp->setValue(tenths / 10.0);
    } else {
        tenths = int(std::lround(ui.dSpinBox_speedUp->value() * 10));
        if (tenths == ui.slider_speedUp->value())
            return;
        const QSignalBlocker blocker(ui.slider_speedUp);
        ui.slider_speedUp->setValue(tenths);
    }
    sendChange(CmdImpl::ProgramFile::BaseSetting::Speed, [&](st_ProgramFileInfoStru &r) { r.fSpeed = tenths / 10.0f; });
}

void OvProgramFileArgPage::onPlayFromBeginWhenSwitchClicked()
{
    if (!editable())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::ContinueProgress, [&](st_ProgramFileInfoStru &r) {
        r.continueProgress = !ui.checkBox_playFromBeginWhenSwitch->isChecked();
    });
}

void OvProgramFileArgPage::onMainFileSwitchClicked()
{
    if (!editable())
        return;
    if (!m_file->canBeMainFile()) {
        OvTipDlg::warning(this, tr("提示"), tr("已设置预案跳转文件，不支持设置其它文件为主文件"), OvFrameDialog::Ok);
        return;
    }
    if (m_file->record().mainfile)
        return;
    st_ProgramFileInfoStru r = recordCopy();
    r.mainfile = true;
    OvUserCallerImpl::instance()->setProgramFileBaseSetting(m_fileGuid, CmdImpl::ProgramFile::BaseSetting::MainFile,
                                                            r, QVariantMap());
}

// --- sound

void OvProgramFileArgPage::onVolumeChanged()
{
    if (!editable())
        return;
    int volume = 0;
    if (!pairSliderAndText(ui.slider_volume, ui.lineEdit_Volume, volume))
        return;
    throttled(m_volumeThrottle, ui.slider_volume->isSliderDown(), [this, volume] { sendVolume(volume); });
}

void OvProgramFileArgPage::sendVolume(int volume)
{
    if (boundFile())
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::SetVolume>(m_fileGuid, volume));
}

void OvProgramFileArgPage::onBtnVolumeClicked()
{
    if (boundFile())
        OvCMD::executeCommand(
            std::make_shared<CmdImpl::ProgramFile::SetMute>(m_fileGuid, ui.btnVolumCtrl->isChecked()));
}

void OvProgramFileArgPage::onComboBoxSoundCardCurIndexChanged(int index)
{
    if (!editable() || index < 0 || index == m_file->record().soundCard)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::SoundOutput, [&](st_ProgramFileInfoStru &r) {
        r.soundCard = index;
        r.soundChannelArray = m_file->channelMaskForCard(index, true);
    });
}

void OvProgramFileArgPage::onBtnChannelMappingRestoreClicked()
{
    if (editable())
        ui.cmbSoundCard->setCurrentIndex(0);
}

void OvProgramFileArgPage::onBtnnSoundChannelSetClicked()
{
    if (!boundFile() || !OvSafeObjectRegistry::instance()->isAlive(m_file))
        return;
    const int cardChannels = OvAudioMixerManager::shared()->channelCount(m_file->record().soundCard);
    const int mediaChannels = m_file->mediaChannelCount();
    if (cardChannels == 0 && mediaChannels != 0) {
        refuse(tr("声道映射"), tr("未设置声卡，请在\"系统设置-音频\"中完成"));
        return;
    }
    if (mediaChannels == 0) {
        refuse(tr("声道映射"), tr("当前文件无音轨信息，不支持设置"));
        return;
    }
    OvFileSoundChannelSetDlg *body = OvFileSoundChannelSetDlg::forFile(m_file, cardChannels, nullptr);
    OvFrameDialog dialog(tr("声道映射"), body, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                         this);
    dialog.setMargin(20, 20, 20, 13);
    if (dialog.exec(this) != OvFrameDialog::Ok || !boundFile())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::SoundOutput, [&](st_ProgramFileInfoStru &r) {
        r.soundChannelArray = body->selectedChannels();
    });
}

// --- geometry

void OvProgramFileArgPage::changeRect(const PointRect &corners, float angle)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{OvRenderEditChangeItem{m_fileGuid, corners, angle}}));
    if (boundFile()) {
        blockControls(true);
        loadGeometry();
        blockControls(false);
    }
}

// Commits when a field is left or Enter is pressed, so typing "1920" is one
// change and not four; an empty field or a zero size puts the shown
// geometry back.
void OvProgramFileArgPage::onPositionChange()
{
    if (!editable())
        return;
    const QObject *from = sender();
    PointRect corners = fileCorners();
    OvRenderRectBase *rect = fileRect();
    const float angle = rect ? rect->angle() : m_file->record().angle;
    if (from == ui.lineEdit_XAxis || from == ui.lineEdit_YAxis) {
        bool xOk = false, yOk = false;
        const float x = float(textValue(ui.lineEdit_XAxis, &xOk));
        const float y = float(textValue(ui.lineEdit_YAxis, &yOk));
        if (!xOk || !yOk) {
            loadGeometry();
            return;
        }
        const float dx = x - float(corners.pt[0].x);
        const float dy = y - float(corners.pt[0].y);
        if (std::lround(dx) == 0 && std::lround(dy) == 0)
            return;
        OvPointRectGeometry::translate(corners, dx, dy);
    } else {
        bool wOk = false, hOk = false;
        const int width = textValue(ui.lineEdit_Width, &wOk);
        const int height = textValue(ui.lineEdit_Height, &hOk);
        if (!wOk || !hOk || width <= 0 || height <= 0) {
            loadGeometry();
            return;
        }
        float shownWidth = 0, shownHeight = 0;
        OvPointRectGeometry::sideLengths(corners, shownWidth, shownHeight);
        if (width == std::lround(shownWidth) && height == std::lround(shownHeight))
            return;
        corners = OvPointRectGeometry::makeRotatedPointRect(corners.pt[0], m_file->record().angle, float(width),
                                                            float(height));
    }
    changeRect(corners, angle);
}

void OvProgramFileArgPage::onRotateAngleChanged()
{
    if (!editable())
        return;
    bool ok = false;
    const float angle = ui.lineEdit_Angle->text().toFloat(&ok);
    OvRenderRectBase *rect = fileRect();
    const float current = rect ? rect->angle() : m_file->record().angle;
    if (!ok) {
        loadGeometry();
        return;
    }
    if (std::lround(angle) == std::lround(current))
        return;
    PointRect corners = fileCorners();
    OvPointRectGeometry::rotateAroundCenter(corners, current, angle);
    changeRect(corners, angle);
}

void OvProgramFileArgPage::onBtnRestoreRotateClicked()
{
    ui.lineEdit_Angle->setText(QStringLiteral("0"));
    onRotateAngleChanged();
}

void OvProgramFileArgPage::onCheckBoxKeepAspect()
{
    ui.Chk_transparent->setVisible(ui.Chk_keepAspect->isChecked());
    if (!boundFile())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::KeepAspect, [&](st_ProgramFileInfoStru &r) {
        r.keepAspect = ui.Chk_keepAspect->isChecked();
    });
}

void OvProgramFileArgPage::onCheckBoxTransparent()
{
    if (!boundFile())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::KeepAspect, [&](st_ProgramFileInfoStru &r) {
        r.transparent = ui.Chk_transparent->isChecked();
    });
}

// --- picture

void OvProgramFileArgPage::onOpacityChanged()
{
    if (!editable())
        return;
    int percent = 0;
    if (!pairSliderAndText(ui.slider_opacity, ui.lineEdit_Opacity, percent))
        return;
    throttled(m_opacityThrottle, ui.slider_opacity->isSliderDown(), [this, percent] { sendOpacity(percent); });
}

void OvProgramFileArgPage::sendOpacity(int percent)
{
    if (!boundFile())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::Opacity, [&](st_ProgramFileInfoStru &r) {
        r.fAlpha = percent / 100.0f;
    });
}

void OvProgramFileArgPage::onFileAlphaClicked()
{
    if (!editable() || ui.checkBox_fileAlpha->isChecked() == m_file->record().startAlpha)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::Opacity, [&](st_ProgramFileInfoStru &r) {
        r.startAlpha = ui.checkBox_fileAlpha->isChecked();
    });
}

void OvProgramFileArgPage::onYCStretchClicked()
{
    if (!editable())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::YCStretch, [&](st_ProgramFileInfoStru &r) {
        r.enableYCStretch = ui.checkBox_YC->isChecked();
    });
}

void OvProgramFileArgPage::sendPicture(const st_ProgramFileInfoStru &record)
{
    if (boundFile())
        baseSetting(CmdImpl::ProgramFile::BaseSetting::Picture, record);
}

void OvProgramFileArgPage::onBrightContrastSatuChagnge()
{
    if (!editable())
        return;
    const QObject *from = sender();
    const std::pair<OvSlider *, QSpinBox *> pairs[] = {
        {ui.slider_L, ui.spin_L}, {ui.slider_DB, ui.spin_DB}, {ui.slider_BH, ui.spin_BH}};
    bool held = false;
    for (const auto &[slider, spin] : pairs) {
        if (from == slider) {
            const QSignalBlocker blocker(spin);
            spin->setValue(slider->value());
            held = slider->isSliderDown();
        } else if (from == spin) {
            const QSignalBlocker blocker(slider);
            slider->setValue(spin->value());
        }
    }
    st_ProgramFileInfoStru r = recordCopy();
    r.fBright = ui.slider_L->value() / 100.0f;
    r.fContrast = ui.slider_DB->value() / 100.0f;
    r.fSaturation = ui.slider_BH->value() / 100.0f;
    throttled(m_pictureThrottle, held, [this, r] { sendPicture(r); });
}

// The record keeps clip amounts in pixels of the media whatever the mode
// shows: by rate a side's per cent of the media's height or width.
void OvProgramFileArgPage::onClipChange()
{
    if (!editable())
        return;
    const QObject *from = sender();
    const std::pair<OvSlider *, QDoubleSpinBox *> pairs[] = {{ui.slider_Top, ui.spin_Top},
                                                             {ui.slider_Bottom, ui.spin_Bottom},
                                                             {ui.slider_Left, ui.spin_Left},
                                                             {ui.slider_Right, ui.spin_Right}};
    bool held = false;
    for (const auto &[slider, spin] : pairs) {
        if (from == slider) {
            const QSignalBlocker blocker(spin);
            spin->setValue(slider->value());
            held = slider->isSliderDown();
        } else if (from == spin) {
            const QSignalBlocker blocker(slider);
            slider->setValue(int(spin->value()));
        }
    }
    st_ProgramFileInfoStru r = recordCopy();
    r.clipMode = ui.radio_Rate->isChecked() ? 0 : 1;
    const float fh = r.clipMode == 0 ? mediaHeight() / 100.0f : 1.0f;
    const float fw = r.clipMode == 0 ? mediaWidth() / 100.0f : 1.0f;
    r.clipUp = ui.slider_Top->value() * fh;
    r.clipDown = ui.slider_Bottom->value() * fh;
    r.clipLeft = ui.slider_Left->value() * fw;
    r.clipRight = ui.slider_Right->value() * fw;
    r.clipStretch = ui.btnCutStretch->isChecked();
    throttled(m_pictureThrottle, held, [this, r] { sendPicture(r); });
}

void OvProgramFileArgPage::onClipModeChange()
{
    if (!editable())
        return;
    st_ProgramFileInfoStru r = recordCopy();
    r.clipMode = ui.radio_Rate->isChecked() ? 0 : 1;
    rangeClipControls(r);
    m_pictureThrottle->cancel();
    sendPicture(r);
}

void OvProgramFileArgPage::onMirrorChange()
{
    if (!editable())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::Mirror, [&](st_ProgramFileInfoStru &r) {
        r.hMirror = ui.checkBox_H->isChecked();
        r.vMirror = ui.checkBox_V->isChecked();
    });
}

// The restore buttons send the whole restored section in one command.
void OvProgramFileArgPage::onBtnRestoreClipClicked()
{
    ui.btnCutStretch->setChecked(true);
    ui.radio_Rate->setChecked(true);
    if (!editable())
        return;
    st_ProgramFileInfoStru r = recordCopy();
    r.clipStretch = true;
    r.clipMode = 0;
    r.clipUp = r.clipDown = r.clipLeft = r.clipRight = 0;
    rangeClipControls(r);
    m_pictureThrottle->cancel();
    sendPicture(r);
}

void OvProgramFileArgPage::onBtnRestoreHSLAClicked()
{
    if (!editable())
        return;
    st_ProgramFileInfoStru r = recordCopy();
    if (r.fBright == 0 && r.fContrast == 0 && r.fSaturation == 0)
        return;
    r.fBright = r.fContrast = r.fSaturation = 0;
    m_pictureThrottle->cancel();
    sendPicture(r);
}

void OvProgramFileArgPage::onBtnRestoreMirrorClicked()
{
    if (!ui.checkBox_H->isChecked() && !ui.checkBox_V->isChecked())
        return;
    ui.checkBox_H->setChecked(false);
    ui.checkBox_V->setChecked(false);
    onMirrorChange();
}

// --- layers and lock

void OvProgramFileArgPage::onBtnMoveToTopLayerClicked()
{
    runMenuCommand(ToTop);
}

void OvProgramFileArgPage::onBtnMoveToButtonLayerClicked()
{
    runMenuCommand(ToBottom);
}

void OvProgramFileArgPage::onBtnMoveUpLayerClicked()
{
    runMenuCommand(UpOne);
}

void OvProgramFileArgPage::onBtnMoveDownLayerClicked()
{
    runMenuCommand(DownOne);
}

void OvProgramFileArgPage::onBtnLockClicked()
{
    if (!boundFile())
        return;
    m_locked = ui.btn_Lock->isChecked();
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Lock>(m_fileGuid, m_locked));
}

// --- office documents

void OvProgramFileArgPage::onBtnNextPageClicked()
{
    auto *office = boundFile() ? dynamic_cast<OvOfficeMedia *>(m_file->mediaItem()) : nullptr;
    if (office)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OfficePrevNext>(office, false));
}

void OvProgramFileArgPage::onBtnPrevPageClicked()
{
    auto *office = boundFile() ? dynamic_cast<OvOfficeMedia *>(m_file->mediaItem()) : nullptr;
    if (office)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OfficePrevNext>(office, true));
}

// The page number is clamped to 1 and the page count; a document without
// pages has nowhere to go.
void OvProgramFileArgPage::onLineEditPageChanged()
{
    auto *office = boundFile() ? dynamic_cast<OvOfficeMedia *>(m_file->mediaItem()) : nullptr;
    if (!office)
        return;
    int page = textValue(ui.lineEdit_page);
    auto *officeFile = dynamic_cast<OvProgramOfficeFileItem *>(m_file);
    if (officeFile && officeFile->currentPage() == page)
        return;
    const int count = office->pageCount();
    if (count < 1)
        return;
    const int clamped = qBound(1, page, count);
    if (clamped != page) {
        const QSignalBlocker blocker(ui.lineEdit_page);
        ui.lineEdit_page->setText(QString::number(clamped));
        page = clamped;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OfficeChanagePage>(office, page - 1));
}

void OvProgramFileArgPage::onBtnPlayPauseClicked()
{
    OvMediaItemBase *media = boundFile() ? m_file->mediaItem() : nullptr;
    if (media)
        OvCMD::executeCommand(
            std::make_shared<CmdImpl::Media::OfficePlayPause>(media->safeId(), ui.btnPlayPause->isChecked()));
}

void OvProgramFileArgPage::onStartPageChanged()
{
    if (!editable())
        return;
    int page = ui.spinBox_startPage->value();
    const int count = officePageCount();
    const int clamped = page < 1 ? 1 : (count >= 1 && page > count ? count : page);
    if (clamped != page) {
        const QSignalBlocker blocker(ui.spinBox_startPage);
        ui.spinBox_startPage->setValue(clamped);
        page = clamped;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::OfficeSetting>(m_fileGuid, true, page));
}

void OvProgramFileArgPage::onStartPageSettingModeChanged()
{
    if (!editable())
        return;
    const bool specify = ui.btnSpecifyStartPage->isChecked();
    OvCMD::executeCommand(
        std::make_shared<CmdImpl::ProgramFile::OfficeSetting>(m_fileGuid, specify, ui.spinBox_startPage->value()));
    for (QWidget *part : std::initializer_list<QWidget *>{ui.spinBox_startPage, ui.label_24, ui.label_35})
        part->setVisible(specify);
}

void OvProgramFileArgPage::onCheckBox_enableOutputPageClicked()
{
    if (!editable())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::OfficeOutput, [&](st_ProgramFileInfoStru &r) {
        r.bOutputPage = ui.checkBox_enableOutputPage->isChecked();
    });
}

void OvProgramFileArgPage::onLineEditPixSizeChanged()
{
    if (!editable())
        return;
    bool ok = false;
    const int size = textValue(ui.lineEditPixSize, &ok);
    if (!ok || size == m_file->record().iOutPutPixSize)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::OfficeOutput, [&](st_ProgramFileInfoStru &r) {
        r.iOutPutPixSize = size;
    });
}

void OvProgramFileArgPage::onComboBoxcmbOfficeDispModelCurIndexChanged(int index)
{
    if (!editable() || index < 0)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::OfficeOutput, [&](st_ProgramFileInfoStru &r) {
        r.follow = index != 0;
    });
}

// --- time code

void OvProgramFileArgPage::onTimeCodeSendChanged()
{
    OvPrePlanMediaItem *prePlan = filePrePlan();
    if (!editable() || !prePlan)
        return;
    const bool send = ui.btn_TimeCodeSend->isChecked();
    if (send && otherFileSendsTimeCode(prePlan)) {
        refuse(tr("设置错误"), tr("预案内已有节目发送时间码！"));
        ui.btn_TimeCodeSend->setChecked(false);
        return;
    }
    sendChange(CmdImpl::ProgramFile::BaseSetting::TimeCodeSound, [&](st_ProgramFileInfoStru &r) {
        r.bTimeCodeSnd = send;
    });
    OvMsgEngine::instance()->sendMessage(TimeCodeSendChanged, std::make_tuple(m_file, send, m_file->record().llTimeCodeOffset));
}

void OvProgramFileArgPage::onTimeCodeEditingFinished()
{
    if (!editable())
        return;
    const qint64 offset = ui.te_timeCodeOffset->milliseconds();
    if (offset == m_file->record().llTimeCodeOffset)
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::TimeCodeSound, [&](st_ProgramFileInfoStru &r) {
        r.llTimeCodeOffset = offset;
    });
    OvMsgEngine::instance()->sendMessage(TimeCodeOffsetChanged, std::make_tuple(m_file, offset));
}
