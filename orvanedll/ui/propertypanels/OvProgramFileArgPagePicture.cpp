// The program-file page's edits of position, size, rotation, keep aspect,
// opacity, colour, clip and mirror.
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
        const float x = float(intOf(ui.lineEdit_XAxis, &xOk));
        const float y = float(intOf(ui.lineEdit_YAxis, &yOk));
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
        const int width = intOf(ui.lineEdit_Width, &wOk);
        const int height = intOf(ui.lineEdit_Height, &hOk);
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
