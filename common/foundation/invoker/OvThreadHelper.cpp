#include "invoker/OvThreadHelper.h"

#include <chrono>

OvThreadHelper::OvThreadHelper(QObject *parent)
    : QThread(parent)
{
}

OvThreadHelper::~OvThreadHelper()
{
    quit();
    wait();
    // The thread's last write to this object was under the lock; taking it
    // here also makes the end of the thread visible to ThreadSanitizer, which
    // cannot see through QThread::wait.
    std::unique_lock<std::shared_mutex> lock(invokerLock);
}

bool OvThreadHelper::startThreadAndWait()
{
    std::unique_lock<std::mutex> lock(startMutex);
    start(QThread::InheritPriority);
    while (!currentInvoker()) {
        if (!isRunning())
            return false;
        started.wait_for(lock, std::chrono::milliseconds(50));
    }
    return true;
}

InvokerHelper *OvThreadHelper::currentInvoker() const
{
    std::shared_lock<std::shared_mutex> lock(invokerLock);
    return invoker;
}

bool OvThreadHelper::invoke(InvokerHelper::Action action)
{
    // The shared lock keeps the invoker alive while the call is handed over.
    std::shared_lock<std::shared_mutex> lock(invokerLock);
    return invoker && invoker->invokeAction(std::move(action));
}

bool OvThreadHelper::invokeAndWait(InvokerHelper::Action action, int timeoutMs)
{
    std::shared_ptr<InvokerHelper::WaitState> state;
    {
        std::shared_lock<std::shared_mutex> lock(invokerLock);
        if (!invoker)
            return false;
        if (QThread::currentThread() == this)
            return invoker->invokeAndWait(std::move(action), timeoutMs);
        state = invoker->handOverForWait(std::move(action));
    }
    // Wait outside the lock, so that the thread can end meanwhile; the
    // hand-over is then dropped with the invoker and the wait ends at once.
    return InvokerHelper::awaitHandOver(state, timeoutMs);
}

void OvThreadHelper::run()
{
    auto *threadInvoker = new InvokerHelper;
    threadInvoker->markReady();
    {
        std::unique_lock<std::shared_mutex> lock(invokerLock);
        invoker = threadInvoker;
    }
    {
        std::lock_guard<std::mutex> lock(startMutex);
        started.notify_all();
    }

    exec();

    {
        std::unique_lock<std::shared_mutex> lock(invokerLock);
        invoker = nullptr;
    }
    threadInvoker->clearReady();
    delete threadInvoker;
}
