#pragma once
// The timer's text and picture: the count value of a timer state at "now"
// split into days, hours, minutes and seconds with the unit texts of the
// record's style, drawn in the record's font and colours (in red once a
// count that goes on has passed its end).
//
// The record and its unit texts are replaced on the main thread and copied
// under a mutex before each drawing; pictures are paced by time per core
// object, never by sleeping: a new one is drawn when the record changed or
// at least redrawIntervalMs passed, the last one is handed out in between.
#include "media/OvTimerState.h"
#include "media/st_CountDownMediaStru.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QStringList>

#include <array>
#include <functional>

class OvCountDownPicture
{
public:
    using Now = std::function<QDateTime()>;
    using Ticks = std::function<qint64()>;
    static const QString lineSeparator;
    static const QColor endColor;
    static constexpr int redrawIntervalMs = 300;

    // The unit and zero texts of the three styles.
    struct Texts
    {
        std::array<QStringList, 3> units;
        std::array<QStringList, 3> zeros;
    };

    explicit OvCountDownPicture(const st_CountDownMediaStru &record = st_CountDownMediaStru(), Now now = Now(),
                                Ticks ticks = Ticks());

    // Main thread: the record and the unit texts it gives.
    void apply(const st_CountDownMediaStru &record);
    st_CountDownMediaStru record() const;

    // A count-down ends the length from now; a count-up starts now.
    void resetTimerState(OvTimerState &state) const;

    // The text at now; updates the state's seconds and the end flag as the
    // count requires (see timerTextAt).
    QString timerText(OvTimerState &state, bool &ended) const;
    // The picture of the state, drawn afresh.
    QImage drawTimerImage(OvTimerState &state, bool &ended) const;
    // Memory-picture thread: the picture for one core object, paced by time.
    QImage currentImage(const void *core, OvTimerState &state);
    bool endFlag(const void *core) const;
    void forgetCore(const void *core);

    static Texts textsOf(const st_CountDownMediaStru &record);
    static QString timerTextAt(const st_CountDownMediaStru &record, const Texts &texts, OvTimerState &state,
                               bool &ended, const QDateTime &now);
    static QImage drawTimerText(const st_CountDownMediaStru &record, const QString &text, bool ended);

private:
    struct Drawn
    {
        QImage picture;
        quint64 revision = 0;
        qint64 at = 0;
        bool ended = false;
    };

    mutable QMutex m_mutex;
    st_CountDownMediaStru m_record;
    Texts m_texts;
    Now m_now;
    Ticks m_ticks;
    quint64 m_revision = 1;
    QHash<const void *, Drawn> m_drawn;
};
