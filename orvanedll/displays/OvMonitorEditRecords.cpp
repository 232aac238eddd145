// The editor's records: an output or screen with its item, rectangles and
// list rows, kept, found, added (also as a duplicate) and removed, and the
// names and bindings read from them.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvAddMonitorDialog.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvPaintedFieldRow.h"
#include "widgets/OvPictureButtonFrame.h"
#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvParamField.h"
#include "displays/OvScreenItem.h"
#include "kit/OvOrderListWidget.h"
#include "media/OvVideoPlayerLoader.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "safeobject/OvGuid.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageManager.h"
#include "singleton/Instance.h"

#include "interfaces/IVideoPlayerCOM.h"

#include <QListWidget>

#include <cmath>

namespace {
enum Group { MapGroup = 4, LayoutGroup = 5 };
constexpr quint32 outputBorder = 0xFF8034DDu;
constexpr quint32 screenBorder = 0xFFFF3838u;
constexpr int mapEditFlags = 0xFFFB;
constexpr int layoutEditFlags = 0xFFFF;

} // namespace

OvMonitorEditWidget::Record OvMonitorEditWidget::newRecord(OvMonitorItem *item, int state, const st_MonitorInfoStru &info)
{
    // The count beside the record: each walk over thousands of records
    // finds both in one place.
    Record record = Record::create();
    record->id = m_nextId++;
    record->state = state;
    record->item = item;
    record->screen = item && item->isScreen();
    record->info = info;
    const OvMonitorEditStations::Node node = OvMonitorEditStations::shared()->nodeRecord(info.address);
    record->password = OvMonitorEditStations::connectionPassword(node.key);
    keepRecord(record);
    return record;
}

void OvMonitorEditWidget::keepRecord(const Record &record)
{
    m_itemRecords.insert(record->id, record);
    if (record->id >= int(m_recordsById.size()))
        m_recordsById.resize(size_t(record->id) + 1);
    m_recordsById[size_t(record->id)] = record;
}

void OvMonitorEditWidget::forgetRecord(int id)
{
    m_itemRecords.remove(id);
    if (id >= 0 && id < int(m_recordsById.size()))
        m_recordsById[size_t(id)].reset();
}

void OvMonitorEditWidget::addListRow(QListWidget *list, const Record &record, int row)
{
    auto *entry = new OvMonitorListRow(QStringLiteral("  ") + elidedName(record->info.name));
    entry->setToolTip(record->info.name);
    entry->setSizeHint(QSize(144, 32));
    entry->setData(Qt::UserRole, record->id);
    entry->setData(OvMonitorRowDelegate::VisibleRole, !record->info.bClosed);
    entry->setData(OvMonitorRowDelegate::SelectedRole, false);
    if (list == ui.listWidget_monitor)
        entry->setFlags(entry->flags() & ~Qt::ItemIsEnabled);
    if (row < 0)
        list->addItem(entry);
    else
        list->insertItem(row, entry);
}

// Rows are looked for in runs (a selection deleted, a split's thousands of
// screens taken away one after another), each next to the one before: the
// search starts where the last row was found and goes outwards, so a run
// costs a step or two per row instead of a walk over the whole list each.
QListWidgetItem *OvMonitorEditWidget::rowOfId(QListWidget *list, int id) const
{
    const int count = list->count();
    const int from = qBound(0, m_rowHint, count - 1);
    for (int step = 0; step < count; ++step) {
        for (const int row : {from + step, from - step}) {
            if (row < 0 || row >= count)
                continue;
            QListWidgetItem *entry = list->item(row);
            if (OvMonitorListRow::recordId(entry) == id) {
                m_rowHint = row;
                return entry;
            }
            if (step == 0)
                break;
        }
        if (from - step < 0 && from + step >= count)
            break;
    }
    return nullptr;
}

