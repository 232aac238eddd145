#include "features/diagnostics/OvAutoTestLogView.h"

#include <QDateTime>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

OvAutoTestLogView::OvAutoTestLogView(QTextBrowser *view, QObject *parent) : QObject(parent), m_view(view)
{
    m_flush.setSingleShot(true);
    m_flush.setInterval(flushMs);
    connect(&m_flush, &QTimer::timeout, this, &OvAutoTestLogView::flush);
}

// The date and time are made once a second: each conversion to local time
// has the C library look at the zone file again.
QString OvAutoTestLogView::timeStamp(qint64 now)
{
    static qint64 madeForSecond = std::numeric_limits<qint64>::min();
    static QString secondText;
    const qint64 second = now >= 0 ? now / 1000 : (now - 999) / 1000;
    if (second != madeForSecond) {
        madeForSecond = second;
        secondText = QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QStringLiteral("yyyy.MM.dd hh:mm:ss."));
    }
    return secondText + QString::number(now - second * 1000).rightJustified(3, QLatin1Char('0'));
}

void OvAutoTestLogView::add(const QString &line, bool emptyFirst)
{
    add(Line{-1, line, QString(), nullptr, {}}, emptyFirst);
}

QString OvAutoTestLogView::textOf(const Line &line)
{
    return line.format ? line.format(line.numbers) : line.head + line.tail;
}

void OvAutoTestLogView::add(Line line, bool emptyFirst)
{
    if (emptyFirst) {
        m_waiting.clear();
        m_emptyFirst = true;
    }
    m_waiting.push_back(std::move(line));
    if (!m_flush.isActive())
        m_flush.start();
}

void OvAutoTestLogView::clear()
{
    m_waiting.clear();
    m_emptyFirst = false;
    m_flush.stop();
    m_view->clear();
}

QString OvAutoTestLogView::joinedWaiting() const
{
    QString joined;
    for (const Line &line : m_waiting) {
        if (&line != &m_waiting.front())
            joined += QLatin1Char('\n');
        if (line.stampMs >= 0)
            joined += timeStamp(line.stampMs) + QLatin1String(": ");
        if (line.format) {
            joined += line.format(line.numbers);
        } else {
            joined += line.head;
            joined += line.tail;
        }
    }
    return joined;
}

void OvAutoTestLogView::flush()
{
    m_flush.stop();
    if (m_emptyFirst)
        m_view->clear();
    m_emptyFirst = false;
    if (m_waiting.empty())
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    const bool followsEnd = bar->value() == bar->maximum();
    QTextDocument *document = m_view->document();
    // As the view's own appending does: the log is no edit to undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // Each line a paragraph, the first one in the empty view's own.
    if (!document->isEmpty())
        cursor.insertBlock();
    cursor.insertText(joinedWaiting());
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    m_waiting.clear();
    if (followsEnd)
        bar->setValue(bar->maximum());
}
