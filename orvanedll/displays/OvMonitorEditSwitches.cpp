// The editor's display machine of an output (its address, this machine,
// the discovery of display stations, the machine's password) and its view
// switches: the output marks, the linked editing of each screen's two
// rects and the real stage's programs behind the screens.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorMarker.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageManager.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const realStage = "{149E763C-327B-4438-A932-65C8D4131485}";
constexpr unsigned audioOnly = 0x2;
constexpr int programKind = 4;

} // namespace

// ------------------------------------------------------------ display machine

void OvMonitorEditWidget::onDisplayAddressEdited(const QString &)
{
    const Record record = m_currentRecord;
    if (!record)
        return;
    ensureDisplayRow();
    record->info.address = ui.chkLocal->isChecked() ? QString() : ui.lineEdit_ip->text();
    const OvMonitorEditStations::Node node = OvMonitorEditStations::shared()->nodeRecord(record->info.address);
    record->info.userName = node.name;
    record->password = OvMonitorEditStations::connectionPassword(node.key);
    ui.frmPwd->lineEdit()->setText(record->password);
    fillOutputList();
    onCurrentOututChanged(ui.hasOutputRow() ? ui.comboBox_output->currentIndex() : -1);
}

void OvMonitorEditWidget::onLocalToggled(bool local)
{
    OvMonitorEditStations *stations = OvMonitorEditStations::shared();
    if (!local)
        ensureDisplayRow();
    if (const Record record = m_currentRecord) {
        record->info.address = local ? QString() : ui.lineEdit_ip->text();
        record->info.userName = local ? stations->localNode().name : stations->nodeRecord(record->info.address).name;
    }
    showDisplayRow(ui.chkLocal->isVisible() && !local);
    fillOutputList();
    onCurrentOututChanged(ui.hasOutputRow() ? ui.comboBox_output->currentIndex() : -1);
}

void OvMonitorEditWidget::findDisplayMachine()
{
    const QString chosen = OvMonitorEditStations::pickDisplayStation(tr("显示端"), this);
    if (chosen.isEmpty())
        return;
    ensureDisplayRow();
    ui.lineEdit_ip->setText(chosen);
    fillOutputList();
}

// The password reaches the password manager only when applied.
void OvMonitorEditWidget::onPasswordEdited()
{
    if (m_currentRecord && ui.hasDisplayRow())
        m_currentRecord->password = ui.frmPwd->text();
}

// ------------------------------------------------------------ view switches

void OvMonitorEditWidget::onMarksToggled(bool on)
{
    OvMonitorMarker *marker = OvMonitorMarker::instance();
    if (on && !marker->isShowing()) {
        ui.btnDisplayMark->setText(tr("关闭标识"));
        marker->showMarks();
        return;
    }
    ui.btnDisplayMark->setText(tr("显示标识"));
    marker->hideMarks();
}

void OvMonitorEditWidget::onLinkedEditToggled(bool on)
{
    s_linkedEdit = on;
    for (const Record &record : m_itemRecords) {
        if (!record->mapRect || !record->layoutRect)
            continue;
        if (on) {
            record->mapRect->addMirroring(record->layoutRect, OvRenderRectBase::MirrorGeometry);
            record->mapRect->mirror();
        } else {
            record->mapRect->removeMirroring(record->layoutRect);
        }
    }
}

void OvMonitorEditWidget::onProgramsShownToggled(bool shown)
{
    s_showPrograms = shown;
    setProgramsShown(shown);
}

void OvMonitorEditWidget::setProgramsShown(bool shown)
{
    OvStageItem *real = OvStageManager::instance()->stage(QLatin1String(realStage));
    if (!real || !m_rightStage)
        return;
    const QList<OvCanvasItem *> ours = m_rightStage->canvasInStage(true);
    for (OvCanvasItem *canvas : real->canvasInStage(false)) {
        if (ours.contains(canvas)) {
            canvas->setVisibleIn(layoutCanvas()->viewWindow(), shown);
            continue;
        }
        if (!shown)
            continue;
        m_rightStage->insertCanvas(canvas, 10000);
        if (OvProgramItem *program = canvas->program())
            program->enumFiles([](OvProgramFileItem *file) { return file->mediaType() != audioOnly; },
                               [this](OvProgramFileItem *file) {
                                   if (file->renderRect())
                                       layoutCanvas()->insertEditRect(file->renderRect(), programKind,
                                                                      OvRenderEditWidget::Snaps, INT_MAX);
                               });
    }
    const int flags = s_showPrograms ? int(OvRenderEditWidget::Snaps) : 0;
    for (OvRenderRectBase *rect : layoutCanvas()->editRects())
        if (dynamic_cast<OvProgramFileItem *>(rect->info().owner))
            layoutCanvas()->applyEditFlags(rect, flags);
}
