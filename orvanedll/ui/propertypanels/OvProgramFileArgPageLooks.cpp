// The program-file page's looks and wiring: the pictures, check-box and
// radio looks of its buttons, the folding of its groups and the
// connection of every control to its edit slot.
#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "ui/OvEditThrottle.h"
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
#include <QPalette>
#include <QSpinBox>

#include <cmath>
#include <tuple>

namespace {
const QString pictures = QStringLiteral(":/settingPanel/Resources/settingPanel/");

QString picture(const char *name)
{
    return pictures + QLatin1String(name);
}

// A button drawn as a check box or a radio button writes its text in the
// page's text colour, and is never narrower than its mark and its text (an
// English text is longer than the Chinese one the row was drawn for).
void fitMarkedText(OvUILIB::OvToolButton *button)
{
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, QColor(0xbb, 0xbb, 0xbb));
    button->setPalette(colours);
    const int markAndGap = 18 + 4;
    button->setMinimumWidth(
        qMax(button->minimumWidth(), markAndGap + button->fontMetrics().horizontalAdvance(button->text())));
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
    fitMarkedText(button);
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
    const std::tuple<QButtonGroup *, OvUILIB::OvToolButton *, OvUILIB::OvToolButton *> radios[] = {
        {m_clipModes, ui.radio_Rate, ui.radio_Pixel}, {m_startPageModes, ui.btnAutoStartPage, ui.btnSpecifyStartPage}};
    for (auto [group, first, second] : radios) {
        for (OvUILIB::OvToolButton *radio : {first, second}) {
            radio->setCheckable(true);
            OvUILIB::setRadioStyle(radio);
            fitMarkedText(radio);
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