QListWidgetItem *OvMonitorEditWidget::listRow(const Record &record) const
{
    if (!record)
        return nullptr;
    QListWidget *list = record->screen ? static_cast<QListWidget *>(ui.listWidget_screen) : ui.listWidget_monitor;
    return rowOfId(list, record->id);
}

void OvMonitorEditWidget::setRowLook(const Record &record, int role, bool on)
{
    if (QListWidgetItem *row = listRow(record))
        row->setData(role, on);
}

bool OvMonitorEditWidget::takeListRow(QListWidget *list, const Record &record)
{
    QListWidgetItem *row = rowOfId(list, record->id);
    delete row;
    return row;
}

void OvMonitorEditWidget::addMonitorRecord(OvMonitorItem *item, int state)
{
    if (!item)
        return;
    st_MonitorInfoStru info = item->getInfo();
    // Every output shows its name in the editor; only the edited copy says
    // so, so that Cancel leaves the live output as it was.
    info.bNameHidden = false;
    ++m_monitorCount;

    const float angle = std::round(OvPointRectGeometry::rotationDegrees(info.posInSrceenMangeDlg));
    OvRenderRectBase *rect =
        createRect(mapCanvas(), info, info.posInSrceenMangeDlg, angle, MapGroup, outputBorder, !info.bClosed);
    Record record = newRecord(item, state, info);
    record->mapRect = rect;
    if (rect) {
        rect->setSpecialEdit(false);
        mapCanvas()->insertEditRect(rect, OutputKind, mapEditFlags, m_monitorCount);
        addFrameLabel(rect, bindingText(info), 1, 4, !info.bNameHidden);
        mapCanvas()->setRectVisible(rect, true);
    }
    addListRow(ui.listWidget_monitor, record, -1);
    setRecordVisible(record, !info.bClosed);
}

OvMonitorEditWidget::Record OvMonitorEditWidget::addScreenRecord(OvScreenItem *item, int state)
{
    if (!item)
        return {};
    const st_MonitorInfoStru info = item->getInfo();

    OvRenderRectBase *mapRect = createRect(mapCanvas(), info, info.posInSrceenMangeDlg, 0, MapGroup, screenBorder, true);
    if (mapRect) {
        mapCanvas()->insertEditRect(mapRect, ScreenKind, mapEditFlags, INT_MAX);
        addFrameLabel(mapRect, info.name, 3, 3, !info.bNameHidden);
        mapCanvas()->setRectVisible(mapRect, true);
    }
    OvRenderRectBase *layoutRect =
        createRect(layoutCanvas(), info, info.position, info.angle, LayoutGroup, screenBorder, true);
    if (layoutRect) {
        layoutRect->setSpecialEdit(info.transform == 1);
        if (m_shown && s_linkedEdit && mapRect)
            mapRect->addMirroring(layoutRect, OvRenderRectBase::MirrorGeometry);
        layoutCanvas()->insertEditRect(layoutRect, ScreenKind, layoutEditFlags, INT_MAX);
        addFrameLabel(layoutRect, info.name, 3, 3, !info.bNameHidden);
        layoutCanvas()->setRectVisible(layoutRect, true);
    }
    Record record = newRecord(item, state, info);
    record->mapRect = mapRect;
    record->layoutRect = layoutRect;
    addListRow(ui.listWidget_screen, record, 0);
    if (m_shown && !m_addingBatch)
        selectRecord(record);
    return record;
}

OvMonitorItem *OvMonitorEditWidget::duplicateItem(OvMonitorItem *item)
{
    if (!item)
        return nullptr;
    Record source;
    for (const Record &record : m_itemRecords)
        if (record->item == item)
            source = record;
    if (!source)
        return nullptr;
    const bool screen = item->isScreen();
    const QString guid = createGuid();
    // The editor's own items stay unpublished until applied.
    OvMonitorItem *copy = screen ? new OvScreenItem(guid, OvMonitorItem::Unpublished{})
                                 : new OvMonitorItem(guid, OvMonitorItem::Unpublished{});
    st_MonitorInfoStru info = item->getInfo();
    info.guid = guid;
    PointRect corners = source->mapRect ? source->mapRect->dstRect() : info.posInSrceenMangeDlg;
    OvPointRectGeometry::translate(corners, 40, 40);
    info.posInSrceenMangeDlg = corners;
    info.position = corners;
    info.name = screen ? nextScreenName() : nextMonitorName();
    copy->setInfo(info);
    if (screen)
        addScreenRecord(static_cast<OvScreenItem *>(copy), st_MonitorEditItem::Added);
    else
        addMonitorRecord(copy, st_MonitorEditItem::Added);
    return copy;
}

