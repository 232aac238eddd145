#include "media/OvAnalogClockPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace OvAnalogClockPainter {

namespace {

constexpr int window = 800;

void drawMarks(QPainter &painter, const st_SimulateClockMediaStru::_SimulateClockInfo &look)
{
    for (int mark = 0; mark < 60; ++mark) {
        painter.save();
        painter.rotate(mark * 6.0);
        const bool hour = mark % 5 == 0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(hour ? look.minutePointColor : look.secondPointColor);
        if (hour)
            painter.drawRect(QRectF(-6, -380, 12, 40));
        else
            painter.drawEllipse(QPointF(0, -370), 5, 5);
        painter.restore();
    }
}

void drawTexts(QPainter &painter, const st_SimulateClockMediaStru::_SimulateClockInfo &look, const QDateTime &at)
{
    painter.setFont(look.font);
    painter.setPen(look.fontColor);
    if (look.state & ShowFixedText)
        painter.drawText(QRectF(-300, -220, 600, 100), Qt::AlignCenter, look.fixedText);
    QStringList lines;
    if (look.state & ShowDate)
        lines.append(at.date().toString(QStringLiteral("yyyy-MM-dd")));
    if (look.state & ShowWeekday)
        lines.append(QLocale().dayName(at.date().dayOfWeek()));
    if (!lines.isEmpty())
        painter.drawText(QRectF(-300, 110, 600, 160), Qt::AlignCenter, lines.join(QLatin1Char('\n')));
}

void drawHand(QPainter &painter, double angle, const QColor &colour, double length, double width)
{
    painter.save();
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath hand;
    hand.moveTo(-width / 2, 30);
    hand.lineTo(width / 2, 30);
    hand.lineTo(width / 4, -length);
    hand.lineTo(-width / 4, -length);
    hand.closeSubpath();
    painter.drawPath(hand);
    painter.restore();
}

} // namespace

double hourAngle(const QTime &time)
{
    return ((time.hour() % 12) + time.minute() / 60.0) * 30.0;
}

double minuteAngle(const QTime &time)
{
    return (time.minute() + time.second() / 60.0) * 6.0;
}

double secondAngle(const QTime &time)
{
    return time.second() * 6.0;
}

void paint(QPainter &painter, const QSize &device, const st_SimulateClockMediaStru::_SimulateClockInfo &look,
           const QDateTime &at)
{
    const int side = std::min(device.width(), device.height());
    const QRect square((device.width() - side) / 2, (device.height() - side) / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(square, look.backColor);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setViewport(square);
    painter.setWindow(-window / 2, -window / 2, window, window);
    drawMarks(painter, look);
    drawTexts(painter, look, at);
    const QTime time = at.time();
    drawHand(painter, hourAngle(time), look.hourHandColor, 200, 24);
    drawHand(painter, minuteAngle(time), look.minuteHandColor, 290, 16);
    drawHand(painter, secondAngle(time), look.secondHandColor, 340, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.secondHandColor);
    painter.drawEllipse(QPointF(0, 0), 12, 12);
    painter.restore();
}

} // namespace OvAnalogClockPainter
