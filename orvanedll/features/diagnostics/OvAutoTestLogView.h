#pragma once
// The tester's log view, written in batches: lines wait a moment and go in
// together, one edit of the document for all of them, instead of one
// paragraph inserted, laid out and scrolled to per line. A tester at short
// intervals writes hundreds of lines a second. A line's time stamp is
// written out only when the line goes in: lines the view empties before
// they show are never formatted. Main thread only.
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

class QTextBrowser;

class OvAutoTestLogView : public QObject
{
public:
    // How long a line may wait before it shows.
    static constexpr int flushMs = 50;

    explicit OvAutoTestLogView(QTextBrowser *view, QObject *parent = nullptr);

    // The local time of a log line as "yyyy.MM.dd hh:mm:ss.zzz".
    static QString timeStamp(qint64 msecsSinceEpoch);

    // emptyFirst: the view is emptied before the line, with the lines that
    // wait before it.
    void add(const QString &line, bool emptyFirst);
    // A line as it waits: its text is `head` and `tail`, or what `format`
    // makes of the numbers; shown after its time stamp and ": " when it has
    // one.
    struct Line
    {
        qint64 stampMs;   // -1: no time stamp
        QString head;
        QString tail;
        QString (*format)(const qint64 *numbers);
        qint64 numbers[3];
    };
    static QString textOf(const Line &line);
    void add(Line line, bool emptyFirst);
    // Empties the view; the lines that wait are dropped with it.
    void clear();
    // Shows the lines that wait, now.
    void flush();
    int waiting() const { return int(m_waiting.size()); }

private:
    QString joinedWaiting() const;

    QTextBrowser *m_view;
    std::vector<Line> m_waiting;
    bool m_emptyFirst = false;
    QTimer m_flush;
};