void OvMonitorEditWidget::dropRecordViews(const Record &record, QListWidget *list)
{
    if (record == m_currentRecord)
        setCurrentRecord({});
    takeListRow(list, record);
    releaseRecordRects(record);
}

void OvMonitorEditWidget::removeMonitorRecord(const Record &record)
{
    if (!record || record->isRemoved())
        return;
    dropRecordViews(record, ui.listWidget_monitor);
    if (record->state == st_MonitorEditItem::Added) {
        delete record->item;
        record->item = nullptr;
        forgetRecord(record->id);
    } else {
        record->state = st_MonitorEditItem::Removed;
    }
    --m_monitorCount;
}

void OvMonitorEditWidget::removeScreenRecord(const Record &record)
{
    if (!record || record->isRemoved())
        return;
    dropRecordViews(record, ui.listWidget_screen);
    if (record->state == st_MonitorEditItem::Added) {
        if (record->item) {
            if (OvDeforMergeManager *warps = Instance<OvDeforMergeManager>::existing())
                warps->removeWatchData(record->item);
            delete record->item;
            record->item = nullptr;
        }
        forgetRecord(record->id);
    } else {
        record->state = st_MonitorEditItem::Removed;
    }
}

void OvMonitorEditWidget::releaseRecordRects(const Record &record)
{
    OvRenderRectManager *rects = OvRenderRectManager::instance();
    for (OvRenderRectBase **rect : {&record->mapRect, &record->layoutRect}) {
        if (!*rect)
            continue;
        (*rect)->resetBindedWidget();
        rects->removeRenderRect(*rect);
        *rect = nullptr;
    }
}

// A second delete request that arrives while one is handled (its message
// box runs an event loop) is dropped instead of waiting on the first.
void OvMonitorEditWidget::onDeleteMonitor(int id)
{
    deleteRecordOfId(id);
}

void OvMonitorEditWidget::deleteRecordOfId(int id)
{
    const Record record = m_itemRecords.value(id);
    if (!record || record->isRemoved() || m_deleting)
        return;
    m_deleting = true;
    deleteRecord(record);
    m_deleting = false;
}

OvMonitorEditWidget::Record OvMonitorEditWidget::recordOfRect(OvRenderRectBase *rect) const
{
    if (!rect)
        return {};
    for (const Record &record : m_itemRecords)
        if (record->mapRect == rect || record->layoutRect == rect)
            return record;
    return {};
}

int OvMonitorEditWidget::recordCount(bool screens) const
{
    int count = 0;
    for (const Record &record : m_itemRecords)
        count += !record->isRemoved() && record->item && record->item->isScreen() == screens;
    return count;
}

QStringList OvMonitorEditWidget::outputNames(bool screens) const
{
    QStringList names;
    for (const Record &record : m_itemRecords)
        if (!record->isRemoved() && record->item && record->item->isScreen() == screens)
            names.append(record->item->getInfo().name);
    return names;
}

QString OvMonitorEditWidget::bindingText(const st_MonitorInfoStru &info) const
{
    const bool local = info.address.isEmpty() || info.address == QLatin1String("127.0.0.1");
    return QStringLiteral("%1(%2:%3)")
        .arg(info.name, local ? tr("本机") : info.address,
             info.iBindPort < 0 ? tr("未绑定") : QString::number(info.iBindPort + 1));
}
