#include "media/OvClockPicture.h"

#include "clock/OvSyncClock.h"
#include "lunar/OvLunarDateConverter.h"
#include "media/OvTextPicture.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMutexLocker>

namespace {

OvClockPicture::Ticks steadyTicks()
{
    return [] {
        static QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}

// Line breaks as the painter takes them.
QString drawnLines(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The shown time: the offsets subtracted (advance) or added.
QDateTime shownTime(const st_ClockMediaStru &record, const QDateTime &now)
{
    const int offset = record._timeDiff.isValid() ? QTime(0, 0).secsTo(record._timeDiff) : 0;
    if (record._bAdvance)
        return now.addDays(-record._iDayDiff).addSecs(-offset);
    return now.addDays(record._iDayDiff).addSecs(offset);
}

}

OvClockPicture::OvClockPicture(const st_ClockMediaStru &record, Ticks ticks)
    : m_record(record)
    , m_ticks(ticks ? std::move(ticks) : steadyTicks())
{
}

void OvClockPicture::apply(const st_ClockMediaStru &record)
{
    QMutexLocker lock(&m_mutex);
    m_record = record;
    ++m_revision;
}

st_ClockMediaStru OvClockPicture::record() const
{
    QMutexLocker lock(&m_mutex);
    return m_record;
}

QImage OvClockPicture::currentImage()
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_ticks();
    if (m_drawnRevision == m_revision && now - m_drawnAt < redrawIntervalMs)
        return m_picture;
    const st_ClockMediaStru snapshot = m_record;
    const quint64 revision = m_revision;
    const bool sameRecord = revision == m_drawnRevision;
    const QString lastText = m_drawnText;
    lock.unlock();
    const QString text = clockText(snapshot, OvSyncClock::instance()->currentDateTime());
    // The same text on the same record gives the same picture.
    const bool unchanged = sameRecord && text == lastText;
    const QImage picture = unchanged ? QImage() : drawClockImage(snapshot, text);
    lock.relock();
    m_drawnAt = now;
    if (unchanged)
        return m_picture;
    ++m_drawCount;
    m_picture = picture;
    m_drawnText = text;
    m_drawnRevision = revision;
    return picture;
}

int OvClockPicture::drawCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_drawCount;
}

QString OvClockPicture::clockText(const st_ClockMediaStru &record, const QDateTime &now)
{
    const QDateTime shown = shownTime(record, now);
    const QString separator = record._bMultiLine ? QStringLiteral("\r\n") : QStringLiteral(" ");
    QString text = record._prefixStr;
    if (record._bDate)
        text += shown.toString(record._fmtOfDate) + separator;
    if (record._bLunarDate) {
        const QDate date = shown.date();
        text += OvLunarDateConverter::lunarYearText(date.year())
            + OvLunarDateConverter::lunarDayText(date.year(), date.month(), date.day()) + separator;
    }
    if (record._bTime)
        text += shown.toString(record._fmtOfTime) + separator;
    if (record._bWeek)
        text += shown.toString(QStringLiteral("dddd")) + (record._bMultiLine ? QStringLiteral("\r\n") : QString());
    return text;
}

QSize OvClockPicture::clockSize(const st_ClockMediaStru &record, const QString &text)
{
    const QFontMetrics metrics(record.font);
    const QString lines = drawnLines(text);
    if (!lines.contains(u'\n'))
        return QSize(metrics.horizontalAdvance(lines) + 20, metrics.height() + 20);
    // Every line must fit, not only the first.
    const QRect area(0, 0, OvTextPicture::maxSide, OvTextPicture::maxSide);
    const QRect bounds = metrics.boundingRect(area, Qt::AlignCenter, lines);
    return bounds.size() + QSize(20, 20);
}

QImage OvClockPicture::drawClockImage(const st_ClockMediaStru &record, const QString &text)
{
    return OvTextPicture::draw(clockSize(record, text), record._bkgColor, record._color, record.font,
                               {drawnLines(text)});
}
