#include "timeline/OvEffectItem.h"

#include "timeline/OvTimeLine.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

#include <QtGlobal>

OvEffectItem::OvEffectItem(OvProgramFileItem *fileItem) : m_fileItem(fileItem)
{
}

OvEffectItem::~OvEffectItem() = default;

void OvEffectItem::buildLines(const QVector<_Attribute> &table, const QVector<double> &values)
{
    OvDataPack pack = m_dataBinder.pack();
    pack.setName(QStringLiteral("effectItem"));
    pack.setValue(QStringLiteral("type"), type());
    for (int i = 0; i < table.size(); ++i) {
        auto line = std::make_shared<OvEffectLine>(this, i, table.at(i), values.value(i, 0.0));
        m_lines.append(line);
        pack.appendChild(line->pack());
        line->updateRange();
    }
}

void OvEffectItem::restore(OvDataPack pack)
{
    OvDataPack old = m_dataBinder.pack();
    if (!old.isSame(pack)) {
        const OvDataPack parent = old.parent();
        const int at = old.indexInParent();
        old.removeFromParent();
        if (parent.isValid() && at >= 0) {
            pack.removeFromParent();
            OvDataPack(parent).insertChild(pack, at);
        }
    }
    m_dataBinder.attach(pack);
    pack.setName(QStringLiteral("effectItem"));
    pack.setValue(QStringLiteral("type"), type());
    const int stored = pack.childCount();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (i < stored)
            m_lines.at(i)->loadPack(pack.childAt(i));
        else
            pack.appendChild(m_lines.at(i)->pack());
    }
}

QPair<int, int> OvEffectItem::timeRange() const
{
    if (!m_fileItem)
        return {0, 0};
    const PLAY_PROPERTY &play = m_fileItem->currentPlayProperty();
    const qint64 start = qBound<qint64>(0, play.offsettime, OvEffectLine::sentinelTime);
    const qint64 end = qBound<qint64>(start, start + play.playtime, 2 * qint64(OvEffectLine::sentinelTime));
    return {int(start), int(end)};
}

QVector<double> OvEffectItem::valuesAt(int time) const
{
    QVector<double> values;
    values.reserve(m_lines.size());
    for (const LinePtr &line : m_lines)
        values.append(line->valueAt(time));
    return values;
}

void OvEffectItem::keyAt(int time, double value)
{
    for (const LinePtr &line : m_lines) {
        const OvEffectLine::Position point = line->insertPointAt(time);
        line->setPointTimeValue(point, point->time, value);
    }
}

void OvEffectItem::fadeIn(int duration)
{
    const int start = timeRange().first;
    keyAt(start, 0);
    keyAt(start + duration, 100);
}

void OvEffectItem::fadeOut(int duration)
{
    const int end = timeRange().second;
    keyAt(end, 0);
    keyAt(end - duration, 100);
}

bool OvEffectItem::anyKeyPoints() const
{
    for (const LinePtr &line : m_lines) {
        if (line->hasKeyPoints())
            return true;
    }
    return false;
}

int OvEffectItem::rulerTime() const
{
    OvProgramItem *program = m_fileItem ? m_fileItem->program() : nullptr;
    OvTimeLine *ruler = program ? program->timeLine() : nullptr;
    // Without a ruler the file's own start is the time being edited.
    return ruler ? ruler->pointTime() : timeRange().first;
}

void OvEffectItem::setLineValue(int index, double value, bool constantWhenUnkeyed)
{
    const LinePtr target = line(index);
    if (!target)
        return;
    const bool keyed = !constantWhenUnkeyed || anyKeyPoints();
    target->setValueAt(rulerTime(), value, keyed);
}

OvEffectItem::Hits OvEffectItem::pointsNear(const OvTimeLine *ruler, int x) const
{
    Hits hits;
    for (const LinePtr &line : m_lines) {
        const auto near = line->pointsNear(ruler, x, nearPixels);
        hits.lines.append({near.first, near.second});
        hits.unselected = hits.unselected || near.second;
    }
    return hits;
}

bool OvEffectItem::hasPointNear(const OvTimeLine *ruler, int x) const
{
    for (const LinePtr &line : m_lines) {
        if (!line->pointsNear(ruler, x, nearPixels).first.isEmpty())
            return true;
    }
    return false;
}

// Its meta-object is compiled here, out of the batches, with it.
#include "moc_OvEffectItem.cpp"
