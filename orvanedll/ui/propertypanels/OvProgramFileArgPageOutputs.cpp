// The program-file page's edits of sound, layer order, lock, office pages
// and time-code output.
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
enum LayerCommand { ToTop = 1588, ToBottom = 1589, DownOne = 1590, UpOne = 1591 };
} // namespace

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
    auto *body = new OvFileSoundChannelSetDlg();
    body->setProgramFile(m_file);
    const auto buttons = OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
    OvFrameDialog dialog(tr("声道映射"), body, buttons, this);
    dialog.setMargin(20, 20, 20, 13);
    if (dialog.exec(this) != OvFrameDialog::Ok || !boundFile())
        return;
    sendChange(CmdImpl::ProgramFile::BaseSetting::SoundOutput, [&](st_ProgramFileInfoStru &r) {
        r.soundChannelArray = body->soundChannels();
    });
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
    int page = intOf(ui.lineEdit_page);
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
    const int size = intOf(ui.lineEditPixSize, &ok);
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
    const qint64 offset = m_file->record().llTimeCodeOffset;
    OvMsgEngine::instance()->sendMessage(TimeCodeSendChanged, std::make_tuple(m_file, send, offset));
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
