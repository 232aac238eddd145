// The editor's output and screen actions: names, the current record and
// the selection on both canvases, showing and hiding, the mapping-side
// panel, the binding of an output to a graphics output of its machine and
// the output's physical display area. They change the editor's records
// only; apply carries them to the output manager.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvPaintedFieldRow.h"
#include "widgets/OvPictureButtonFrame.h"

#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "displays/OvW2PortCells.h"
#include "screen/OvScreenDetector.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "widgets/OvToolButton.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "kit/OvOrderListWidget.h"
#include "programs/OvStageItem.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QAbstractButton>

namespace {

constexpr int frameTextSize = 16;
constexpr int snapFlag = OvRenderEditWidget::Snaps;
constexpr int leastPhysicalSize = 100;

bool isLoopbackText(const QString &address)
{
    return address.isEmpty() || address == QLatin1String("127.0.0.1");
}

QString gText(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

// The first ten bytes of the name in the local 8-bit encoding (never half
// a character), then "...".
QString OvMonitorEditWidget::elidedName(const QString &name)
{
    if (name.toLocal8Bit().size() <= 10)
        return name;
    QString kept;
    for (const QChar c : name) {
        if ((kept + c).toLocal8Bit().size() > 10)
            break;
        kept += c;
    }
    return kept + QStringLiteral("...");
}

// ------------------------------------------------------------ deleting

void OvMonitorEditWidget::onDeleteScreen(int id)
{
    deleteRecordOfId(id);
}

// ------------------------------------------------------------ show and hide

void OvMonitorEditWidget::onItemEnabledChanged(int id)
{
    const Record record = m_itemRecords.value(id);
    if (!record || record->isRemoved())
        return;
    record->info.bClosed = !record->info.bClosed;
    setRowLook(record, OvMonitorRowDelegate::VisibleRole, !record->info.bClosed);
    syncRecordCollision(record);
    if (record->mapRect)
        mapCanvas()->setRectVisible(record->mapRect, !record->info.bClosed);
}

void OvMonitorEditWidget::syncRecordCollision(const Record &record)
{
    const bool snaps = !record->info.bClosed;
    const QList<QPair<OvRenderEditWidget *, OvRenderRectBase *>> rects{{mapCanvas(), record->mapRect},
                                                                       {layoutCanvas(), record->layoutRect}};
    for (const auto &entry : rects) {
        if (!entry.second || !entry.first->isEditRect(entry.second))
            continue;
        const int flags = entry.first->editFlags(entry.second);
        if (bool(flags & snapFlag) != snaps)
            entry.first->applyEditFlags(entry.second, snaps ? flags | snapFlag : flags & ~snapFlag);
    }
}

void OvMonitorEditWidget::setRecordVisible(const Record &record, bool visible)
{
    record->info.bClosed = !visible;
    setRowLook(record, OvMonitorRowDelegate::VisibleRole, visible);
    if (record->mapRect)
        mapCanvas()->setRectVisible(record->mapRect, visible);
    if (record->layoutRect)
        layoutCanvas()->setRectVisible(record->layoutRect, visible);
}

// ------------------------------------------------------------ names

void OvMonitorEditWidget::onNamedited(const QString &text)
{
    if (!m_currentRecord)
        return;
    if (m_nameEditDone) {
        if (m_currentRecord->mapRect)
            m_nameBeforeEdit = m_currentRecord->info.name;
        m_nameEditDone = false;
    }
    m_currentRecord->info.name = text;
    updateRecordTitles(m_currentRecord);
}

void OvMonitorEditWidget::onNameEditFinished()
{
    m_nameEditDone = true;
    const Record record = m_currentRecord;
    if (!record)
        return;
    bool duplicate = false;
    for (const Record &other : m_itemRecords)
        if (other != record && !other->isRemoved() && other->info.name == record->info.name)
            duplicate = true;
    if (duplicate && record->item) {
        const QString text = record->screen ? tr("屏幕名称重复") : tr("显示口名称重复");
        OvTipDlg::warning(this, text, text, OvFrameDialog::Ok);
    }
    const bool empty = record->info.name.simplified().isEmpty();
    if (!duplicate && !empty)
        return;
    record->info.name = m_nameBeforeEdit;
    if (empty && !duplicate)
        OvTipDlg::warning(this, tr("设备名称为空"), tr("修改后的设备名称为空,系统已置为原名称"), OvFrameDialog::Ok);
    auto *edit = qobject_cast<QLineEdit *>(sender());
    (edit ? edit : ui.lineEdit_name)->setText(m_nameBeforeEdit);
    updateRecordTitles(record);
}

void OvMonitorEditWidget::updateRecordTitles(const Record &record)
{
    if (!record)
        return;
    const auto retitle = [&](OvRenderEditWidget *canvas, OvRenderRectBase *rect, const QString &text) {
        if (!rect)
            return;
        if (OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border))
            border->updateFrameText(0, text, frameTextSize);
        OvStageItem *stage = canvas->stage();
        OvCanvasItem *background = stage ? stage->background() : nullptr;
        canvas->setRectName(rect, QStringLiteral("Frame[%1]->Canvas[%2]")
                                      .arg(record->info.name, background ? background->name() : QString()));
    };
    retitle(mapCanvas(), record->mapRect, record->screen ? record->info.name : bindingText(record->info));
    retitle(layoutCanvas(), record->layoutRect, record->info.name);
    if (QListWidgetItem *row = listRow(record)) {
        row->setText(QStringLiteral("  ") + elidedName(record->info.name));
        row->setToolTip(record->info.name);
    }
}

// ------------------------------------------------------------ current record

void OvMonitorEditWidget::onCurrentRectChanged(OvRenderRectBase *rect)
{
    const QSignalBlocker mapBlock(mapCanvas());
    const QSignalBlocker layoutBlock(layoutCanvas());
    const Record record = recordOfRect(rect);
    bindRecordFields(record);
    setCurrentRecord(record);
    mapCanvas()->setCurrentRect(record ? record->mapRect : nullptr);
    if (record && record->mapRect)
        mapCanvas()->setRectSelected(record->mapRect, true, true);
    layoutCanvas()->setCurrentRect(record ? record->layoutRect : nullptr);
    if (record && record->layoutRect)
        layoutCanvas()->setRectSelected(record->layoutRect, true, true);
    if (record && record->screen)
        for (int row = 0; row < ui.listWidget_screen->count(); ++row)
            if (OvMonitorListRow::recordId(ui.listWidget_screen->item(row)) == record->id)
                ui.listWidget_screen->setCurrentRow(row);
    updateMapPanel(record);
    updateLayoutPanel(record);
}

void OvMonitorEditWidget::setCurrentRecord(const Record &record)
{
    if (record == m_currentRecord)
        return;
    if (m_currentRecord)
        setRowLook(m_currentRecord, OvMonitorRowDelegate::SelectedRole, false);
    m_currentRecord = record;
    if (record)
        setRowLook(record, OvMonitorRowDelegate::SelectedRole, true);
    updateMapPanel(record);
    updateLayoutPanel(record);
    emit currentRecordChanged();
}

void OvMonitorEditWidget::onRenderRectSelectedChanged(OvRenderRectBase *rect, bool selected)
{
    const Record record = recordOfRect(rect);
    if (!record)
        return;
    if (sender() == mapCanvas()) {
        const QSignalBlocker block(layoutCanvas());
        if (record->layoutRect)
            layoutCanvas()->setRectSelected(record->layoutRect, selected, true);
    } else if (sender() == layoutCanvas()) {
        const QSignalBlocker block(mapCanvas());
        if (record->mapRect)
            mapCanvas()->setRectSelected(record->mapRect, selected, true);
        for (const Record &other : m_itemRecords)
            if (!other->layoutRect && other->mapRect)
                mapCanvas()->setRectSelected(other->mapRect, false, true);
    }
}

void OvMonitorEditWidget::selectRecord(const Record &record)
{
    if (!record || !record->mapRect)
        return;
    mapCanvas()->keepSelection({record->mapRect});
    mapCanvas()->setRectSelected(record->mapRect, true, true);
    onCurrentRectChanged(record->mapRect);
}

// ------------------------------------------------------------ mapping panel

void OvMonitorEditWidget::updateMapPanel(const Record &record)
{
    const bool editable = record && record->item && !(record->mapRect && !record->mapRect->isVisible());
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.frame_10, ui.lineEdit_name, ui.chkLocal})
        widget->setEnabled(editable);
    if (!record)
        return;
    {
        const QSignalBlocker block(ui.lineEdit_name);
        ui.lineEdit_name->setText(record->info.name);
    }
    showPhysicalRow(!record->screen);
    if (record->screen) {
        ui.chkLocal->hide();
        if (ui.hasOutputRow())
            ui.frame_displayOutPut->hide();
        showDisplayRow(false);
        return;
    }
    const bool remote = !isRecordLocal(record);
    ui.chkLocal->show();
    {
        const QSignalBlocker block(ui.chkLocal);
        ui.chkLocal->setChecked(!remote);
    }
    showDisplayRow(remote);
    if (remote) {
        const QSignalBlocker ipBlock(ui.lineEdit_ip);
        ui.lineEdit_ip->setText(record->info.address);
        const QSignalBlocker passwordBlock(ui.frmPwd->lineEdit());
        ui.frmPwd->lineEdit()->setText(record->password);
    }
    ensureOutputRow();
    ui.frame_displayOutPut->show();
    fillOutputList();
    {
        const QSignalBlocker block(ui.comboBox_output);
        ui.comboBox_output->setCurrentIndex(record->info.iBindPort + 1);
    }
    updatePhysicalArea(record);
}

