// The program row's cell selection: the current cell, the selected cells,
// the band across layer rows, snapping, and moving the selection in time
// and across layer rows. Every change of the program goes through the
// program node.
#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvTimeCellItem.h"
#include "timeline/OvTimeCellTimeCommand.h"
#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimePointer.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"
#include "maskwidget/OvMaskWidget.h"
#include "widgets/OvToolButton.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
constexpr double snapReach = 5.0;
const QColor guideColour(255, 90, 10);
} // namespace

bool OvTimeProgramWidget::isCellSelected(const OvTimeCellItem *cell) const
{
    return cell && (m_selectedCells.contains(const_cast<OvTimeCellItem *>(cell)) || cell == m_currentCell);
}

void OvTimeProgramWidget::followCell(const OvTimeCellItem *cell)
{
    if (cell)
        m_timeLine->followPointTime(cell->startTime(), false);
}

void OvTimeProgramWidget::clearCellSelection()
{
    m_selectedCells.clear();
    if (m_currentCell) {
        setSelectionSource(FromRow);
        m_program->setCurrentCell(nullptr);
        setSelectionSource(FromOutside);
    }
    m_pointer->update();
    for (OvTimeLayerItem *row : layerRows())
        row->timeArea()->update();
}

void OvTimeProgramWidget::setCurrentCell(OvTimeCellItem *cell)
{
    if (cell == m_currentCell)
        return;
    setSelectionSource(FromRow);
    m_program->setCurrentCell(cell);
    followCell(cell);
    setSelectionSource(FromOutside);
}

void OvTimeProgramWidget::onCurrentCellChanged(OvTimeCellItem *cell)
{
    if (m_selectionSource == FromOutside) {
        m_selectedCells.clear();
        if (cell) {
            m_selectedCells.append(cell);
            m_program->setCurrentLayer(cell->row()->layer());
        }
    } else if (m_selectionSource == FromPaste && cell && !m_selectedCells.contains(cell)) {
        m_selectedCells.append(cell);
    }
    // The current file's key-frame lines are the ones the effect area shows.
    if (QWidget *former = effectViewOf(m_currentCell); former && m_currentCell != cell)
        former->hide();
    if (QWidget *shown = effectViewOf(cell))
        shown->show();
    m_currentCell = cell;
    // Key-frame effects belong to placed files: the button offers them for
    // a file cell whose file has its time effect.
    const auto *fileCell = qobject_cast<OvTimeFileItem *>(cell);
    const OvProgramFileItem *file = fileCell && fileCell->node() ? fileCell->node()->file() : nullptr;
    button(QStringLiteral("addEffect"))->setEnabled(file && file->timeEffect());
    showEffectMaskOf(cell);
    m_pointer->update();
    for (OvTimeLayerItem *row : layerRows())
        row->timeArea()->update();
}

QWidget *OvTimeProgramWidget::effectViewOf(const OvTimeCellItem *cell)
{
    const auto *file = qobject_cast<const OvTimeFileItem *>(cell);
    return file && file->node() ? file->node()->effectView() : nullptr;
}

void OvTimeProgramWidget::showEffectMaskOf(OvTimeCellItem *cell)
{
    if (!cell) {
        m_effectMask->paintWith(nullptr);
        return;
    }
    QPointer<OvTimeCellItem> shown(cell);
    m_effectMask->paintWith([this, shown](QPainter &painter) {
        if (!shown)
            return;
        const int x0 = m_timeLine->posOfTime(shown->startTime());
        const int x1 = m_timeLine->posOfTime(shown->endTime());
        painter.fillRect(QRect(x0, 0, x1 - x0, painter.viewport().height()), QColor(255, 255, 255, 8));
    });
}

void OvTimeProgramWidget::removeFromSelection(OvTimeCellItem *cell)
{
    m_selectedCells.removeAll(cell);
    if (cell != m_currentCell)
        return;
    setSelectionSource(FromRow);
    m_program->setCurrentCell(m_selectedCells.isEmpty() ? nullptr : m_selectedCells.first());
    setSelectionSource(FromOutside);
}

void OvTimeProgramWidget::selectCell(OvTimeCellItem *cell, bool additive)
{
    if (additive) {
        if (!cell)
            return;
        if (m_selectedCells.contains(cell)) {
            removeFromSelection(cell);
        } else {
            m_selectedCells.append(cell);
            setCurrentCell(cell);
        }
    } else if (m_selectedCells.contains(cell)) {
        setCurrentCell(cell);
    } else {
        m_selectedCells.clear();
        if (cell)
            m_selectedCells.append(cell);
        setCurrentCell(cell);
    }
    for (OvTimeLayerItem *row : layerRows())
        row->timeArea()->update();
}

