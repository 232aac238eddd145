#include "invoker/InvokerHelper.h"

#include "invoker/InvokerHelperEvents.h"
#include "invoker/OvThreadHandOver.h"
#include "logging/OvLogging.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaType>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>

using namespace InvokerHelperSpace__;

namespace {
enum Readiness { NotYetReady = 0, Ready = 1, Cleared = 2 };

void registerInvokerMetaTypes()
{
    qRegisterMetaType<InvokerHelper::Action>("Action");
    qRegisterMetaType<InvokerHelper::Action>("InvokerHelper::Action");
    qRegisterMetaType<void *>("UniqueKey");
    qRegisterMetaType<void *>("InvokerHelper::UniqueKey");
}
}

// Shared by a cross-thread invokeAndWait caller and the closure it hands
// over; lives until both are done with it. The caller may cancel only while
// the action has not started; once started, the caller waits for the end.
struct InvokerHelper::WaitState
{
    enum Phase { Waiting, Started, Finished, Cancelled, Dropped };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Waiting;

    void moveTo(Phase next)
    {
        std::lock_guard<std::mutex> lock(mutex);
        phase = next;
        changed.notify_all();
    }

    struct DropGuard;
};

// Travels inside the handed-over closure. When the closure is destroyed
// without having run (the invoker dropped it, or was destroyed with the
// queued call), the waiting caller is told at once instead of at time-out.
struct InvokerHelper::WaitState::DropGuard
{
    std::shared_ptr<WaitState> state;
    ~DropGuard()
    {
        if (!state)
            return;
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->phase == Waiting) {
            state->phase = Dropped;
            state->changed.notify_all();
        }
    }
};

InvokerHelper::InvokerHelper(QObject *parent)
    : QObject(parent)
    , owner(QThread::currentThread())
{
    registerInvokerMetaTypes();
    OvThreadHandOver::watchEventDelivery();
    // The two states are made once and entered again and again: every
    // posted action passes through both, and making them anew each time (a
    // state, its transition table and closures) cost more than the switch.
    // Neither has enter or exit closures or regions, so entering the same
    // object again behaves as entering a fresh one. The transitions name the
    // other state weakly: the helper owns both.
    idleState = std::make_shared<State>();
    busyState = std::make_shared<State>();
    const std::weak_ptr<State> idle = idleState;
    const std::weak_ptr<State> busy = busyState;
    idleState->addTransition(
        ExecuteActionEvent().name(), [busy](const StatePtr &, const EventPtr &) { return busy.lock(); },
        [](const StatePtr &, const EventPtr &event) {
            if (event->callback)
                event->callback();
        });
    busyState->addTransition(ExecuteActionDoneEvent().name(),
                             [idle](const StatePtr &, const EventPtr &) { return idle.lock(); });
    start([idle](const StatePtr &, const EventPtr &) { return idle.lock(); });
}

InvokerHelper::~InvokerHelper() = default;

InvokerHelper *InvokerHelper::instance()
{
    static InvokerHelper *const processInvoker = [] {
        InvokerHelper *invoker = Instance<InvokerHelper>::instance();
        invoker->adoptApplicationThread();
        return invoker;
    }();
    return processInvoker;
}

void InvokerHelper::adoptApplicationThread()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->thread() == owner)
        return;
    qCWarning(lcOrvane) << "InvokerHelper: the process-wide invoker was first asked for off the main thread;"
                           " it belongs to the main thread";
    moveToThread(application->thread());
    owner = application->thread();
}

void InvokerHelper::initOnLoad()
{
    InvokerHelper *invoker = instance();
    if (invoker->ownerThread() != QThread::currentThread())
        qCWarning(lcOrvane) << "InvokerHelper::initOnLoad: called off the main thread";
    invoker->markReady();
}

bool InvokerHelper::onOwnerThread() const
{
    return QThread::currentThread() == owner;
}

void InvokerHelper::executeAction(Action action)
{
    if (!onOwnerThread()) {
        // The machine is not thread-safe: take the call to the owner thread.
        qCWarning(lcOrvane) << "InvokerHelper::executeAction called off the owner thread; handing over";
        QMetaObject::invokeMethod(this, OvThreadHandOver::call([this, action = std::move(action)]() mutable {
            executeAction(std::move(action));
        }), Qt::QueuedConnection);
        return;
    }
    auto wrapper = [this, action = std::move(action)] {
        if (action)
            action();
        postEvent(Event::make<ExecuteActionDoneEvent>());
    };
    auto event = Event::make<ExecuteActionEvent>();
    event->callback = std::move(wrapper);
    event->deferrable = true;
    postEvent(event);
}

bool InvokerHelper::invokeAction(Action action)
{
    return QMetaObject::invokeMethod(this, OvThreadHandOver::call([this, action = std::move(action)]() mutable {
        slot_executeAction(std::move(action));
    }), Qt::AutoConnection);
}

bool InvokerHelper::postAction(InvokerHelper *invoker, Action action)
{
    if (!invoker)
        return false;
    return QMetaObject::invokeMethod(invoker, OvThreadHandOver::call([invoker, action = std::move(action)]() mutable {
        invoker->slot_executeAction(std::move(action));
    }), Qt::QueuedConnection);
}

namespace {
void runRetried(InvokerHelper *invoker, const std::function<bool()> &attempt, int intervalMs, int triesLeft)
{
    if (attempt() || triesLeft <= 1)
        return;
    QTimer::singleShot(intervalMs, invoker, [invoker, attempt, intervalMs, triesLeft] {
        if (invoker->isReady())
            runRetried(invoker, attempt, intervalMs, triesLeft - 1);
    });
}
} // namespace

