#include "media/OvAnalogClockPainter.h"

#include "media/OvWeek.h"

#include "clock/OvSyncClock.h"
#include "lunar/OvLunarDateConverter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace OvAnalogClockPainter {

namespace {

QPen tickPen(const QColor &colour)
{
    return QPen(QBrush(colour), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void drawDial(QPainter &painter, const Look &look)
{
    const QFont numeralFont(QCoreApplication::translate("SimulateClock", "微软雅黑"), 48);
    for (int i = 1; i <= 60; ++i) {
        const double angle = 6.0 * i;
        painter.save();
        painter.rotate(angle);
        if (i % 5 != 0) {
            painter.setPen(tickPen(look.secondPointColor));
            painter.drawLine(QPointF(0, -392), QPointF(0, -352));
        } else {
            painter.setPen(tickPen(look.minutePointColor));
            painter.drawLine(QPointF(0, -392), QPointF(0, -328));
            painter.translate(0, -288);
            painter.rotate(-angle);
            painter.setFont(numeralFont);
            painter.setPen(look.fontColor);
            painter.drawText(QRectF(-1000, -1000, 2000, 2000), Qt::AlignCenter, QString::number(i / 5));
        }
        painter.restore();
    }
}

void drawTexts(QPainter &painter, const Look &look, const QDate &date)
{
    painter.save();
    painter.setFont(look.font);
    painter.setPen(look.fontColor);
    painter.drawText(QRectF(-1240, -240, 2480, 1000), Qt::AlignTop | Qt::AlignHCenter, look.fixedText);
    painter.drawText(QRectF(-1240, 240 - 1000, 2480, 1000), Qt::AlignBottom | Qt::AlignHCenter | Qt::TextExpandTabs,
                     lowerText(date, look.state));
    painter.restore();
}

void drawHand(QPainter &painter, double angle, const QColor &colour, double tail, double tip)
{
    painter.save();
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.setPen(colour);
    painter.rotate(angle);
    const QPointF kite[] = {{12, 20}, {0, tail}, {-12, 20}, {0, tip}};
    painter.drawConvexPolygon(kite, 4);
    painter.restore();
}

} // namespace

QRect faceSquare(const QRect &viewport)
{
    const int side = std::min(viewport.width(), viewport.height());
    return QRect(viewport.x() + (viewport.width() - side) / 2, viewport.y() + (viewport.height() - side) / 2, side,
                 side);
}

QString lowerText(const QDate &date, int state)
{
    QString text;
    if (state & ShowDate) {
        const QString separator = QCoreApplication::translate("SimulateClock", "/").replace(QLatin1Char('\''), QLatin1String("''"));
        text += date.toString(QStringLiteral("M'%1'd").arg(separator));
    }
    if (state & ShowWeekday) {
        const OvWeek week;
        text += QLatin1Char('\n') + week.dayName(date.dayOfWeek());
    }
    if (state & ShowLunar) {
        text += QLatin1Char('\n') + OvLunarDateConverter::lunarYearText(date.year())
            + OvLunarDateConverter::lunarDayText(date.year(), date.month(), date.day());
    }
    if (!(state & MultiLine))
        text.replace(QLatin1Char('\n'), QLatin1Char('\t'));
    return text;
}

double hourAngle(const QTime &time)
{
    return (time.hour() + time.minute() / 60.0) * 30.0;
}

double minuteAngle(const QTime &time)
{
    return (time.minute() + time.second() / 60.0) * 6.0;
}

double secondAngle(const QTime &time)
{
    return time.second() * 6.0;
}

void paint(QPainter &painter, const Look &look)
{
    paint(painter, look, OvSyncClock::instance()->currentDateTime());
}

void paint(QPainter &painter, const Look &look, const QDateTime &at)
{
    // One reading for all hands, so they never disagree across a second.
    const QTime time = at.time();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect square = faceSquare(painter.viewport());
    painter.fillRect(square, look.backColor);
    painter.setViewport(square);
    painter.setWindow(0, 0, logicalSide, logicalSide);
    painter.translate(logicalSide / 2, logicalSide / 2);
    drawDial(painter, look);
    drawTexts(painter, look, at.date());
    drawHand(painter, hourAngle(time), look.hourHandColor, 52, -160);
    drawHand(painter, minuteAngle(time), look.minuteHandColor, 64, -280);
    drawHand(painter, secondAngle(time), look.secondHandColor, 72, -360);
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.drawEllipse(QPointF(0, 0), 12, 12);
    painter.restore();
}

} // namespace OvAnalogClockPainter