bool OvMonitorEditWidget::isRecordLocal(const Record &record) const
{
    return isLoopbackText(record->info.address);
}

QList<st_MonitorInfoStru> OvMonitorEditWidget::machineOutputs(const Record &record) const
{
    if (isRecordLocal(record))
        return OvMonitorManager::instance()->localOutputInfos();
    return OvMonitorEditStations::shared()->remoteOutputInfos(record->info.address);
}

// ------------------------------------------------------------ binding

void OvMonitorEditWidget::fillOutputList()
{
    // The list is filled when its row is made and shown.
    const Record record = m_currentRecord;
    if (!record || !record->item || !ui.hasOutputRow())
        return;
    const QSignalBlocker block(ui.comboBox_output);
    ui.comboBox_output->clear();
    QList<st_MonitorInfoStru> outputs = machineOutputs(record);
    for (st_MonitorInfoStru &output : outputs)
        output.iBindPort = -1;
    // The outputs not removed are the output list's rows: a few, where the
    // records may be thousands of screens.
    QListWidget *rows = ui.listWidget_monitor;
    for (int row = 0; row < rows->count(); ++row) {
        const Record other = m_itemRecords.value(OvMonitorListRow::recordId(rows->item(row)));
        if (other && !other->isRemoved() && !other->screen && other->info.iBindPort >= 0
            && other->info.iBindPort < outputs.size())
            outputs[other->info.iBindPort].iBindPort = other->info.iBindPort;
    }
    ui.comboBox_output->addItem(tr("无"), QVariantList{-1, QString(), -1});
    for (int k = 0; k < outputs.size(); ++k) {
        const st_MonitorInfoStru &output = outputs.at(k);
        QStringList parts{QString::number(k + 1)};
        if (output.iW2Output >= 0)
            parts << output.name;
        parts << gText(output.width) + QLatin1Char('*') + gText(output.height)
                     + (output.iBindPort >= 0 ? tr("-已绑定") : QString());
        if (k == 0)
            parts << tr("主屏,不推荐");
        ui.comboBox_output->addItem(parts.join(QLatin1Char(',')), QVariantList{k, output.edid, output.iW2Output});
    }
    const int row = record->screen ? 0 : record->info.iBindPort + 1;
    ui.comboBox_output->setCurrentIndex(row >= 0 && row < ui.comboBox_output->count() ? row : 0);
}

