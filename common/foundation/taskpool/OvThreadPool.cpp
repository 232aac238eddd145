#include "taskpool/OvThreadPool.h"

#include "logging/OvLogging.h"
#include "taskpool/OvThreadHandOff.h"

#include <QThreadPool>

#include <chrono>
#include <exception>

namespace {
// Marks the hand-over of a runner (and its captured pool) to Qt's pool.
char ovThreadPoolRunnerKey;
} // namespace

OvThreadPool::OvThreadPool(int maxThreads, QObject *parent)
    : QObject(parent)
    , m_maxThreads(qMax(1, maxThreads))
{
    if (maxThreads < 1)
        qCWarning(lcOrvane, "OvThreadPool: %d runners asked for, using 1", maxThreads);
}

OvThreadPool::~OvThreadPool()
{
    clear();
    waitForIdle();
}

void OvThreadPool::addTask(std::function<void()> task)
{
    if (!task)
        return;
    bool startRunner = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (m_count < m_maxThreads) {
            ++m_count;
            startRunner = true;
        }
    }
    // The runner was counted under the mutex, so a closure added while the
    // last runner retires always gets one.
    if (startRunner) {
        OvThreadHandOff::handOff(&ovThreadPoolRunnerKey);
        QThreadPool::globalInstance()->start([this] {
            OvThreadHandOff::takeOver(&ovThreadPoolRunnerKey); // before the capture is read
            runTasks();
        });
    }
}

void OvThreadPool::clear()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_tasks);
    }
    // The closures (and what they captured) are destroyed outside the lock.
}

bool OvThreadPool::takeTask(std::function<void()> &task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_tasks.empty())
        return false;
    task = std::move(m_tasks.front());
    m_tasks.pop_front();
    return true;
}

int OvThreadPool::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

int OvThreadPool::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_tasks.size());
}

bool OvThreadPool::waitForIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto idle = [this] { return m_count == 0; };
    if (timeoutMs < 0) {
        m_idle.wait(lock, idle);
        return true;
    }
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle);
}

void OvThreadPool::runTasks()
{
    std::function<void()> task;
    while (takeTaskOrRetire(task)) {
        // Qt's pool would swallow the exception and lose this runner, leaving
        // the pool counting a runner that no longer exists.
        try {
            task();
        } catch (const std::exception &error) {
            qCCritical(lcOrvane, "OvThreadPool: a task threw: %s", error.what());
        } catch (...) {
            qCCritical(lcOrvane, "OvThreadPool: a task threw");
        }
        task = nullptr; // release captures before taking the next closure
    }
    // Nothing may touch the pool after retiring: its owner may delete it now.
}

bool OvThreadPool::takeTaskOrRetire(std::function<void()> &task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_tasks.empty()) {
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
        return true;
    }
    --m_count;
    if (m_count == 0)
        m_idle.notify_all();
    return false;
}

void waitForZeroCount(OvThreadPool *pool)
{
    if (pool)
        pool->waitForIdle();
}
