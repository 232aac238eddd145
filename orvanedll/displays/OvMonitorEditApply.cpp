// Applying the editor: every record becomes a Monitor command built from a
// fresh copy of its record, run at once in a fixed order (removed outputs,
// other outputs, removed screens, other screens), followed by one command
// with the screens' stacking order. The live items change only through
// those commands, so Cancel after editing leaves them as they were. The
// stacking order is read from the screen rows after the other commands:
// each row names its record, which by then holds its created screen (or,
// when the creation failed on Apply, still the editor's own), and removed
// records have left the table with their rows.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorEditStations.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "kit/OvOrderListWidget.h"

#include "containers/OvPrefetch.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QListWidget>

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// The created output or screen a creation command returns, or null.
OvMonitorItem *createdItem(const std::any &result)
{
    OvMonitorItem *const *item = std::any_cast<OvMonitorItem *>(&result);
    return item ? *item : nullptr;
}

} // namespace

void OvMonitorEditWidget::onApply()
{
    int applying = 1;
    getParam(&applying);
}

void OvMonitorEditWidget::getParam(void *result)
{
    if (m_itemRecords.isEmpty())
        return;
    const bool staysOpen = result != nullptr;
    OvMonitorManager *manager = OvMonitorManager::instance();
    int added = 0;
    const QVector<Record> ordered = recordsInApplyOrder(&added);
    // Each added record becomes an item and its views of the simulated
    // monitor windows, each a safe object: the registry grows once for all.
    OvSafeObjectRegistry::instance()->reserve(2 * added);
    // Each record's GUID as its command leaves its item, by record id, noted
    // while the item is at hand: the layer list takes it from there without
    // reading thousands of items again.
    std::vector<std::optional<QString>> guidsById(size_t(std::max(m_nextId, 0)));
    {
        // A removed screen's own views go with it; the rest are rebuilt once
        // below.
        OvMonitorManager::AnalogRefreshHold held(manager);
        for (int i = 0; i < ordered.size(); ++i) {
            askAhead(ordered, i);
            const Record &record = ordered.at(i);
            if (record->isRemoved())
                applyRemoved(record);
            else if (record->state == st_MonitorEditItem::Existing)
                applyExisting(record);
            else if (record->item)
                applyAdded(record, staysOpen);
            if (namesLayer(record) && record->id < int(guidsById.size()))
                guidsById[size_t(record->id)] = record->item->getInfo().guid;
        }
    }
    manager->syncRemoteStations();
    OvMonitorCommands::run(OvMonitorCommands::updateScreenLayer(screenLayerList(std::move(guidsById))));
    // The simulated monitor windows show the screens as applied, in their
    // new order.
    manager->refreshAnalogMonitors({});
    if (staysOpen) {
        fillOutputList();
        manager->reapplyNdi();
    }
}

// Thousands of records, their rectangles and items lie apart in memory, and
// each record's command reads them all: the walk asks for them in stages
// while it runs the commands before, each stage for what the one before
// brought (the record, then its rectangles and item, then the item's
// record and the texts both records share).
void OvMonitorEditWidget::askAhead(const QVector<Record> &ordered, int at)
{
    constexpr int ahead = OvPrefetch::Ahead;
    const int count = ordered.size();
    if (at + ahead < count)
        OvPrefetch::readSpan(ordered.at(at + ahead).data(), sizeof(st_MonitorEditItem));
    if (at + ahead / 2 < count) {
        const st_MonitorEditItem &record = *ordered.at(at + ahead / 2);
        OvPrefetch::read(record.mapRect);
        OvPrefetch::read(record.layoutRect);
        OvPrefetch::read(record.item);
    }
    if (at + ahead / 4 < count) {
        const st_MonitorEditItem &record = *ordered.at(at + ahead / 4);
        record.info.askForTexts();
        // Only the editor's own item is surely alive: another may have been
        // removed elsewhere meanwhile.
        if (record.state == st_MonitorEditItem::Added)
            OvMonitorItem::askForInfo(record.item);
    }
}

// A copy: removed records leave the table while the commands run. The
// records are read in one walk, which also counts the added ones (with an
// item to create); thousands of records lie far apart in memory, so the
// walk over the table by id asks for the record a few slots on while it
// reads the current one.
QVector<OvMonitorEditWidget::Record> OvMonitorEditWidget::recordsInApplyOrder(int *added) const
{
    std::vector<const Record *> walked;
    walked.reserve(size_t(m_itemRecords.size()));
    std::vector<quint8> groups;
    groups.reserve(walked.capacity());
    int starts[4] = {};
    *added = 0;
    const size_t count = m_recordsById.size();
    for (size_t slot = 0; slot < count; ++slot) {
        if (slot + OvPrefetch::Ahead < count)
            if (const st_MonitorEditItem *later = m_recordsById[slot + OvPrefetch::Ahead].data()) {
                OvPrefetch::read(later);
                OvPrefetch::read(&later->state);
            }
        const Record &record = m_recordsById[slot];
        if (!record)
            continue;
        const int group = (record->screen ? 2 : 0) + (record->isRemoved() ? 0 : 1);
        for (int later = group + 1; later < 4; ++later)
            ++starts[later];
        *added += record->state == st_MonitorEditItem::Added && record->item ? 1 : 0;
        walked.push_back(&record);
        groups.push_back(quint8(group));
    }
    QVector<Record> ordered(int(walked.size()));
    for (size_t i = 0; i < walked.size(); ++i)
        ordered[starts[groups[i]]++] = *walked[i];
    return ordered;
}

