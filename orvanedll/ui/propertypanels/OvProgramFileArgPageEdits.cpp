// The program-file page's edits of play and end modes, time cut, speed,
// continue progress and main file, with the helpers every edit shares.
// Each edit builds a copy of the file's record with the changed fields and
// runs the command that applies it on every station; the file's own record
// changes only through the command.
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
#include <QSpinBox>

#include <cmath>
#include <tuple>

namespace {
const char normalBorder[] = "border:1px solid rgb(62,68,83);";
const char errorBorder[] = "border:1px solid rgb(255,00,00);";
} // namespace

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
        if (value == intOf(edit) && !edit->text().isEmpty())
            return false;
        const QSignalBlocker blocker(edit);
        edit->setText(QString::number(value));
        return true;
    }
    bool ok = false;
    value = intOf(edit, &ok);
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
    if (!boundFile())
        return;
    const qint64 begin = ui.timeEdit_LineBegin->milliseconds();
    OvMsgEngine::instance()->sendMessage(TimeLineFileChanged, std::make_tuple(m_file, QStringLiteral("offset"), begin));
}

void OvProgramFileArgPage::onLineEditLengthChange()
{
    if (!boundFile())
        return;
    const qint64 length = ui.timeEdit_LineLenth->milliseconds();
    OvMsgEngine::instance()->sendMessage(TimeLineFileChanged,
                                         std::make_tuple(m_file, QStringLiteral("duration"), length));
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
