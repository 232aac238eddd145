#include "timeline/OvTimeControlItem.h"

#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"

#include <QPainter>

#include <algorithm>

namespace {
const QColor controlFill(QStringLiteral("#379d9d"));
const QColor controlSelectedOutline(QStringLiteral("#2687FE"));
constexpr int controlSquare = 19;
} // namespace

OvTimeControlItem::OvTimeControlItem(OvTimeLineControl *control, OvTimeLayerItem *row, QObject *parent)
    : OvTimeCellItem(row, parent), m_control(control)
{
}

int OvTimeControlItem::startTime() const { return int(m_control->offsetTime()); }

int OvTimeControlItem::pixelWidth() const
{
    const QString name = m_control->name();
    if (name.isEmpty())
        return 20;
    return m_row->fontMetrics().horizontalAdvance(name) + 40;
}

void OvTimeControlItem::setStartTime(int time, bool) { m_control->setOffsetTime(std::max(time, 0)); }

void OvTimeControlItem::moveToLayer(OvTimeLayerItem *row)
{
    if (row && row->layer())
        m_control->moveToLayer(row->layer());
}

OvDataPack OvTimeControlItem::toPack() const { return m_control->toPack(); }

void OvTimeControlItem::paint(QPainter &painter, const OvTimeCellPaintContext &context)
{
    if (!context.ruler)
        return;
    const int w = pixelWidth();
    const int x = context.ruler->posOfTime(startTime());
    if (x + w < 0 || x > painter.viewport().width())
        return;
    painter.save();
    painter.translate(x, context.top);
    painter.fillRect(QRect(0, 0, controlSquare, controlSquare), controlFill);
    m_control->icon().paint(&painter, QRect(3, 3, 14, 14));
    const QString name = m_control->name();
    if (!name.isEmpty()) {
        const QRect band(20, 0, w - 20, controlSquare);
        painter.fillRect(band, controlFill);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, name);
    }
    if (context.flags & OvTimeCellPaintContext::Selected) {
        painter.setPen(QPen(controlSelectedOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(1, 1, w - 2, 17));
    }
    painter.restore();
}
