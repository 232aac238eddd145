#pragma once
// A thread with an invoker of its own: startThreadAndWait() starts it and
// returns once its invoker exists, after which invoke() and invokeAndWait()
// hand closures to it. The invoker is ready exactly while the thread runs its
// event loop; closures handed over after that are dropped.
#include "invoker/InvokerHelper.h"
#include "singleton/Instance.h"

#include <QThread>

#include <condition_variable>
#include <mutex>
#include <shared_mutex>

class OvThreadHelper : public QThread, public Instance<OvThreadHelper>
{
    Q_OBJECT
public:
    explicit OvThreadHelper(QObject *parent = nullptr);
    // Stops the event loop and waits for the thread to end.
    ~OvThreadHelper() override;

    // instance() (from Instance) is the process-wide worker thread, made (not
    // started) on first use.

    // Starts the thread with the caller's priority and returns once its
    // invoker exists; false when the thread could not start.
    bool startThreadAndWait();
    // The thread's invoker's invokeAction; false when the thread is not running.
    bool invoke(InvokerHelper::Action action);
    // The thread's invoker's invokeAndWait; false when the action did not run.
    bool invokeAndWait(InvokerHelper::Action action, int timeoutMs = 3000);

    // The invoker living on this thread; null while the thread is not running.
    // Only for identity checks: it may be destroyed as soon as the loop ends.
    InvokerHelper *currentInvoker() const;

protected:
    void run() override;

private:
    mutable std::shared_mutex invokerLock;
    std::mutex startMutex;
    std::condition_variable started;
    InvokerHelper *invoker = nullptr;
};
