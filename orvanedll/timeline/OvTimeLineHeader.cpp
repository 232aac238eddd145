#include "timeline/OvTimeLineHeader.h"

#include "timeline/OvTimeLine.h"

#include <QMouseEvent>
#include <QPainter>

OvTimeLineHeader::OvTimeLineHeader(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
}

void OvTimeLineHeader::setTimeLine(OvTimeLine *timeLine)
{
    if (m_timeLine)
        disconnect(m_timeLine, nullptr, this, nullptr);
    m_timeLine = timeLine;
    if (!m_timeLine)
        return;
    m_timeLine->setRange(width());
    auto repaint = [this] { update(); };
    connect(m_timeLine, &OvTimeLine::currentTimeChanged, this, repaint);
    connect(m_timeLine, &OvTimeLine::spacingChanged, this, repaint);
}

void OvTimeLineHeader::mousePressEvent(QMouseEvent *event)
{
    if (m_timeLine && (event->buttons() & Qt::LeftButton))
        m_timeLine->setPointTimeAtPos(event->pos().x());
    QWidget::mousePressEvent(event);
}

void OvTimeLineHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_timeLine && (event->buttons() & Qt::LeftButton))
        m_timeLine->setPointTimeAtPos(event->pos().x());
    QWidget::mouseMoveEvent(event);
}

void OvTimeLineHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_timeLine)
        m_timeLine->setRange(width() - 1);
    update();
}

void OvTimeLineHeader::paintLabel(QPainter &painter, int x, int time)
{
    const QString text = OvTimeLine::formatTime(time, QLatin1Char(':'));
    const QRect cell(x - 40, 0, 80, height() - 10);
    QRect bounds = painter.boundingRect(cell, Qt::AlignHCenter | Qt::AlignBottom, text);
    if (bounds.left() < 0)
        bounds.moveLeft(0);
    if (bounds.right() > width())
        bounds.moveRight(width());
    painter.drawText(bounds, Qt::AlignHCenter | Qt::AlignBottom, text);
}

void OvTimeLineHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#1d1d1d")));
    if (!m_timeLine)
        return;
    const OvTimeLine &ruler = *m_timeLine;
    const int duration = ruler.duration();
    const int step = OvTimeLine::tickStep(ruler.spacing());
    const int last = int(width() * ruler.spacing()) + ruler.currentTime();
    painter.setPen(QColor(QStringLiteral("#999999")));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int e = ruler.currentTime() - ruler.currentTime() % step; e <= last && e <= duration; e += step) {
        const int x = ruler.posOfTime(e);
        if (x < 0)
            continue;
        painter.drawLine(x, height() - 8, x, height());
        if ((e / step) % 5 == 0)
            paintLabel(painter, x, e);
    }
}
