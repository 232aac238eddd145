// The layer row's cells on its time area: hit tests, painting with the
// overlap marks, snap times and the cells a band meets.
#include "timeline/OvTimeLayerItem.h"

#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeDropFileItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeProgramWidget.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
const QColor containedMark(255, 0, 0, 162);
const QColor partialMark(0, 0, 0, 128);
const QColor lockedShade(0, 0, 0, 110);

void sortForPaint(QList<OvTimeFileItem *> &cells)
{
    // Later starts paint later; of two equal starts the shorter one paints
    // last and so is hit first.
    std::stable_sort(cells.begin(), cells.end(), [](const OvTimeFileItem *a, const OvTimeFileItem *b) {
        if (a->startTime() != b->startTime())
            return a->startTime() < b->startTime();
        return a->duration() > b->duration();
    });
}
} // namespace

OvTimeCellItem *OvTimeLayerItem::hitTest(const QPoint &pos, int *kind) const
{
    OvTimeLine *line = ruler();
    if (!line)
        return nullptr;
    const int middle = timeArea()->height() / 2;
    for (auto it = m_controlCells.crbegin(); it != m_controlCells.crend(); ++it) {
        const int x = line->posOfTime((*it)->startTime());
        if (x <= pos.x() && pos.x() <= x + (*it)->pixelWidth() && middle - controlReach <= pos.y() &&
            pos.y() <= middle + controlReach) {
            if (kind)
                *kind = Body;
            return *it;
        }
    }
    return hitTestFile(pos, kind);
}

OvTimeCellItem *OvTimeLayerItem::hitTestFile(const QPoint &pos, int *kind) const
{
    OvTimeLine *line = ruler();
    if (!line)
        return nullptr;
    for (auto it = m_fileCells.crbegin(); it != m_fileCells.crend(); ++it) {
        const int xs = line->posOfTime((*it)->startTime());
        const int xe = line->posOfTime((*it)->endTime());
        const bool nearStart = std::abs(double(pos.x() - xs)) <= edgeReach;
        const bool nearEnd = std::abs(double(pos.x() - xe)) <= edgeReach;
        if (!nearStart && !nearEnd && !(xs < pos.x() && pos.x() < xe))
            continue;
        if (kind)
            *kind = nearStart ? StartEdge : (nearEnd ? EndEdge : Body);
        return *it;
    }
    return nullptr;
}

int OvTimeLayerItem::overlapKind(int aStart, int aEnd, int bStart, int bEnd, int *from, int *to)
{
    std::array<int, 4> times{aStart, aEnd, bStart, bEnd};
    std::sort(times.begin(), times.end());
    const int span = times[3] - times[0];
    const int a = aEnd - aStart;
    const int b = bEnd - bStart;
    int kind = Partial;
    if (span == a || span == b)
        kind = Containment;
    else if (span >= a + b)
        return NoOverlap;
    if (from)
        *from = times[1];
    if (to)
        *to = times[2];
    return kind;
}

void OvTimeLayerItem::markOverlaps(QPainter &painter) const
{
    OvTimeLine *line = ruler();
    if (m_fileCells.size() < 2 || !line)
        return;
    const int h = timeArea()->height();
    const OvTimeFileItem *a = m_fileCells.first();
    for (int i = 1; i < m_fileCells.size(); ++i) {
        const OvTimeFileItem *c = m_fileCells.at(i);
        int from = 0;
        int to = 0;
        const int kind = overlapKind(a->startTime(), a->endTime(), c->startTime(), c->endTime(), &from, &to);
        const QRect span(QPoint(line->posOfTime(from), 0), QPoint(line->posOfTime(to) - 1, h - 1));
        if (kind == Containment) {
            painter.fillRect(span, containedMark);
            continue;
        }
        if (kind == Partial) {
            painter.fillRect(span, partialMark);
            painter.save();
            painter.setPen(QPen(Qt::white, 2));
            painter.drawLine(span.bottomLeft(), span.topRight());
            painter.restore();
        }
        a = c;
    }
}

void OvTimeLayerItem::paintCells(QPainter &painter)
{
    painter.fillRect(timeArea()->rect(), QColor(29, 29, 29));
    painter.setRenderHint(QPainter::Antialiasing, true);
    sortForPaint(m_fileCells);
    OvTimeCellPaintContext context;
    context.ruler = ruler();
    for (OvTimeFileItem *cell : qAsConst(m_fileCells)) {
        context.flags = 0;
        if (m_programRow && m_programRow->isCellSelected(cell))
            context.flags |= OvTimeCellPaintContext::Selected;
        if (m_programRow && m_programRow->dropTargetCell() == cell)
            context.flags |= OvTimeCellPaintContext::DropTarget;
        cell->paint(painter, context);
    }
    if (m_dropPreview) {
        context.flags = 0;
        m_dropPreview->paint(painter, context);
    }
    markOverlaps(painter);
    context.top = timeArea()->height() / 2 - controlReach;
    for (OvTimeControlItem *cell : qAsConst(m_controlCells)) {
        context.flags = m_programRow && m_programRow->isCellSelected(cell) ? OvTimeCellPaintContext::Selected : 0;
        cell->paint(painter, context);
    }
    // A locked layer takes no input: its cells are shown dimmed.
    if (m_layer->isLocked())
        painter.fillRect(timeArea()->rect(), lockedShade);
}

void OvTimeLayerItem::collectSnapTimes(QVector<int> &times, bool includeSelected) const
{
    auto counts = [this, includeSelected](const OvTimeCellItem *cell) {
        return includeSelected || !m_programRow || !m_programRow->isCellSelected(cell);
    };
    for (const OvTimeFileItem *cell : m_fileCells) {
        if (counts(cell)) {
            times.append(cell->startTime());
            times.append(cell->endTime());
        }
    }
    for (const OvTimeControlItem *cell : m_controlCells) {
        if (counts(cell))
            times.append(cell->startTime());
    }
}

void OvTimeLayerItem::cellsInRange(const QRect &rect, QList<OvTimeCellItem *> &cells) const
{
    OvTimeLine *line = ruler();
    if (!line)
        return;
    auto meets = [&rect](int xs, int xe) {
        const int lo = std::min({xs, xe, rect.left(), rect.right()});
        const int hi = std::max({xs, xe, rect.left(), rect.right()});
        return hi - lo < (xe - xs) + rect.width();
    };
    for (OvTimeFileItem *cell : m_fileCells) {
        if (meets(line->posOfTime(cell->startTime()), line->posOfTime(cell->endTime())))
            cells.append(cell);
    }
    for (OvTimeControlItem *cell : m_controlCells) {
        const int xs = line->posOfTime(cell->startTime());
        if (meets(xs, xs + cell->pixelWidth()))
            cells.append(cell);
    }
}
