#pragma once
// The tester's log view, written in batches: lines wait a moment and go in
// together, one edit of the document for all of them, instead of one
// paragraph inserted, laid out and scrolled to per line. A tester at short
// intervals writes hundreds of lines a second. Main thread only.
#include <QObject>
#include <QStringList>
#include <QTimer>

class QTextBrowser;

class OvAutoTestLogView : public QObject
{
public:
    // How long a line may wait before it shows.
    static constexpr int flushMs = 50;

    explicit OvAutoTestLogView(QTextBrowser *view, QObject *parent = nullptr);

    // emptyFirst: the view is emptied before the line, with the lines that
    // wait before it.
    void add(const QString &line, bool emptyFirst);
    // Empties the view; the lines that wait are dropped with it.
    void clear();
    // Shows the lines that wait, now.
    void flush();
    int waiting() const { return int(m_waiting.size()); }

private:
    QTextBrowser *m_view;
    QStringList m_waiting;
    bool m_emptyFirst = false;
    QTimer m_flush;
};
