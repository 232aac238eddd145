// The output and screen editor's default names and placements of new
// outputs and screens, read from the records and their rectangles on the
// mapping canvas. Removed records take no part.
#include "displays/OvMonitorEditWidget.h"

#include <QSet>

#include "displays/OvMonitorItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include <QMap>

#include <cmath>

using namespace OvPointRectGeometry;

namespace {

constexpr int maxNameNumber = 1000;

bool isOutput(const OvMonitorEditWidget::Record &record)
{
    return !record->isRemoved() && record->item && !record->item->isScreen();
}

bool isScreen(const OvMonitorEditWidget::Record &record)
{
    return !record->isRemoved() && record->item && record->item->isScreen();
}

bool nearlyEqual(const QRectF &a, const QRectF &b)
{
    return std::abs(a.x() - b.x()) < 2 && std::abs(a.y() - b.y()) < 2 && std::abs(a.width() - b.width()) < 2
           && std::abs(a.height() - b.height()) < 2;
}

PointRect shrunk(PointRect rect)
{
    adjust(rect, 1, 1, -1, -1);
    return rect;
}

} // namespace

bool OvMonitorEditWidget::nameTaken(const QString &name) const
{
    for (const Record &record : m_itemRecords)
        if (!record->isRemoved() && record->info.name == name)
            return true;
    return false;
}

QString OvMonitorEditWidget::nextFreeName(const QString &stem) const
{
    for (int n = 1; n <= maxNameNumber; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!nameTaken(candidate))
            return candidate;
    }
    return QStringLiteral("  ") + stem + QString::number(maxNameNumber);
}

// The names that `count` calls of nextFreeName would give if each name
// were taken before the next call, found in one pass over the records.
QStringList OvMonitorEditWidget::nextFreeNames(const QString &stem, int count) const
{
    QSet<QString> taken;
    for (const Record &record : m_itemRecords)
        if (!record->isRemoved())
            taken.insert(record->info.name);
    QStringList names;
    for (int n = 1; n <= maxNameNumber && names.size() < count; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!taken.contains(candidate))
            names.append(candidate);
    }
    while (names.size() < count)
        names.append(QStringLiteral("  ") + stem + QString::number(maxNameNumber));
    return names;
}

QStringList OvMonitorEditWidget::nextScreenNames(int count) const
{
    return nextFreeNames(tr("屏幕", "stem of default screen names"), count);
}

QString OvMonitorEditWidget::nextMonitorName() const
{
    return nextFreeName(tr("Monitor"));
}

QString OvMonitorEditWidget::nextScreenName() const
{
    return nextFreeName(tr("屏幕", "stem of default screen names"));
}

// Outputs in reading order: bands of the bounding box's height / 50 from the
// top, each band's outputs from left to right. A box less than 50 high has
// no band height; its outputs are then read as one band.
QList<OvMonitorEditWidget::Record> OvMonitorEditWidget::outputsInRows() const
{
    QList<Record> outputs;
    QList<PointRect> corners;
    for (const Record &record : m_itemRecords)
        if (isOutput(record) && record->mapRect) {
            outputs.append(record);
            corners.append(record->mapRect->dstRect());
        }
    if (outputs.isEmpty())
        return {};
    const QRectF box = pointRectToQRectF(boundingPointRect(corners));
    const double bottom = box.bottom();
    const int bandHeight = int(bottom / 50);

    QList<Record> ordered;
    const auto appendBand = [&](const QRectF &band, bool everything) {
        QMap<int, Record> byKey;
        for (const Record &record : outputs) {
            if (ordered.contains(record))
                continue;
            if (!everything && !intersects(record->mapRect->dstRect(), shrunk(pointRectFromQRectF(band)), false))
                continue;
            int key = int(record->mapRect->dstRect().pt[0].x);
            while (byKey.contains(key))
                ++key;
            byKey.insert(key, record);
        }
        ordered.append(byKey.values());
    };
    if (bandHeight <= 0) {
        appendBand(box, true);
        return ordered;
    }
    if (bandHeight >= bottom)
        return {};
    QRectF band(box.x(), box.y(), box.width(), bandHeight);
    for (int k = 1;; ++k) {
        band.translate(0, bandHeight);
        appendBand(band, false);
        if (!(bottom > double(k + 1) * bandHeight))
            break;
    }
    return ordered;
}

QRectF OvMonitorEditWidget::freePlacement(bool screens) const
{
    double width = 1920, height = 1080, area = 2073600;
    for (const Record &record : m_itemRecords) {
        if (!isOutput(record) || !record->mapRect)
            continue;
        float top = 0, left = 0;
        sideLengths(record->mapRect->dstRect(), top, left);
        if (double(top) * left < area) {
            width = top;
            height = left;
            area = double(top) * left;
        }
    }
    QRectF candidate(0, 0, width, height);
    const QList<Record> rows = outputsInRows();
    if (!rows.isEmpty() && rows.first()->mapRect) {
        const DPOINT first = rows.first()->mapRect->dstRect().pt[0];
        candidate.moveTopLeft(QPointF(first.x, first.y));
    }
    for (int step = 40;; step += 40) {
        bool taken = false;
        for (const Record &record : m_itemRecords) {
            const bool sameKind = screens ? isScreen(record) : isOutput(record);
            if (sameKind && record->mapRect
                && nearlyEqual(pointRectToQRectF(boundingPointRect({record->mapRect->dstRect()})), candidate)) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
        candidate.translate(step, step);
    }
}

QPointF OvMonitorEditWidget::newMonitorPosition() const
{
    QPointF kept = freePlacement(false).topLeft();
    for (const Record &record : m_itemRecords) {
        if (!isOutput(record) || !record->mapRect)
            continue;
        const DPOINT topRight = record->mapRect->dstRect().pt[1];
        if (topRight.x > kept.x())
            kept = QPointF(topRight.x, topRight.y);
    }
    return kept;
}

QRectF OvMonitorEditWidget::newScreenPlacement() const
{
    const QRectF fallback = freePlacement(true);
    for (const Record &output : outputsInRows()) {
        const PointRect area = output->mapRect->dstRect();
        QList<PointRect> covering;
        for (const Record &record : m_itemRecords)
            if (isScreen(record) && record->mapRect && intersects(record->mapRect->dstRect(), area, true))
                covering.append(record->mapRect->dstRect());
        if (covering.isEmpty())
            return pointRectToQRectF(boundingPointRect({area}));
        const PointRect covered = boundingPointRect(covering);
        const double room = area.pt[1].x - covered.pt[1].x;
        if (room > 50) {
            float top = 0, left = 0;
            sideLengths(area, top, left);
            const PointRect strip = makeRotatedPointRect(covered.pt[1], 0, float(room), left);
            return pointRectToQRectF(boundingPointRect({strip}));
        }
    }
    return fallback;
}