// Only a screen's row is in the layer list, and only an item that is still
// there is read: an existing one may have been removed elsewhere meanwhile.
bool OvMonitorEditWidget::namesLayer(const Record &record) const
{
    if (!record->screen || record->isRemoved() || !record->item || record->id < 0)
        return false;
    return record->state != st_MonitorEditItem::Existing || OvSafeObjectRegistry::instance()->isAlive(record->item);
}

// Rows run from the top-most screen down; the list runs from the bottom up.
// A row names its record by id, and Apply notes each record's GUID by id as
// its command leaves it: each row finds its GUID with one read.
QStringList OvMonitorEditWidget::screenLayerList(std::vector<std::optional<QString>> &&guids) const
{
    QStringList layers;
    QListWidget *list = ui.listWidget_screen;
    layers.reserve(list->count());
    // Where each id's GUID went: it is taken over, not copied, as each row
    // is read once and a copy would touch each GUID's text once more.
    std::vector<int> placed(guids.size(), -1);
    // The rows lie apart in memory: the one a few rows on is asked for
    // while this one is read.
    for (int row = list->count() - 1; row >= 0; --row) {
        if (row >= OvPrefetch::Ahead)
            OvPrefetch::read(list->item(row - OvPrefetch::Ahead));
        bool isId = false;
        const int id = OvMonitorListRow::recordId(list->item(row), &isId);
        if (!isId || id < 0 || id >= int(guids.size()))
            continue;
        std::optional<QString> &guid = guids[size_t(id)];
        if (placed[size_t(id)] >= 0) {
            layers.append(layers.at(placed[size_t(id)]));
        } else if (guid) {
            placed[size_t(id)] = layers.size();
            layers.append(QString());
            layers.last().swap(*guid);
        }
    }
    return layers;
}

void OvMonitorEditWidget::writeRectGeometry(const Record &record, st_MonitorInfoStru &info) const
{
    if (record->mapRect)
        info.posInSrceenMangeDlg = record->mapRect->dstRect();
    if (!record->layoutRect)
        return;
    info.position = record->layoutRect->dstRect();
    OvPointRectGeometry::sideLengths(info.position, info.width, info.height);
    info.angle = record->layoutRect->angle();
}

void OvMonitorEditWidget::storeRecordPassword(const Record &record) const
{
    const OvMonitorEditStations::Node node = OvMonitorEditStations::shared()->nodeRecord(record->info.address);
    if (node.isValid())
        OvMonitorEditStations::setConnectionPassword(node.key, record->password);
}

// The warp, merge and special-shape data may have been changed elsewhere
// while the editor was open: the live values go with the command.
void OvMonitorEditWidget::applyExisting(const Record &record)
{
    // An output removed elsewhere meanwhile is left alone.
    if (!record->item || !OvSafeObjectRegistry::instance()->isAlive(record->item))
        return;
    const st_MonitorInfoStru &live = record->item->getInfo();
    st_MonitorInfoStru copy = record->info;
    copy.guid = live.guid;
    copy.deformation = live.deformation;
    copy.merge = live.merge;
    copy.spcialShaped = live.spcialShaped;
    writeRectGeometry(record, copy);
    storeRecordPassword(record);
    OvMonitorCommands::run(OvMonitorCommands::modify(copy.guid, copy));
}

// A creation that fails on Apply keeps the record for the next apply; on
// Ok the editor's own item goes with the dialog.
void OvMonitorEditWidget::applyAdded(const Record &record, bool staysOpen)
{
    st_MonitorInfoStru copy = record->info;
    writeRectGeometry(record, copy);
    const QString guid = createGuid();
    copy.guid = guid;
    OvMonitorItem *created = record->screen ? addScreenOf(record, guid, std::move(copy))
                                            : createdItem(OvMonitorCommands::run(OvMonitorCommands::addMonitor(guid, copy, false)));
    if (created || !staysOpen) {
        dropOwnItem(record);
        record->item = created;
    }
    if (created) {
        record->state = st_MonitorEditItem::Existing;
        record->info = created->getInfo();
    }
    storeRecordPassword(record);
}

// The editor's own plain screen is offered to the maker of the command's
// screen: a split of thousands then moves its items to their GUIDs instead
// of making each anew and deleting its own. A screen taken is no longer the
// editor's, whatever the registry did with it.
OvMonitorItem *OvMonitorEditWidget::addScreenOf(const Record &record, const QString &guid, st_MonitorInfoStru &&copy)
{
    OvMonitorItem *own = record->item;
    const bool plain = own && typeid(*own) == typeid(OvScreenItem);
    OvMonitorManager::ScreenOffer offer(plain ? static_cast<OvScreenItem *>(own) : nullptr, guid);
    OvMonitorItem *created = createdItem(OvMonitorCommands::run(OvMonitorCommands::addScreen(guid, std::move(copy))));
    if (plain && offer.taken())
        record->item = nullptr;
    return created;
}

void OvMonitorEditWidget::dropOwnItem(const Record &record)
{
    // The item's destructor takes its warp watch along.
    delete record->item;
    record->item = nullptr;
}

void OvMonitorEditWidget::applyRemoved(const Record &record)
{
    if (record->item && OvSafeObjectRegistry::instance()->isAlive(record->item))
        OvMonitorCommands::run(OvMonitorCommands::remove(record->item->getInfo().guid));
    forgetRecord(record->id);
}
