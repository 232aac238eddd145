#include "media/OvCountDownPicture.h"

#include "media/OvTextPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMutexLocker>

const QString OvCountDownPicture::lineSeparator = QStringLiteral("%@#*&#");
const QColor OvCountDownPicture::endColor(0xff, 0x23, 0x39);

namespace {

QString timerUnitText(const char *text)
{
    return QCoreApplication::translate("OvCountDownMediaItem", text);
}

QString twoDigits(qint64 value)
{
    return (value >= 0 && value <= 9 ? QStringLiteral("0") : QString()) + QString::number(value);
}

// Styles other than 0, 1 and 2 show the units of style 0.
int styleOf(const st_CountDownMediaStru &record)
{
    return record._modeIndex >= 0 && record._modeIndex <= 2 ? record._modeIndex : 0;
}

qint64 countValue(const st_CountDownMediaStru &record, OvTimerState &state, bool &ended, const QDateTime &now)
{
    const qint64 length = record._timingLength;
    qint64 value = 0;
    if (record._bCountDown) {
        if (!record._bRelative) {
            value = now.secsTo(record._strTargetDate);
        } else {
            if (state.running)
                state.seconds = now.secsTo(state.time);
            value = state.seconds;
            if (state.stopped && !state.running)
                value = length;
        }
        ended = value < 0 && record._endMode == 1;
        return value;
    }
    if (!record._bRelative)
        return record._strBeginDate.secsTo(now);
    if (state.running) {
        const qint64 elapsed = state.time.secsTo(now);
        value = elapsed;
        ended = false;
        if (elapsed >= length && record._endMode == 0)
            value = length;
        else if (elapsed >= length && record._endMode == 1)
            ended = elapsed > length;
        state.seconds = value;
    } else {
        value = state.seconds;
    }
    if (state.stopped && !state.running)
        value = 0;
    return value;
}

}

OvCountDownPicture::OvCountDownPicture(const st_CountDownMediaStru &record, Now now, Ticks ticks)
    : m_record(record)
    , m_texts(textsOf(record))
    , m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); }))
    , m_ticks(ticks)
{
    if (!m_ticks) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_ticks = [started] { return started->elapsed(); };
    }
}

void OvCountDownPicture::apply(const st_CountDownMediaStru &record)
{
    const Texts texts = textsOf(record);
    QMutexLocker lock(&m_mutex);
    m_record = record;
    m_texts = texts;
    ++m_revision;
}

st_CountDownMediaStru OvCountDownPicture::record() const
{
    QMutexLocker lock(&m_mutex);
    return m_record;
}

void OvCountDownPicture::resetTimerState(OvTimerState &state) const
{
    const st_CountDownMediaStru snapshot = record();
    const QDateTime now = m_now();
    state.time = snapshot._bCountDown ? now.addSecs(snapshot._timingLength) : now;
    state.seconds = snapshot._bCountDown ? snapshot._timingLength : 0;
}

QString OvCountDownPicture::timerText(OvTimerState &state, bool &ended) const
{
    QMutexLocker lock(&m_mutex);
    const st_CountDownMediaStru snapshot = m_record;
    const Texts texts = m_texts;
    lock.unlock();
    return timerTextAt(snapshot, texts, state, ended, m_now());
}

QImage OvCountDownPicture::drawTimerImage(OvTimerState &state, bool &ended) const
{
    QMutexLocker lock(&m_mutex);
    const st_CountDownMediaStru snapshot = m_record;
    const Texts texts = m_texts;
    lock.unlock();
    const QString text = timerTextAt(snapshot, texts, state, ended, m_now());
    return drawTimerText(snapshot, text, ended);
}

QImage OvCountDownPicture::currentImage(const void *core, OvTimerState &state)
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_ticks();
    Drawn drawn = m_drawn.value(core);
    if (drawn.revision == m_revision && now - drawn.at < redrawIntervalMs)
        return drawn.picture;
    const quint64 revision = m_revision;
    lock.unlock();
    bool ended = drawn.ended;
    const QImage picture = drawTimerImage(state, ended);
    lock.relock();
    m_drawn.insert(core, Drawn{picture, revision, now, ended});
    return picture;
}

bool OvCountDownPicture::endFlag(const void *core) const
{
    QMutexLocker lock(&m_mutex);
    return m_drawn.value(core).ended;
}

