#pragma once
// The digital clock's text and picture as the player core's memory-picture
// thread pulls them. The record is replaced on the main thread and copied
// under a mutex before each drawing. Pictures are paced by time, never by
// sleeping: the text is looked at again when the record changed or at least
// redrawIntervalMs passed since the last look, a picture is drawn only when
// the text (or record) changed, and the last one is handed out in between.
#include "media/st_ClockMediaStru.h"

#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QSize>

#include <functional>

class OvClockPicture
{
public:
    // Monotonic milliseconds; the default is a steady clock.
    using Ticks = std::function<qint64()>;
    static constexpr int redrawIntervalMs = 200;

    explicit OvClockPicture(const st_ClockMediaStru &record = st_ClockMediaStru(), Ticks ticks = Ticks());

    // Main thread.
    void apply(const st_ClockMediaStru &record);
    st_ClockMediaStru record() const;

    // Memory-picture thread.
    QImage currentImage();
    int drawCount() const;

    // The text shown at "now" (the synchronised clock's reading), offsets
    // applied: prefix, date, lunar date, time, weekday.
    static QString clockText(const st_ClockMediaStru &record, const QDateTime &now);
    // The picture size of a text: its width and line height, 20 pixels more each.
    static QSize clockSize(const st_ClockMediaStru &record, const QString &text);
    // The text centred on the background colour; null when too large.
    static QImage drawClockImage(const st_ClockMediaStru &record, const QString &text);

private:
    mutable QMutex m_mutex;
    st_ClockMediaStru m_record;
    Ticks m_ticks;
    quint64 m_revision = 1;
    quint64 m_drawnRevision = 0;
    qint64 m_drawnAt = 0;
    QImage m_picture;
    QString m_drawnText;
    int m_drawCount = 0;
};