void OvMonitorEditWidget::onUpdateDisplayOutputComboBox(int)
{
    fillOutputList();
}

void OvMonitorEditWidget::onCurrentOututChanged(int index)
{
    const Record record = m_currentRecord;
    if (index < 0 || !record || !record->item || !ui.hasOutputRow())
        return;
    const QVariantList data = ui.comboBox_output->itemData(index).toList();
    if (data.size() < 3)
        return;
    st_MonitorInfoStru &info = record->info;
    info.iBindPort = data.at(0).toInt();
    info.edid = data.at(1).toString();
    info.iW2Output = data.at(2).toInt();
    QRect desktop;
    if (isRecordLocal(record)) {
        const QList<st_SystemDisplayStru> &displays = OvMonitorManager::instance()->systemDisplays();
        if (info.iBindPort >= 0 && info.iBindPort < displays.size())
            desktop = displays.at(info.iBindPort).rect();
    } else {
        const QList<st_MonitorInfoStru> remote = OvMonitorEditStations::shared()->remoteOutputInfos(info.address);
        if (info.iBindPort >= 0 && info.iBindPort < remote.size())
            desktop = remote.at(info.iBindPort).sysrect;
    }
    info.sysrect = desktop;
    info.outputrect = desktop.isNull() ? QRect() : QRect(0, 0, desktop.width(), desktop.height());
    updateRecordGrid(record);
    updatePhysicalArea(record);
    updateRecordTitles(record);
    fillOutputList();
}