void OvCountDownPicture::forgetCore(const void *core)
{
    QMutexLocker lock(&m_mutex);
    m_drawn.remove(core);
}

OvCountDownPicture::Texts OvCountDownPicture::textsOf(const st_CountDownMediaStru &record)
{
    Texts texts;
    texts.units[0] = QStringList{timerUnitText("天"), timerUnitText("小时"), timerUnitText("分钟"), timerUnitText("秒")};
    texts.units[1] = QStringList{timerUnitText("天"), QStringLiteral(":"), QStringLiteral(":"), QStringLiteral(" ")};
    texts.units[2] = QStringList{record._dayStr, record._hourStr, record._minuStr, record._secStr};
    texts.zeros[0] = QStringList{timerUnitText(" 0天"), timerUnitText("00小时"), timerUnitText("00分钟"), timerUnitText("00秒")};
    texts.zeros[1] = QStringList{timerUnitText(" 0天"), timerUnitText("00:"), timerUnitText("00:"), timerUnitText("00")};
    texts.zeros[2] = QStringList{QStringLiteral("0") + record._dayStr, QStringLiteral("00") + record._hourStr,
                                 QStringLiteral("00") + record._minuStr, QStringLiteral("00") + record._secStr};
    return texts;
}

QString OvCountDownPicture::timerTextAt(const st_CountDownMediaStru &record, const Texts &texts,
                                        OvTimerState &state, bool &ended, const QDateTime &now)
{
    const qint64 value = countValue(record, state, ended, now);
    const QString separator = record._bMultiLine ? lineSeparator : QString();
    const QString blank = QStringLiteral(" ");
    const int style = styleOf(record);
    if (value < 0 && record._endMode == 0) {
        const QStringList &zero = texts.zeros[style];
        QString text = record._prefixStr + separator;
        if (record._bDayShow)
            text += zero[0] + separator;
        if (record._bHourShow)
            text += (record._bDayShow ? QString() : blank) + zero[1];
        if (record._bMinuteShow)
            text += (record._bHourShow ? QString() : blank) + zero[2];
        if (record._bSecShow)
            text += (record._bMinuteShow ? QString() : blank) + zero[3];
        return text;
    }
    // Integer division truncates toward zero; a hidden unit passes its share on.
    qint64 rest = value;
    const auto take = [&rest](bool shown, qint64 unit) {
        if (!shown)
            return qint64(0);
        const qint64 part = rest / unit;
        rest -= part * unit;
        return part;
    };
    const qint64 days = take(record._bDayShow, 86400);
    const qint64 hours = take(record._bHourShow, 3600);
    const qint64 minutes = take(record._bMinuteShow, 60);
    const qint64 seconds = record._bSecShow ? rest : 0;
    const QStringList &units = texts.units[style];
    QString text = record._prefixStr + separator;
    if (record._bDayShow)
        text += blank + QString::number(days) + units[0] + separator;
    if (record._bHourShow)
        text += (record._bDayShow ? QString() : blank) + blank + twoDigits(hours) + units[1];
    if (record._bMinuteShow)
        text += (record._bHourShow ? QString() : blank) + twoDigits(minutes) + units[2];
    if (record._bSecShow)
        text += (record._bMinuteShow ? QString() : blank) + twoDigits(seconds) + units[3];
    return text;
}

QImage OvCountDownPicture::drawTimerText(const st_CountDownMediaStru &record, const QString &text, bool ended)
{
    const QFontMetrics metrics(record.font);
    QStringList sections;
    QSize size;
    if (record._bMultiLine) {
        sections = text.split(lineSeparator);
        while (sections.size() < 3)
            sections.append(QString());
        int widest = 0;
        for (int i = 0; i < 3; ++i)
            widest = qMax(widest, metrics.horizontalAdvance(sections.at(i)));
        const int rows = record._bDayShow ? 3 : 2;
        size = QSize(widest + 20, rows * metrics.height() + rows * 20);
        sections = sections.mid(0, rows);
    } else {
        size = QSize(metrics.horizontalAdvance(text) + 20, metrics.height() + 20);
        sections = QStringList{text};
    }
    return OvTextPicture::draw(size, record._bkgColor, ended ? endColor : record._color, record.font, sections);
}