void OvTimeProgramWidget::forgetCell(OvTimeCellItem *cell)
{
    m_selectedCells.removeAll(cell);
    m_bandHits.removeAll(cell);
    if (m_dropTargetCell == cell)
        m_dropTargetCell = nullptr;
    if (m_currentCell == cell) {
        m_currentCell = nullptr;
        onCurrentCellChanged(nullptr);
    }
}

void OvTimeProgramWidget::setDropTargetCell(OvTimeCellItem *cell) { m_dropTargetCell = cell; }

QList<OvTimeLayerItem *> OvTimeProgramWidget::layerRows() const
{
    QList<OvTimeLayerItem *> rows;
    for (int i = 0; i < m_layerList->count(); ++i) {
        if (auto *row = qobject_cast<OvTimeLayerItem *>(m_layerList->item(i)->data(listRowRole).value<OvRenderWidget *>()))
            rows.append(row);
    }
    return rows;
}

OvTimeLayerItem *OvTimeProgramWidget::layerRowAt(const QPoint &listPos) const
{
    QListWidgetItem *item = m_layerList->itemAt(listPos);
    return item ? qobject_cast<OvTimeLayerItem *>(item->data(listRowRole).value<OvRenderWidget *>()) : nullptr;
}

int OvTimeProgramWidget::programLength() const { return m_program->duration(); }

int OvTimeProgramWidget::bandRowAt(const QPoint &listPos) const
{
    QListWidgetItem *item = m_layerList->itemAt(listPos);
    return item ? m_layerList->row(item) : -1;
}

void OvTimeProgramWidget::beginRubberBand(bool additive, const QPoint &listPos)
{
    m_bandRect = QRect(listPos, listPos);
    m_bandStartRow = bandRowAt(listPos);
    m_bandScroll = m_layerList->verticalScrollBar()->value();
    m_bandHits.clear();
    m_banding = true;
    m_bandMask->paintWith([this](QPainter &painter) {
        QRect band = m_bandRect;
        band.setTop(band.top() + m_bandScroll - m_layerList->verticalScrollBar()->value());
        painter.fillRect(band.normalized(), QColor(255, 255, 255, 26));
    });
    if (!additive) {
        m_selectedCells.clear();
        if (m_currentCell) {
            setSelectionSource(FromRow);
            m_program->setCurrentCell(nullptr);
            setSelectionSource(FromOutside);
        }
    }
}

QList<OvTimeCellItem *> OvTimeProgramWidget::bandHitsAt(const QPoint &listPos) const
{
    QList<OvTimeCellItem *> hits;
    int cursorRow = bandRowAt(listPos);
    if (cursorRow < 0 && m_layerList->count() > 0)
        cursorRow = listPos.y() < 0 ? 0 : m_layerList->count() - 1;
    if (m_bandStartRow < 0 || cursorRow < 0)
        return hits;
    const int r0 = std::min(m_bandStartRow, cursorRow);
    const int r1 = std::max(m_bandStartRow, cursorRow);
    const QRect search = m_bandRect.normalized().translated(-OvRenderWidget::columnWidth(), 0);
    const QList<OvTimeLayerItem *> rows = layerRows();
    for (int r = r0; r <= r1 && r < rows.size(); ++r)
        rows.at(r)->cellsInRange(search, hits);
    return hits;
}

void OvTimeProgramWidget::toggleInSelection(OvTimeCellItem *cell)
{
    if (m_selectedCells.contains(cell))
        m_selectedCells.removeAll(cell);
    else
        m_selectedCells.append(cell);
}

void OvTimeProgramWidget::adoptBandSelection(bool additive, const QList<OvTimeCellItem *> &hits)
{
    for (OvTimeCellItem *cell : hits) {
        if (m_bandHits.contains(cell))
            continue;
        if (additive)
            toggleInSelection(cell);
        else if (!m_selectedCells.contains(cell))
            m_selectedCells.append(cell);
    }
    for (OvTimeCellItem *cell : qAsConst(m_bandHits)) {
        if (hits.contains(cell))
            continue;
        if (additive)
            toggleInSelection(cell);
        else
            m_selectedCells.removeAll(cell);
    }
    m_bandHits = hits;
}

