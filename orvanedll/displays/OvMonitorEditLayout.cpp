// The editor's screen layout actions: cutting an output into screens, the
// canvas menu, the stacking order of screens, the resets of a screen's
// layout rect (each one undo step), the correction kind, the merge file
// and the layout-side panel that shows them.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorCustomSplitWidget.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvScreenItem.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "kit/OvOrderListWidget.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderFreeze.h"
#include "shell/OvUnavailableNotice.h"
#include "stage/OvRenderRectBase.h"
#include "stage/RenderEditResize.h"
#include "stage/RenderEditRotate.h"
#include "widgets/OvToolButton.h"

#include "safeobject/OvGuid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QUndoStack>
#include <QUuid>

#include <cmath>

namespace {

enum MenuId {
    MenuRoot = 1280, SplitMenu = 1281, Split1x1 = 1282, Split4x4 = 1288, DeleteId = 1289, ResetAngleId = 1291,
    CopyId = 1292, CustomSplitId = 1293
};
enum Kind { SpecialShape = 1, MergeFile = 4 };
const char *const restoreMacro = "RestoreSpecialEdit";

struct SplitSize
{
    int rows;
    int columns;
};
// Menu entries 1282 to 1288.
constexpr SplitSize menuSplits[] = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 4}, {4, 2}, {4, 4}};

} // namespace

// ------------------------------------------------------------ menu

OvDynamicMenu *OvMonitorEditWidget::createContextMenu()
{
    const auto visible = [this](int id) { return isMenuActionVisible(id); };
    return OvMenuManager::instance()->createMonitorEditMenu(
        [](int) { return true; }, visible, [](int) { return false; }, {});
}

bool OvMonitorEditWidget::isMenuActionVisible(int id) const
{
    const Record record = m_currentRecord;
    if (!record || !record->item || (record->mapRect && !record->mapRect->isVisible()))
        return false;
    if (id == DeleteId)
        return true;
    if (id == CopyId)
        return record->screen;
    if (id == ResetAngleId)
        return bool(record->layoutRect);
    if ((id >= SplitMenu && id <= Split4x4) || id == CustomSplitId) {
        const int kind = record->mapRect ? mapCanvas()->rectCategory(record->mapRect) : 0;
        return kind == OutputKind && mapCanvas()->countSelectedRects({}) == 1;
    }
    return false;
}

bool OvMonitorEditWidget::onMenuAction(int id)
{
    if (id >= Split1x1 && id <= Split4x4) {
        const SplitSize size = menuSplits[id - Split1x1];
        splitCurrentRecord(size.rows, size.columns);
    } else if (id == CustomSplitId) {
        runCustomSplit();
    } else if (id == DeleteId) {
        deleteSelectedRecords();
    } else if (id == CopyId) {
        for (OvRenderRectBase *rect : mapCanvas()->findSelectedRects({})) {
            const Record record = recordOfRect(rect);
            if (record && record->item && record->screen)
                duplicateItem(record->item);
        }
    } else if (id == ResetAngleId && m_currentRecord && m_currentRecord->layoutRect) {
        m_currentRecord->layoutRect->rotate(0, true);
    }
    return true;
}

void OvMonitorEditWidget::deleteSelectedRecords()
{
    if (m_deleting)
        return;
    const QList<OvRenderRectBase *> selected = mapCanvas()->findSelectedRects({});
    QList<Record> doomed;
    if (selected.size() == 1 && m_currentRecord)
        doomed << m_currentRecord;
    else
        for (OvRenderRectBase *rect : selected)
            if (const Record record = recordOfRect(rect))
                doomed << record;
    // Without a selection the Delete key still takes the current item.
    if (selected.isEmpty() && m_currentRecord)
        doomed << m_currentRecord;
    m_deleting = true;
    for (const Record &record : doomed)
        if (record->screen || record->item)
            deleteRecord(record);
    m_deleting = false;
}

void OvMonitorEditWidget::deleteRecord(const Record &record)
{
    if (record->screen)
        removeScreenRecord(record);
    else
        removeMonitorRecord(record);
}

