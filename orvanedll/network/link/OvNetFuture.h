#pragma once
// The pending answer of one station request: it finishes once, with the
// reply's result or, when its wait time runs out first, unanswered. The wait
// time also travels in the request. Whoever sent the request finishes it when
// the reply comes; its own timer ends it otherwise, so no sender waits longer
// than the wait time.
//
// Lives on the thread that made it (the station network's); not locked.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <functional>

class OvNetFuture : public QObject
{
public:
    // What an unanswered future answers with.
    struct Timeout
    {
    };
    using Done = std::function<void(const OvNetFuture &future)>;

    explicit OvNetFuture(int waitMs);
    ~OvNetFuture() override;

    int waitMs() const { return m_waitMs; }
    qint64 elapsedMs() const { return m_elapsed.elapsed(); }
    bool isFinished() const { return m_finished; }
    // Whether a reply came (false after the timer or a lost connection).
    bool isAnswered() const { return m_answered; }
    QVariant result() const { return m_result; }

    // Called once when the future finishes (at once when it has).
    void whenFinished(Done done);
    // The reply arrived.
    void finish(const QVariant &result);
    // No reply will come: the connection went or the wait is over.
    void expire();

private:
    void end(const QVariant &result, bool answered);

    int m_waitMs;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_finished = false;
    bool m_answered = false;
    QVariant m_result;
    Done m_done;
};
