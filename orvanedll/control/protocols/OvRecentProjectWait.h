#pragma once
// The consoles' openings of a recent project, while they wait for their
// outcome: the project notifications of the message bus end every waiting
// opening (1158 opened, 1154 refused or not carried out), and an opening
// that hears nothing within the time limit ends as not opened. Nothing is
// held meanwhile: the protocol goes on with its other frames. It also
// keeps whether the last opening or closing has settled (1151 began to
// open, 1154 and 1158 ended, 1159 began to close), which the J4 status
// reports. Main thread.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class QTimer;

class OvRecentProjectWait : public QObject
{
    Q_OBJECT
public:
    enum Message { Opening = 1151, Refused = 1154, Opened = 1158, Closing = 1159, OpenRecent = 1161 };
    using Answer = std::function<void(int number, const QByteArray &replyTo, bool opened)>;

    OvRecentProjectWait(Answer answer, QObject *parent);
    ~OvRecentProjectWait() override;

    // Asks the window for the recent project at the index (from 0) and
    // waits for the outcome; number and replyTo come back with the answer.
    void start(int index, int number, const QByteArray &replyTo, int timeoutMs);
    int pending() const { return int(m_waiting.size()); }
    bool settled() const { return m_settled; }

protected:
    void customEvent(QEvent *event) override;

private:
    struct Waiting
    {
        int number;
        QByteArray replyTo;
        QTimer *timer;
    };
    void finishAll(bool opened);
    void finish(QTimer *timer, bool opened);

    Answer m_answer;
    QList<Waiting> m_waiting;
    bool m_settled = false;
};