// ------------------------------------------------------------ splits

bool OvMonitorEditWidget::checkSplitSource()
{
    if (m_currentRecord && m_currentRecord->item && !m_currentRecord->screen)
        return true;
    OvTipDlg::information(this, tr("提示"), tr("请选中显示口再分屏!"), OvFrameDialog::Ok);
    return false;
}

void OvMonitorEditWidget::onSplitterScreen1X1()
{
    if (checkSplitSource())
        splitCurrentRecord(1, 1);
}

void OvMonitorEditWidget::onSplitterScreen1X2()
{
    if (checkSplitSource())
        splitCurrentRecord(1, 2);
}

void OvMonitorEditWidget::onSplitterScreen1X3()
{
    if (checkSplitSource())
        splitCurrentRecord(1, 3, &OvMonitorEditWidget::splitRectPart);
}

void OvMonitorEditWidget::splitCurrentRecord(int rows, int columns, const CellAdjuster &adjuster)
{
    using namespace OvPointRectGeometry;
    const Record record = m_currentRecord;
    if (!record || !record->mapRect || rows < 1 || columns < 1)
        return;
    const PointRect source = record->mapRect->dstRect();
    const float angle = record->mapRect->angle();
    float width = 0;
    float height = 0;
    sideLengths(source, width, height);
    const float w = width / columns;
    const float h = height / rows;
    // The render thread never composes a half-made split.
    const OvRenderFreeze batch;
    const QStringList names = nextScreenNames(rows * columns);
    // The screen list lays its rows out once, after the split, instead of
    // once per new row.
    const bool listShown = ui.listWidget_screen->isVisible();
    ui.listWidget_screen->hide();
    m_addingBatch = true;
    Record last;
    PointRect rowStart{};
    for (int i = 0; i < rows; ++i) {
        PointRect cell{};
        for (int j = 0; j < columns; ++j) {
            const DPOINT origin = j > 0 ? cell.pt[TopRight] : i > 0 ? rowStart.pt[BottomLeft] : source.pt[TopLeft];
            cell = makeRotatedPointRect(origin, angle, w, h);
            if (j == 0)
                rowStart = cell;
            PointRect placed = cell;
            if (adjuster)
                adjuster(source, i, j, placed);
            st_MonitorInfoStru info;
            info.guid = createGuid();
            info.name = names.value(i * columns + j);
            info.width = w;
            info.height = h;
            // An adjusted cell may be upright on a turned output: the
            // screen takes the angle its corners have.
            info.angle = adjuster ? std::round(rotationDegrees(placed)) : angle;
            info.bNameHidden = false;
            info.posInSrceenMangeDlg = placed;
            info.position = placed;
            auto *screen = new OvScreenItem(info.guid, OvMonitorItem::Unpublished{});
            screen->setInfo(info);
            if (const Record added = addScreenRecord(screen, st_MonitorEditItem::Added))
                last = added;
        }
    }
    m_addingBatch = false;
    ui.listWidget_screen->setVisible(listShown);
    if (last && m_shown)
        selectRecord(last);
    mapCanvas()->updateSceneRect();
    layoutCanvas()->updateSceneRect();
}

// A quarter, a half and a quarter of the width, unrotated.
void OvMonitorEditWidget::splitRectPart(const PointRect &source, int, int column, PointRect &cell)
{
    using namespace OvPointRectGeometry;
    float width = 0;
    float height = 0;
    sideLengths(source, width, height);
    const DPOINT origin = source.pt[TopLeft];
    if (column == 0) {
        cell = makeRotatedPointRect(origin, 0, width / 4, height);
    } else if (column == 1) {
        cell = makeRotatedPointRect(origin, 0, width / 2, height);
        translate(cell, width / 4, 0);
    } else if (column == 2) {
        cell = makeRotatedPointRect(origin, 0, width / 4, height);
        translate(cell, 3 * width / 4, 0);
    }
}

