#include "timeline/OvTimePointer.h"

#include "timeline/OvTimeLine.h"

#include <QPainter>
#include <QPolygon>

OvTimePointer::OvTimePointer(OvTimeLine *timeLine, const QMargins &margins, QWidget *parent)
    : OvMaskWidget(margins, parent), m_timeLine(timeLine), m_color(OvTimeLine::isFollowOff() ? freeColor : followColor)
{
    setObjectName(QStringLiteral("timePointer"));
    maskPainter = [this](QPainter &painter) { paintPointer(painter); };
    if (m_timeLine) {
        connect(m_timeLine, &OvTimeLine::pointTimeChanged, this, &OvTimePointer::follow);
        connect(m_timeLine, &OvTimeLine::currentTimeChanged, this, &OvTimePointer::follow);
        connect(m_timeLine, &OvTimeLine::spacingChanged, this, &OvTimePointer::follow);
    }
}

void OvTimePointer::setFollow(bool follow)
{
    m_color = follow ? followColor : freeColor;
    update();
}

// Only the strips the pointer leaves and enters are drawn again: the
// pointer lies over the whole time area, which play would otherwise redraw
// at every refresh.
void OvTimePointer::follow()
{
    const int x = m_timeLine->posOfTime(m_timeLine->pointTime());
    if (x == m_x)
        return;
    update(strip(m_x));
    m_x = x;
    update(strip(m_x));
}

QRect OvTimePointer::strip(int x) const
{
    return QRect(x - headHalfWidth, 0, 2 * headHalfWidth + 1, height());
}

void OvTimePointer::paintPointer(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QBrush(m_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(m_x, 0, m_x, height());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(m_color);
    const QPolygon head({QPoint(m_x - 6, 0), QPoint(m_x + 7, 0), QPoint(m_x + 7, 10), QPoint(m_x, 20),
                         QPoint(m_x - 6, 10)});
    painter.drawPolygon(head);
}