// A record narrower or lower than one pixel gets no cells: its fractions
// would divide by zero.
void OvMonitorEditWidget::updateRecordGrid(const Record &record)
{
    if (!record || !record->mapRect || record->info.iBindPort < 0 || record->info.iW2Output < 0)
        return;
    record->mapRect->clearGrid();
    const int width = int(record->info.width);
    const int height = int(record->info.height);
    if (record->info.bPartOutput || width < 1 || height < 1)
        return;
    const int w2 = record->info.iW2Output;
    for (const OvW2PortCells::Cell &cell : OvW2PortCells::shared()->portRects(width, height)) {
        st_RenderRectGridItem item;
        item.x = float(cell.area.left()) / width;
        item.width = float(cell.area.width()) / width;
        item.y = float(cell.area.top()) / height;
        item.height = float(cell.area.height()) / height;
        item.name = w2 > 0 ? QStringLiteral("DVI%1-%2").arg(w2).arg(cell.port) : QStringLiteral("DVI-%1").arg(cell.port);
        record->mapRect->addGrid(item);
    }
}

// ------------------------------------------------------------ physical area

void OvMonitorEditWidget::updatePhysicalArea(const Record &record)
{
    if (!record || !record->item)
        return;
    showPhysicalRow(!record->screen);
    if (record->screen)
        return;
    const st_MonitorInfoStru &info = record->info;
    ui.frame_physicDisplay->setEnabled(info.iBindPort >= 0);
    if (info.iBindPort < 0)
        return;
    const QSignalBlocker check(ui.chk_physical);
    ui.chk_physical->setChecked(info.bPartOutput);
    const QRect &desktop = info.sysrect;
    const int values[4] = {info.outputrect.x(), info.outputrect.y(), info.outputrect.width(), info.outputrect.height()};
    const int lows[4] = {0, 0, leastPhysicalSize, leastPhysicalSize};
    const int highs[4] = {desktop.width(), desktop.height(), desktop.width(), desktop.height()};
    QSpinBox *boxes[4] = {ui.spinBox_phy_x, ui.spinBox_phy_y, ui.spinBox_phy_w, ui.spinBox_phy_h};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(boxes[i]);
        boxes[i]->setEnabled(info.bPartOutput);
        boxes[i]->setRange(lows[i], std::max(lows[i], highs[i]));
        boxes[i]->setValue(values[i]);
    }
}

void OvMonitorEditWidget::onPhysicalToggled(bool on)
{
    const Record record = m_currentRecord;
    if (!record || !record->item)
        return;
    record->info.bPartOutput = on;
    updatePhysicalArea(record);
    updateRecordGrid(record);
}