void OvMonitorEditWidget::runCustomSplit()
{
    auto *body = new OvMonitorCustomSplitWidget;
    const RECT margins{20, 26, 20, 10};
    OvFrameDialog dialog(tr("自定义分屏"), body, this, OvFrameDialog::Ok | OvFrameDialog::Cancel, OvFrameDialog::Ok,
                         {}, false, margins);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    splitCurrentRecord(body->rows(), body->columns());
}

// ------------------------------------------------------------ stacking order

void OvMonitorEditWidget::onScreenLayerChanged(int from, int to)
{
    QListWidgetItem *entry = ui.listWidget_screen->item(from);
    const Record record = entry ? m_itemRecords.value(OvMonitorListRow::recordId(entry)) : Record();
    if (!record)
        return;
    const int place = ui.listWidget_screen->count() - to - 1;
    if (record->mapRect)
        mapCanvas()->moveRectInOrder(record->mapRect, place, ScreenKind);
    if (record->layoutRect)
        layoutCanvas()->moveRectInOrder(record->layoutRect, place, ScreenKind);
}

void OvMonitorEditWidget::onStepMoveScreenLayer(int step)
{
    QListWidget *list = ui.listWidget_screen;
    const int r = list->currentRow();
    const int t = r + step;
    if (r < 0 || t < 0 || t >= list->count())
        return;
    onScreenLayerChanged(r, t);
    // The two rows trade their records: id, name and looks.
    QListWidgetItem *from = list->item(r);
    QListWidgetItem *to = list->item(t);
    for (int role : {int(Qt::UserRole), int(Qt::DisplayRole), int(Qt::ToolTipRole), int(OvMonitorRowDelegate::VisibleRole),
                     int(OvMonitorRowDelegate::SelectedRole)}) {
        const QVariant kept = from->data(role);
        from->setData(role, to->data(role));
        to->setData(role, kept);
    }
    list->setCurrentRow(t);
}

// ------------------------------------------------------------ resets

void OvMonitorEditWidget::onRestoreScreenAngle()
{
    if (m_currentRecord && m_currentRecord->layoutRect)
        m_undoStack->push(new _RenderEditUndo_::Rotate(QUuid::createUuid(), m_currentRecord->layoutRect, 0));
}

void OvMonitorEditWidget::onRestoreScreenSize()
{
    using namespace OvPointRectGeometry;
    const Record record = m_currentRecord;
    if (!record || !record->layoutRect || !record->mapRect)
        return;
    float width = 0;
    float height = 0;
    sideLengths(record->mapRect->dstRect(), width, height);
    const PointRect target =
        makeRotatedPointRect(record->layoutRect->dstRect().pt[TopLeft], record->layoutRect->angle(), width, height);
    m_undoStack->push(new _RenderEditUndo_::Resize(QUuid::createUuid(), record->layoutRect, target));
}

void OvMonitorEditWidget::onResoreSpecialEdit()
{
    const Record record = m_currentRecord;
    if (!record || !record->layoutRect || record->info.transform != SpecialShape)
        return;
    pushLayoutReset(OvPointRectGeometry::boundingPointRect({record->layoutRect->dstRect()}), true);
}

void OvMonitorEditWidget::onRestoreFromLeft()
{
    const Record record = m_currentRecord;
    if (record && record->layoutRect && record->mapRect)
        pushLayoutReset(record->mapRect->dstRect(), true);
}

// Turning and resizing as one undo step.
void OvMonitorEditWidget::pushLayoutReset(const PointRect &target, bool turnFirst)
{
    OvRenderRectBase *rect = m_currentRecord->layoutRect;
    m_undoStack->beginMacro(QLatin1String(restoreMacro));
    if (turnFirst)
        m_undoStack->push(new _RenderEditUndo_::Rotate(QUuid::createUuid(), rect, 0));
    m_undoStack->push(new _RenderEditUndo_::Resize(QUuid::createUuid(), rect, target));
    m_undoStack->endMacro();
}

// ------------------------------------------------------------ correction

