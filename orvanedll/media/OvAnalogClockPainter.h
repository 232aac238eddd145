#pragma once
// Draws an analogue clock face from its look: the face square in the back
// colour, 60 tick marks, 12 upright numerals, the fixed text above the
// centre, the date, week-day and lunar-date text below it, the hour, minute
// and second hands and a centre disc. The face is laid out in a logical
// 800 x 800 window centred on the origin and mapped onto the largest centred
// square of the painter's viewport, so it looks the same at every size.
// Reads nothing but its arguments and the translated texts; any thread.
#include "media/st_SimulateClockMediaStru.h"

#include <QDateTime>

class QPainter;

namespace OvAnalogClockPainter {

using Look = st_SimulateClockMediaStru::_SimulateClockInfo;

// Bits of the look's state word.
enum StateBit : int { ShowDate = 1, ShowWeekday = 2, ShowLunar = 4, MultiLine = 8 };

constexpr int logicalSide = 800;

// The face at the time of the program's synchronised clock.
void paint(QPainter &painter, const Look &look);
// The face at a given local time.
void paint(QPainter &painter, const Look &look, const QDateTime &at);

// The square the face takes on a viewport.
QRect faceSquare(const QRect &viewport);
// The text under the centre for a date and state word: its parts in the
// order date, week day, lunar date, on separate lines with MultiLine, else
// joined by tabs.
QString lowerText(const QDate &date, int state);

// Angles in degrees, clockwise from twelve o'clock. The hour angle keeps
// the 24-hour count (15:30 gives 465, the same direction as 105).
double hourAngle(const QTime &time);
double minuteAngle(const QTime &time);
double secondAngle(const QTime &time);

} // namespace OvAnalogClockPainter
