#pragma once
// Runs closures in the background on at most maxThreads threads at a time, in
// the order they were queued. The pool owns no threads: each runner is one
// task of Qt's global thread pool and keeps taking closures until the queue is
// empty. Destroying the pool drops the waiting closures and waits for the
// running ones, so it must not be destroyed from inside one of its closures.
#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class OvThreadPool : public QObject
{
    Q_OBJECT
public:
    explicit OvThreadPool(int maxThreads, QObject *parent = nullptr);
    ~OvThreadPool() override;

    // Queues the closure and starts a runner while fewer than maxThreads exist.
    void addTask(std::function<void()> task);
    // Drops every closure still waiting; closures already taken run to their end.
    void clear();
    // Moves the oldest waiting closure into `task`; false when none waits.
    bool takeTask(std::function<void()> &task);

    int count() const;        // runners started and not yet finished
    int pendingCount() const; // closures waiting for a runner
    int maxThreads() const { return m_maxThreads; }

    // Waits until no runner is left; false when timeoutMs (>= 0) passed first.
    bool waitForIdle(int timeoutMs = -1);

private:
    void runTasks();
    bool takeTaskOrRetire(std::function<void()> &task);

    int m_count = 0;
    const int m_maxThreads;
    std::deque<std::function<void()>> m_tasks;
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
};

// Returns once the pool has no runner left (at once for an idle pool).
void waitForZeroCount(OvThreadPool *pool);