bool InvokerHelper::postRetried(InvokerHelper *invoker, std::function<bool()> attempt, int intervalMs, int tries)
{
    if (!attempt || tries <= 0)
        return false;
    return postAction(invoker, [invoker, attempt = std::move(attempt), intervalMs, tries] {
        runRetried(invoker, attempt, intervalMs, tries);
    });
}

void InvokerHelper::slot_executeAction(Action action)
{
    if (isReady() && action)
        action();
}

bool InvokerHelper::uniqueExecuteAction(UniqueKey key, Action action)
{
    if (onOwnerThread()) {
        if (action)
            action();
        return true;
    }
    if (!isReady())
        return false;
    {
        std::lock_guard<std::mutex> lock(keyMutex);
        if (pendingKeys.contains(key))
            return false;
        pendingKeys.insert(key);
    }
    const bool accepted = QMetaObject::invokeMethod(this, OvThreadHandOver::call([this, key, action = std::move(action)]() mutable {
        slot_uniqueExcuteAction(key, std::move(action));
    }), Qt::AutoConnection);
    if (!accepted) {
        std::lock_guard<std::mutex> lock(keyMutex);
        pendingKeys.remove(key);
    }
    return accepted;
}

void InvokerHelper::slot_uniqueExcuteAction(UniqueKey uniqueKey, Action action)
{
    {
        std::lock_guard<std::mutex> lock(keyMutex);
        pendingKeys.remove(uniqueKey);
    }
    if (isReady() && action)
        action();
}

bool InvokerHelper::invokeAndWait(Action action, int timeoutMs)
{
    if (onOwnerThread()) {
        if (!isReady())
            return false;
        if (action)
            action();
        return true;
    }
    return awaitHandOver(handOverForWait(std::move(action)), timeoutMs);
}

std::shared_ptr<InvokerHelper::WaitState> InvokerHelper::handOverForWait(Action action)
{
    if (!isReady())
        return nullptr;
    auto state = std::make_shared<WaitState>();
    auto guard = std::make_shared<WaitState::DropGuard>();
    guard->state = state;
    auto runner = [state, guard, action = std::move(action)] {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->phase != WaitState::Waiting)
                return;  // the caller has given up: never run
            state->phase = WaitState::Started;
        }
        if (action)
            action();
        state->moveTo(WaitState::Finished);
    };
    if (!invokeAction(std::move(runner)))
        return nullptr;
    return state;
}

bool InvokerHelper::awaitHandOver(const std::shared_ptr<WaitState> &state, int timeoutMs)
{
    if (!state)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qMax(0, timeoutMs));
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait_until(lock, deadline, [&] { return state->phase != WaitState::Waiting; });
    if (state->phase == WaitState::Waiting) {
        state->phase = WaitState::Cancelled;
        return false;
    }
    // Once the action has started, its captures must outlive it: wait to the end.
    state->changed.wait(lock, [&] { return state->phase != WaitState::Started; });
    return state->phase == WaitState::Finished;
}

void InvokerHelper::markReady()
{
    int expected = NotYetReady;
    readiness.compare_exchange_strong(expected, Ready);
}

void InvokerHelper::clearReady()
{
    readiness.store(Cleared);
}

bool InvokerHelper::isReady() const
{
    return readiness.load() == Ready;
}

bool InvokerHelper::isExecuting() const
{
    return current && current->transitionFor(ExecuteActionDoneEvent().name());
}

bool InvokerHelper::waitUntil(int timeoutMs, const std::function<bool()> &condition,
                              QEventLoop::ProcessEventsFlags flags)
{
    QElapsedTimer clock;
    clock.start();
    // Between checks the thread sleeps until its next event, and a tick
    // every millisecond asks again a condition another thread changes:
    // yielding instead kept a core busy for the whole wait (a removal that
    // waited out its time-out cost a core for twenty seconds). A thread
    // without an event loop sleeps a millisecond.
    const bool hasEventLoop = QAbstractEventDispatcher::instance() != nullptr;
    QTimer tick;
    if (hasEventLoop)
        tick.start(1);
    bool timedOut = false;
    bool satisfied = false;
    while (!timedOut && !satisfied) {
        satisfied = !condition || condition();
        QCoreApplication::processEvents(flags);
        timedOut = clock.elapsed() >= timeoutMs;
        if (timedOut || satisfied)
            break;
        if (hasEventLoop)
            QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
        else
            QThread::msleep(1);
    }
    return timedOut;
}

namespace {
void scheduleDeadlinePoll(QElapsedTimer clock, qint64 timeoutMs, QPointer<QObject> context,
                          std::function<bool(bool)> poll)
{
    if (!context)
        return;
    QTimer::singleShot(100, context.data(), OvThreadHandOver::call([clock, timeoutMs, context, poll = std::move(poll)]() mutable {
        const bool expired = timeoutMs <= 0 || clock.elapsed() >= timeoutMs;
        const bool done = poll ? poll(expired) : true;
        if (!expired && !done)
            scheduleDeadlinePoll(clock, timeoutMs, context, std::move(poll));
    }));
}
}

void InvokerHelper::waitWithDeadline(int timeoutMs, QObject *context, std::function<bool(bool)> poll)
{
    QElapsedTimer clock;
    clock.start();
    scheduleDeadlinePoll(clock, timeoutMs, context, std::move(poll));
}