void OvTimeProgramWidget::updateRubberBand(bool additive, const QPoint &listPos)
{
    if (!m_banding)
        return;
    m_bandRect.setBottomRight(listPos);
    m_bandMask->update();
    if (m_bandStartRow < 0)
        return;
    adoptBandSelection(additive, bandHitsAt(listPos));
    setSelectionSource(FromRow);
    if (m_selectedCells.isEmpty() && m_currentCell) {
        m_program->setCurrentCell(nullptr);
    } else if (!m_selectedCells.isEmpty() && !m_selectedCells.contains(m_currentCell)) {
        m_program->setCurrentCell(m_selectedCells.first());
        followCell(m_selectedCells.first());
    }
    setSelectionSource(FromOutside);
    for (OvTimeLayerItem *row : layerRows())
        row->timeArea()->update();
}

void OvTimeProgramWidget::endRubberBand()
{
    m_banding = false;
    m_bandHits.clear();
    m_bandMask->paintWith(nullptr);
}

bool OvTimeProgramWidget::snapTime(int &time, bool includeSelected)
{
    QVector<int> candidates;
    for (OvTimeLayerItem *row : layerRows())
        row->collectSnapTimes(candidates, includeSelected);
    std::sort(candidates.begin(), candidates.end());
    const int x = m_timeLine->posOfTime(time);
    for (int candidate : qAsConst(candidates)) {
        const int cx = m_timeLine->posOfTime(candidate);
        if (std::abs(double(cx - x)) > snapReach)
            continue;
        time = candidate;
        m_guideMask->paintWith([cx](QPainter &painter) {
            painter.setPen(QPen(guideColour, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(cx, 0, cx, painter.viewport().height());
        });
        return true;
    }
    m_guideMask->paintWith(nullptr);
    return false;
}

void OvTimeProgramWidget::moveSelection(int start)
{
    OvTimeCellItem *current = m_currentCell;
    if (!current)
        return;
    if (!m_selectedCells.contains(current))
        m_selectedCells.append(current);
    snapTime(start, false);
    const int length = programLength();
    const int currentStart = current->startTime();
    int upper = length - current->duration();
    int lower = 0;
    for (const OvTimeCellItem *p : qAsConst(m_selectedCells)) {
        upper = std::min(upper, currentStart + length - p->duration() - p->startTime());
        lower = std::max(lower, currentStart - p->startTime());
    }
    start = std::max(std::min(start, upper), lower);
    const int delta = start - currentStart;
    if (delta == 0)
        return;
    const bool follow = !OvTimeLine::isFollowOff();
    const QList<QPointer<OvTimeCellItem>> moving(m_selectedCells.cbegin(), m_selectedCells.cend());
    for (const QPointer<OvTimeCellItem> &p : moving) {
        if (!p)
            continue;
        p->setStartTime(p->startTime() + delta, follow);
        emit cellRegionChanged(p);
        if (p)
            p->row()->timeArea()->update();
    }
    followCell(current);
}

void OvTimeProgramWidget::moveSelectionToRow(OvTimeLayerItem *row)
{
    OvTimeCellItem *current = m_currentCell;
    if (!current || !row || !row->isEditable() || m_selectedCells.isEmpty() || row == current->row())
        return;
    const QList<OvTimeLayerItem *> rows = layerRows();
    const int a = rows.indexOf(current->row());
    const int b = rows.indexOf(row);
    if (a < 0 || b < 0)
        return;
    QList<QPair<QPointer<OvTimeCellItem>, OvTimeLayerItem *>> moves;
    for (OvTimeCellItem *cell : qAsConst(m_selectedCells)) {
        const int to = b + rows.indexOf(cell->row()) - a;
        // The whole selection moves, or none of it.
        if (to < 0 || to >= rows.size() || !rows.at(to)->isEditable())
            return;
        moves.append({cell, rows.at(to)});
    }
    for (const auto &move : qAsConst(moves)) {
        if (move.first)
            move.first->moveToLayer(move.second);
    }
}

void OvTimeProgramWidget::commitSelectionTimes()
{
    QList<OvTimeCellItem *> cells = m_selectedCells;
    if (m_currentCell && !cells.contains(m_currentCell))
        cells.append(m_currentCell);
    // One undo takes the whole gesture back, however many cells it moved.
    QList<OvTimeCellTimeCommand::Edit> edits;
    for (OvTimeCellItem *cell : qAsConst(cells)) {
        OvTimeCellTimeCommand::Edit edit;
        if (auto *file = qobject_cast<OvTimeFileItem *>(cell); file && file->node()->takeGestureEdit(&edit))
            edits.append(edit);
        if (auto *control = qobject_cast<OvTimeControlItem *>(cell))
            control->node()->commitOffsetTime();
    }
    if (!edits.isEmpty())
        OvCMD::executeCommand(std::make_shared<OvTimeCellTimeCommand>(edits));
}
