#pragma once
// Draws the analogue clock of a simulated clock item: the face in its back
// colour, minute and hour marks, the fixed text and the date lines chosen by
// the state bits, then the hands at a given time and a centre dot. The
// drawing is laid out in an 800 x 800 window centred on the largest square
// of the painter's device.
#include "media/st_SimulateClockMediaStru.h"

#include <QDateTime>

class QPainter;

namespace OvAnalogClockPainter {
// Bits of the look's state word.
enum StateBit : int { ShowDate = 1, ShowWeekday = 2, ShowFixedText = 8 };

void paint(QPainter &painter, const QSize &device, const st_SimulateClockMediaStru::_SimulateClockInfo &look,
           const QDateTime &at);
// Angles in degrees, clockwise from twelve o'clock.
double hourAngle(const QTime &time);
double minuteAngle(const QTime &time);
double secondAngle(const QTime &time);
}
