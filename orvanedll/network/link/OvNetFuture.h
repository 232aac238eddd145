#pragma once
// The pending answer of one station request: it finishes once, with the
// reply's result or, when its wait time runs out first or the connection
// goes, with the `Timeout` marker. The wait time also travels in the
// request. A future can also stand for several answers: `setCount` says how
// many, and the last `countDown` finishes it with true.
//
// Lives on the thread that made it, or the one it was moved to; not locked.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <functional>

class OvNetFuture : public QObject
{
    Q_OBJECT
public:
    // The empty value behind `Timeout`, known to Qt as "__Timeout".
    struct TimeoutMark
    {
    };
    // What a future that got no answer in time holds.
    static const QVariant Timeout;
    static bool isTimeout(const QVariant &value);

    using Done = std::function<void(const OvNetFuture &future)>;

    explicit OvNetFuture(int waitTime);
    ~OvNetFuture() override;

    int waitTime() const { return m_waitMs; }
    int waitMs() const { return m_waitMs; }
    qint64 elapsedMs() const { return m_elapsed.elapsed(); }
    bool isFinished() const { return m_finished; }
    // Whether an answer came (false after the timer or a lost connection).
    bool isAnswered() const { return m_finished && !isTimeout(m_result); }
    QVariant result() const { return m_result; }

    // The first result wins; later ones change nothing.
    void setResult(const QVariant &result);
    void setCount(int count) { m_count = count; }
    // One more of the expected answers came. True when it was the last one
    // (the future then holds true), false before.
    bool countDown();
    // Turns the calling thread's events (user input excluded) until the
    // future finished or `ms` passed; answers whether it finished.
    bool waitForFinished(int ms);

    // Called once when the future finishes (at once when it has).
    void whenFinished(Done done);
    // The reply arrived.
    void finish(const QVariant &result) { setResult(result); }
    // No reply will come: the connection went or the wait is over.
    void expire() { timeOut(); }

Q_SIGNALS:
    void finished(const QVariant &result);

private Q_SLOTS:
    void timeOut();

private:
    int m_waitMs;
    QElapsedTimer m_elapsed;
    QTimer *m_timer;
    int m_count = -1;
    bool m_finished = false;
    QVariant m_result;
    Done m_done;
};
