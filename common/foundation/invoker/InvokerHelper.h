#pragma once
// Runs closures for the thread that owns the invoker.
//
// - executeAction: on the owner thread, strictly one closure at a time in
//   posting order. Called while no action runs, the closure runs inside the
//   call; called from inside an action, it runs right after that action.
// - invokeAction / postAction / uniqueExecuteAction / invokeAndWait: hand a
//   closure to the owner thread through a queued call, from any thread.
//
// The process-wide invoker lives on the main thread: instance(). It must be
// made and marked ready on the main thread before other code uses it, so the
// library that links the foundation calls InvokerHelper::initOnLoad() from a
// static initialiser on the loading (main) thread, e.g.
//   static const bool mainInvokerReady = (InvokerHelper::initOnLoad(), true);
// Tests call it in their set-up. After clearReady(), actions handed over from
// other threads are dropped.
#include "singleton/Instance.h"
#include "statemachine/StateMachine.h"

#include <QEventLoop>
#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

class InvokerHelper : public QObject, public Instance<InvokerHelper>, public StateMachine
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using UniqueKey = void *;

    explicit InvokerHelper(QObject *parent = nullptr);
    ~InvokerHelper() override;

    // The process-wide invoker of the main thread. Made on first use; made
    // first on another thread, it still belongs to the application's main
    // thread (and says so in the log), so a worker that happens to ask first
    // never becomes the owner.
    static InvokerHelper *instance();
    // Makes the process-wide invoker and marks it ready; the library calls it
    // once while it loads, on the main thread. Later calls do nothing more.
    static void initOnLoad();

    // Serialised run on the owner thread (see above). Does not look at ready.
    void executeAction(Action action);
    // slot_executeAction through Qt's automatic connection: direct on the owner
    // thread, queued otherwise. Returns whether Qt accepted the call.
    virtual bool invokeAction(Action action);
    // slot_executeAction on `invoker` through a queued call: the action runs
    // later on the invoker's thread, also when the caller is on it.
    static bool postAction(InvokerHelper *invoker, Action action);
    // postAction of an attempt that answers whether it is done; one that is
    // not runs again every `intervalMs` on the invoker's thread, `tries`
    // times in all at the most. For work a moment's contention can refuse,
    // such as removing an item another reader holds.
    static bool postRetried(InvokerHelper *invoker, std::function<bool()> attempt, int intervalMs, int tries);
    // On the owner thread: runs the action at once. From other threads: hands
    // it over unless an action of the same key is still waiting; the key is
    // free again as soon as the handed-over action starts. Returns whether the
    // action ran or was handed over.
    bool uniqueExecuteAction(UniqueKey key, Action action);
    // Runs the action on the owner thread and waits for it. On the owner
    // thread it runs at once (when ready). From another thread the caller waits
    // up to `timeoutMs` for the action to start; an action that has started is
    // always waited for to the end, and one that has not started by then never
    // runs. Returns whether the action ran.
    bool invokeAndWait(Action action, int timeoutMs = 3000);

    // Marks the invoker ready to take handed-over actions. Has no effect once
    // clearReady() has been called.
    void markReady();
    // Stops taking handed-over actions, for good.
    void clearReady();
    bool isReady() const;
    // True while an action of executeAction runs.
    bool isExecuting() const;
    QThread *ownerThread() const { return owner; }

    // Processes the calling thread's events until `condition` holds or the
    // time-out runs out; returns true when it ran out (also when the condition
    // became true in that last pass). The condition is evaluated at least once.
    // It re-enters the event loop, so other queued work runs meanwhile: never
    // call it from a command, a redo or an invoker action.
    static bool waitUntil(int timeoutMs, const std::function<bool()> &condition,
                          QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Polls every 100 ms on `context`'s thread until the poll reports done,
    // and once more with expired = true when the time-out has passed. Returns
    // at once; nothing is polled once `context` is gone (or when it is null).
    static void waitWithDeadline(int timeoutMs, QObject *context,
                                 std::function<bool(bool expired)> poll);

public Q_SLOTS:
    void slot_executeAction(InvokerHelper::Action action);
    void slot_uniqueExcuteAction(InvokerHelper::UniqueKey uniqueKey, InvokerHelper::Action action);

private:
    friend class OvThreadHelper;
    struct WaitState;

    // The two halves of a cross-thread invokeAndWait, so that a thread helper
    // can hand over under its own lock and wait outside it.
    std::shared_ptr<WaitState> handOverForWait(Action action);
    static bool awaitHandOver(const std::shared_ptr<WaitState> &state, int timeoutMs);
    bool onOwnerThread() const;
    // Hands an invoker made off the application's thread over to it.
    void adoptApplicationThread();

    QThread *owner;
    // 0 not yet ready, 1 ready, 2 cleared for good.
    std::atomic<int> readiness{0};
    QSet<UniqueKey> pendingKeys;
    std::mutex keyMutex;
    StatePtr idleState;
    StatePtr busyState;
};
