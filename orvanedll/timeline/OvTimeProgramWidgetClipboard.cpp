// The program row's clipboard: copying, cutting, pasting, deleting and
// duplicating the selected cells. Pasted and duplicated cells are new items
// of the program made through the program node's commands.
#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvTimeCellItem.h"
#include "timeline/OvTimeClipboardPack.h"
#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimePointsClipboard.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineLog.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimePointer.h"

#include "library/OvMediaLibraryManager.h"

#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QListWidget>
#include <QMimeData>
#include <QToolTip>

#include <algorithm>

namespace {
bool libraryHolds(const QString &id)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library && library->itemById(id);
}
} // namespace

OvDataPack OvTimeProgramWidget::packOfCell(const OvTimeCellItem *cell) const
{
    OvDataPack pack = cell->toPack().clone();
    pack.setValue(QStringLiteral("layerIndex"), cell->row()->layerIndex());
    return pack;
}

OvTimeCellItem *OvTimeProgramWidget::addCellPack(int layerIndex, const OvDataPack &pack)
{
    if (pack.name() == QLatin1String("ctrl"))
        return m_program->addControl(layerIndex, pack);
    return m_program->addFile(layerIndex, pack);
}

void OvTimeProgramWidget::copySelection()
{
    if (m_currentCell && !m_selectedCells.contains(m_currentCell))
        m_selectedCells.append(m_currentCell);
    if (m_selectedCells.isEmpty())
        return;
    QList<QPair<int, OvDataPack>> cells;
    for (const OvTimeCellItem *cell : qAsConst(m_selectedCells))
        cells.append({cell->row()->layerIndex(), cell->toPack()});
    auto *data = new QMimeData();
    data->setData(OvTimeClipboardPack::format(), OvTimeClipboardPack::write(cells));
    QApplication::clipboard()->setMimeData(data);
}

void OvTimeProgramWidget::cutSelection()
{
    copySelection();
    deleteSelection();
}

void OvTimeProgramWidget::deleteSelection()
{
    if (m_currentCell && !m_selectedCells.contains(m_currentCell))
        m_selectedCells.append(m_currentCell);
    // Each removal may delete its cell at once: the loop holds guarded
    // pointers, not the list the deletions change.
    const QList<QPointer<OvTimeCellItem>> cells(m_selectedCells.cbegin(), m_selectedCells.cend());
    for (const QPointer<OvTimeCellItem> &cell : cells) {
        if (cell && cell->row()->isEditable())
            cell->row()->removeCellFromLayer(cell);
    }
    m_selectedCells.clear();
    for (OvTimeLayerItem *row : layerRows())
        row->timeArea()->update();
}

void OvTimeProgramWidget::duplicateSelection()
{
    OvTimeCellItem *former = m_currentCell;
    if (!former)
        return;
    if (!m_selectedCells.contains(former))
        m_selectedCells.append(former);
    QList<OvDataPack> copies;
    for (const OvTimeCellItem *cell : qAsConst(m_selectedCells))
        copies.append(packOfCell(cell));
    setSelectionSource(FromDuplicate);
    for (OvDataPack &copy : copies) {
        copy.setValue(QStringLiteral("guid"), createGuid());
        addCellPack(copy.value(QStringLiteral("layerIndex")).toInt(), copy);
    }
    setSelectionSource(FromOutside);
    if (m_currentCell != former && former) {
        setSelectionSource(FromRow);
        m_program->setCurrentCell(former);
        followCell(former);
        setSelectionSource(FromOutside);
    }
}

void OvTimeProgramWidget::refusePaste(const QPoint &globalPos, const QString &why)
{
    qCWarning(lcTimeLine, "paste refused: %s", qPrintable(why));
    QToolTip::showText(globalPos, tr("无法粘贴：%1").arg(why), this);
}

void OvTimeProgramWidget::pasteAt(const QPoint &globalPos)
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    if (!clip)
        return;
    // Copied key points go onto the current file's key-frame lines,
    // wherever the pointer is.
    if (!clip->hasFormat(OvTimeClipboardPack::format())) {
        auto *view = qobject_cast<OvTimeEffectView *>(effectViewOf(m_currentCell));
        if (view && clip->hasFormat(OvTimePointsClipboard::format()))
            view->pastePoints();
        return;
    }
    OvTimeLayerItem *target = layerRowAt(m_layerList->viewport()->mapFromGlobal(globalPos));
    if (!target)
        target = qobject_cast<OvTimeLayerItem *>(currentLayerRow());
    if (target)
        pasteCells(target, globalPos);
}

void OvTimeProgramWidget::pasteCells(OvTimeLayerItem *target, const QPoint &globalPos)
{
    QList<OvTimeClipboardPack::Entry> entries;
    QString why;
    const QByteArray bytes = QApplication::clipboard()->mimeData()->data(OvTimeClipboardPack::format());
    if (!OvTimeClipboardPack::read(bytes, libraryHolds, &entries, &why)) {
        refusePaste(globalPos, why);
        return;
    }
    const int targetIndex = target->layerIndex();
    const int e = entries.first().layerIndex;
    const int layers = m_program->program() ? m_program->layerCount() : 0;
    // Every target layer lies in the program or a few layers above it; a
    // pack from elsewhere cannot make the paste add layers without end.
    const auto outside = [layers](qint64 index) {
        return index < 0 || index >= qint64(layers) + OvTimeLineProgram::mostLayersAdded;
    };
    for (const auto &entry : qAsConst(entries)) {
        const qint64 index = qint64(targetIndex) + entry.layerIndex - e;
        if (outside(entry.layerIndex) || outside(index)) {
            refusePaste(globalPos, tr("图层 %1 超出节目的图层范围").arg(outside(index) ? index : entry.layerIndex));
            return;
        }
    }
    const int x = target->mapFromGlobal(globalPos).x() - OvRenderWidget::columnWidth();
    const qint64 t = m_timeLine->timeOfPos(x);
    // The first copied cell lands under the pointer, unless that would put
    // the earliest one before the program's start.
    qint64 delta = t - qint64(entries.first().offsetTime);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.offsetTime < b.offsetTime; });
    const int earliest = entries.first().offsetTime;
    if (delta + earliest < 0)
        delta = -qint64(earliest);
    m_selectedCells.clear();
    if (m_currentCell) {
        setSelectionSource(FromRow);
        m_program->setCurrentCell(nullptr);
    }
    m_pointer->update();
    setSelectionSource(FromPaste);
    QHash<QString, QString> clones;
    QList<OvTimeCellItem *> pasted;
    for (auto &entry : entries) {
        OvDataPack child = entry.pack.clone();
        child.setValue(QStringLiteral("offsettime"), qint64(std::min<qint64>(entry.offsetTime + delta, OvTimeCellItem::latestEnd)));
        child.setValue(QStringLiteral("guid"), createGuid());
        const QString clone = child.valueText(QStringLiteral("cloneID"));
        if (OvTimeClipboardPack::isCloneId(clone)) {
            if (!clones.contains(clone))
                clones.insert(clone, createGuid());
            child.setValue(QStringLiteral("cloneID"), clones.value(clone));
        }
        pasted.append(addCellPack(targetIndex + entry.layerIndex - e, child));
    }
    setSelectionSource(FromOutside);
    // The pasted cells are the selection, the first of them current.
    pasted.removeAll(nullptr);
    for (OvTimeCellItem *cell : qAsConst(pasted)) {
        if (!m_selectedCells.contains(cell))
            m_selectedCells.append(cell);
    }
    if (!pasted.isEmpty() && !m_currentCell)
        setCurrentCell(pasted.first());
}