void OvMonitorEditWidget::onPhysicalAreaEdited()
{
    const Record record = m_currentRecord;
    if (!record || !record->item || record->screen)
        return;
    QSpinBox *boxes[4] = {ui.spinBox_phy_x, ui.spinBox_phy_y, ui.spinBox_phy_w, ui.spinBox_phy_h};
    const QRect typed(boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value());
    const QRect clipped = typed & QRect(0, 0, record->info.sysrect.width(), record->info.sysrect.height());
    if (clipped != typed) {
        const int values[4] = {clipped.x(), clipped.y(), clipped.width(), clipped.height()};
        for (int i = 0; i < 4; ++i) {
            const QSignalBlocker block(boxes[i]);
            boxes[i]->setValue(values[i]);
        }
    }
    record->info.outputrect = clipped;
}

void OvMonitorEditWidget::onSplicingModeChanged(int index)
{
    if (index >= 0 && m_currentRecord && m_currentRecord->item)
        m_currentRecord->info.splicing = index;
}

// ------------------------------------------------------------ wiring

void OvMonitorEditWidget::connectMapCanvas(bool on)
{
    mapCanvas()->disconnect(this);
    if (!on)
        return;
    connect(mapCanvas(), &OvRenderEditWidget::currentRenderRectChanged, this, &OvMonitorEditWidget::onCurrentRectChanged);
    connect(mapCanvas(), &OvRenderEditWidget::renderRectSelectStateChangedSignal, this,
            &OvMonitorEditWidget::onRenderRectSelectedChanged);
    connect(mapCanvas(), &OvRenderEditWidget::rectDoubleClicked, this, &OvMonitorEditWidget::onScrrenCorrect);
}

void OvMonitorEditWidget::connectLayoutCanvas(bool on)
{
    layoutCanvas()->disconnect(this);
    if (!on)
        return;
    connect(layoutCanvas(), &OvRenderEditWidget::currentRenderRectChanged, this,
            &OvMonitorEditWidget::onCurrentRectChanged);
    connect(layoutCanvas(), &OvRenderEditWidget::renderRectSelectStateChangedSignal, this,
            &OvMonitorEditWidget::onRenderRectSelectedChanged);
    connect(layoutCanvas(), &OvRenderEditWidget::rectDoubleClicked, this, &OvMonitorEditWidget::onScrrenCorrect);
}

void OvMonitorEditWidget::connectActions()
{
    using Self = OvMonitorEditWidget;
    const auto comboIndex = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.lineEdit_name, &QLineEdit::textEdited, this, &Self::onNamedited);
    connect(ui.lineEdit_name, &QLineEdit::editingFinished, this, &Self::onNameEditFinished);
    connect(OvScreenDetector::instance(), &OvScreenDetector::screenCountChanged, this,
            &Self::onUpdateDisplayOutputComboBox);
    connect(ui.listWidget_screen, &OvUILIB::OvOrderListWidget::itemPosChanged, this, &Self::onScreenLayerChanged);
    connect(ui.frame_rotate, &OvUILIB::OvPictureButtonFrame::clicked, this, &Self::onRestoreScreenAngle);
    connect(ui.frame_size, &OvUILIB::OvPictureButtonFrame::clicked, this, [this](const QString &button) {
        if (button == QLatin1String("pBtnResize"))
            onRestoreScreenSize();
        else if (button == QLatin1String("pBtnRestoreFromLeft"))
            onRestoreFromLeft();
    });
    connect(ui.btnRestoreSpecial, &QAbstractButton::clicked, this, &Self::onResoreSpecialEdit);
    connect(ui.cmb_Correct, comboIndex, this, &Self::onCorrectKindChanged);
    connect(ui.btn_Correct, &QAbstractButton::clicked, this, &Self::onScrrenCorrect);
    connect(ui.chkLocal, &QAbstractButton::toggled, this, &Self::onLocalToggled);
    connect(ui.btnDisplayMark, &QAbstractButton::toggled, this, &Self::onMarksToggled);
}

void OvMonitorEditWidget::resizeEvent(QResizeEvent *event)
{
    if (m_constructed) {
        const int half = int(ui.splitter_Edit->width() * 0.5);
        ui.splitter_Edit->setSizes({half, half});
    }
    OvDialogContentBase::resizeEvent(event);
}