void OvMonitorEditWidget::onCorrectKindChanged(int row)
{
    using namespace OvPointRectGeometry;
    const Record record = m_currentRecord;
    if (!record || !record->item || !record->screen || row < 0)
        return;
    m_undoStack->clear();
    const int kind = ui.cmb_Correct->itemData(row).toInt();
    auto *screen = static_cast<OvScreenItem *>(record->item);
    OvRenderRectBase *rect = record->layoutRect;
    const bool editChanged = rect && rect->isSpecialEdit() != (kind == SpecialShape);
    if (editChanged)
        rect->setSpecialEdit(kind == SpecialShape);
    if (record->state == st_MonitorEditItem::Existing) {
        // The live screen changes only through a command built from a copy,
        // which carries the new kind (and the corners the edit left).
        st_MonitorInfoStru copy = screen->getInfo();
        copy.transform = kind;
        if (editChanged) {
            copy.position = rect->dstRect();
            sideLengths(copy.position, copy.width, copy.height);
            copy.angle = rect->angle();
        }
        const OvRenderFreeze batch;
        OvMonitorCommands::run(OvMonitorCommands::modify(copy.guid, copy));
    } else {
        // The editor's own screen until Apply creates the live one.
        screen->setTransform(E_ScreenTransformMode(kind));
    }
    record->info.transform = kind;
    updateLayoutPanel(record);
}

void OvMonitorEditWidget::onScrrenCorrect()
{
    const Record record = m_currentRecord;
    if (!record || !record->item || !record->screen)
        return;
    // Corner editing happens on the layout canvas itself and the merge file
    // has its own chooser; the warp and blend grid and the LED map have no
    // editor in this build, so their correction says so.
    const int kind = ui.cmb_Correct->currentData().toInt();
    if (kind != DeforMerge && kind != SpecialShaped)
        return;
    const QString tool = kind == DeforMerge ? tr("几何校正与融合编辑") : tr("异形LED编辑");
    OvUnavailableNotice::show(this, tr("校正"), OvUnavailableNotice::needs(tool));
}

void OvMonitorEditWidget::onMergeFile()
{
    const Record record = m_currentRecord;
    if (!record || !record->item || !record->screen) {
        OvTipDlg::information(this, tr("Scalable融合"), tr("当前未选择屏幕"), OvFrameDialog::Ok);
        return;
    }
    onApply();
    // Apply may have replaced the record's item with the created screen.
    if (!record->item)
        return;
    const QString file =
        QFileDialog::getOpenFileName(this, tr("导入"), QString(), tr("Scalable") + QStringLiteral("( *.ol)"));
    // A cancelled chooser keeps the screen's merge file and correction.
    if (file.isEmpty() || !record->item)
        return;
    // The panel shows the file from the record when the row is made.
    if (ui.hasMergeRow())
        ui.edit_MergeFile->setText(file);
    auto *screen = static_cast<OvScreenItem *>(record->item);
    st_MonitorInfoStru info = screen->getInfo();
    info.scalable = file;
    screen->setInfo(info);
    record->info.scalable = file;
    screen->setTransform(E_ScreenTransformMode(MergeFile));
}

// ------------------------------------------------------------ layout panel

void OvMonitorEditWidget::updateLayoutPanel(const Record &record)
{
    const QSignalBlocker block(ui.frame_rightPanel);
    ui.frame_rightPanel->setEnabled(record && record->layoutRect && record->layoutRect->isVisible());
    if (!record || !record->screen || !record->item)
        return;
    const int kind = record->info.transform;
    {
        const QSignalBlocker comboBlock(ui.cmb_Correct);
        const int row = ui.cmb_Correct->findData(kind);
        ui.cmb_Correct->setCurrentIndex(row >= 0 ? row : 0);
    }
    if (kind == SpecialShape)
        ensureVertexPage();
    ui.specialStacked->setCurrentWidget(kind == SpecialShape ? ui.page_2 : ui.page);
    ui.btnRestoreSpecial->setVisible(record->item->getInfo().transform == SpecialShape);
    ui.btn_Correct->setVisible(kind == 2 || kind == 3);
    if (kind == MergeFile)
        ensureMergeRow();
    if (ui.hasMergeRow()) {
        ui.frame_MergeFile->setVisible(kind == MergeFile);
        ui.edit_MergeFile->setText(record->info.scalable);
    }
}
